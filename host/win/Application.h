#pragma once
// CWinApp: the program's one application object, built before the entry point. AfxWinMain
// (the entry point's body) runs InitInstance; when it returns TRUE, Run keeps the main
// window's loop until that window is gone. The exit status is ExitInstance's answer.
//
// AfxWinMain first installs the display driver the environment chooses (DriverChoice.h)
// unless one is installed already, and shuts it down again at its end, once every window is
// destroyed. A program whose main window needs a user says so on standard error and ends with
// NoUserStatus when nobody can answer it: no answerer (HOSTWIN_STEPS names none) and a
// display driver without a user (the null driver).
//
// The application also keeps the framework's program-wide parts: its profile (after
// SetRegistryKey, the key HKEY_CURRENT_USER\Software\<registry key>\<application name>, one
// sub-key per section; without a registry key the profile reads its defaults and keeps
// nothing), the recent-file list read from it by LoadStdProfileSettings and written back by
// ExitInstance, the document templates, and the framework's application commands: New,
// the recent files, Exit.

#include "host/win/CmdUI.h"
#include "host/win/Icon.h"
#include "host/win/RecentFileList.h"
#include "host/win/Wnd.h"

#include <memory>
#include <string>
#include <vector>

class CDocument;
class CMultiDocTemplate;

// The framework's command ids.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
// The Window menu's commands lie in this range; the menu's list of document windows uses
// the ids from AFX_IDM_FIRST_MDICHILD on, one a window.
constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
// The string of the application's title.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class CWinApp {
public:
    // The exit status of a program whose main window has nobody to answer it.
    static constexpr int NoUserStatus = 2;
    // The exit status of a program that ran out of memory outside any command (OutOfMemory.h).
    static constexpr int OutOfMemoryStatus = 1;

    // Without a name the application's title is the program's string AFX_IDS_APP_TITLE.
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // The main window's loop: plays the user until the main window is destroyed.
    virtual int Run();
    // Writes the profile settings back (the recent-file list); 0.
    virtual int ExitInstance();

    // The profile.
    // Keeps the profile in the registry under HKEY_CURRENT_USER\Software\<key>.
    void SetRegistryKey(const char* key);
    const std::string& GetRegistryKeyName() const { return registryKey_; }
    // "Software\<registry key>\<application name>", empty without a registry key.
    std::string GetAppRegistryPath() const;
    std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    // A null value removes the entry. FALSE without a registry key or when the registry refuses.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // The recent-file list of `maxRecentFiles` entries (none for 0), read from the profile.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return recentFiles_.get(); }
    virtual void AddToRecentFileList(const char* path);

    // Documents.
    // The application's document templates (owned by the caller), in the order added.
    void AddDocTemplate(CMultiDocTemplate* docTemplate);
    void RemoveDocTemplate(CMultiDocTemplate* docTemplate);
    const std::vector<CMultiDocTemplate*>& GetDocTemplates() const { return templates_; }
    // Opens the file through the first template (the document already open under that path
    // comes to the front); the path joins the recent-file list. Null when it fails.
    virtual CDocument* OpenDocumentFile(const char* path);
    // Asks every modified document whether to save it; FALSE as soon as one answer cancels
    // (or its save fails).
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // The application's commands: New (an empty document), the recent files, Exit (the main
    // window is asked to close). TRUE when the command is one of these.
    virtual BOOL OnCmdMsg(UINT id);
    void OnFileNew();
    // Opens the recent file of that command; an entry whose file is gone is reported and
    // removed, and so is one that does not open.
    BOOL OnOpenRecentFile(UINT id);
    void OnAppExit();
    // The update of a command routed to the application; TRUE when it answered for it. The
    // recent-file entries: the popup's "Recent File" item becomes one item per entry ("&1
    // name", ...), or stays a disabled "Recent File" while the list is empty.
    virtual BOOL OnCmdUpdate(CCmdUI* cmdUI);

    // The program's icon resource of that id, or null.
    HICON LoadIcon(UINT id) const;
    // Three-dimensional control drawing (the model draws nothing; the request is kept).
    BOOL Enable3dControls();
    bool ThreeDControls() const { return threeD_; }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    std::string m_pszAppName;

private:
    bool threeD_ = false;
    std::string registryKey_;
    std::unique_ptr<CRecentFileList> recentFiles_;
    std::vector<CMultiDocTemplate*> templates_;
};

// The application object, or null when none exists.
CWinApp* AfxGetApp();

// Hosting of ActiveX controls in dialogs. Every dialog here hosts them already (a control
// such as the grid is a window class of the model), so the request changes nothing.
void AfxEnableControlContainer();

// Whether anybody can answer the program's windows: an answerer or a driver with a user.
bool UserCanAnswer();

// The body of the entry point: with needsUser and nobody to answer, says "<app> needs a user
// for its main window" and returns NoUserStatus; otherwise InitInstance, then Run when it
// answered TRUE, else ExitInstance; out of memory there (outside any command) is said and ends
// the program with OutOfMemoryStatus. Then, before the program's static objects go, every
// window left is destroyed and the display driver it installed is shut down, so that a run
// that ends without the message loop (a batch run) ends as a window session does. 1 when
// there is no application object.
int AfxWinMain(bool needsUser = true);
