/*
 * Carries the application object of the window layer: the one current CWinApp, registered when it
 * is constructed, a per-user profile under HKEY_CURRENT_USER, the recent-file list and its menu
 * entries, the document templates and the commands the application handles itself. AfxWinMain
 * drives a run. It installs a chosen display driver if none is installed and checks that someone
 * can answer the main window. It then calls InitInstance and Run, or ExitInstance when
 * InitInstance fails, and destroys every window at the end. ExitInstance writes back the
 * recent-file list that LoadStdProfileSettings read from the profile.
 */
#include "host/win/Application.h"

#include "host/win/DisplayDriver.h"
#include "host/win/DocTemplate.h"
#include "host/win/FileSystemName.h"
#include "host/win/Document.h"
#include "host/win/DriverChoice.h"
#include "host/win/Menu.h"
#include "host/win/MessageBox.h"
#include "host/win/OutOfMemory.h"
#include "host/win/Registry.h"
#include "host/win/StringTable.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace {
// A function-local static is set up on its first call, so an application object that is itself
// static can register from its constructor without depending on the order in which statics are
// initialized.
CWinApp*& CurrentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

// The key of one profile section, opened (and made) for reading and writing; null when the
// application has no registry key or the registry refuses.
HKEY OpenSectionKey(const CWinApp& app, const char* section, bool create)
{
    // The path is empty until SetRegistryKey is given a non-empty key; without it, every profile
    // read falls back to its default and every write fails.
    const std::string path = app.GetAppRegistryPath();
    if (path.empty() || !section)
        return nullptr;
    const std::string keyPath = path + "\\" + section;
    HKEY key = nullptr;
    // Writing creates the section key if it is missing. Reading only opens it, so a read never
    // creates keys.
    const LSTATUS status = create ? RegCreateKeyEx(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &key, nullptr)
                                  : RegOpenKeyEx(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

// The end of the program's windows, before its static objects go (the application object
// and the windows it keeps may be among them): every window left is destroyed, and the display
// driver that AfxWinMain chose is shut down, so that no window outlives the driver and no part
// of a desktop toolkit is used while the process ends.
void EndWindows(bool chosenDriver)
{
    // The windows go before the driver is cleared, so no window is left on a driver that has been
    // removed.
    Windows().DestroyAllWindows();
    if (chosenDriver)
        Windows().SetDriver(nullptr);
}

// The path is model text (a recent file's).
bool IsExistingFile(const char* path)
{
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    return path && std::filesystem::is_regular_file(FileSystemName(path), error);
}
} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : AfxLoadString(AFX_IDS_APP_TITLE))
{
    m_hInstance = GetModuleHandle(nullptr);
    // The most recently constructed application becomes the current one.
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // Cleared only if this object is still the current one, so destroying an older application
    // leaves a newer one registered.
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

int CWinApp::Run()
{
    // With no live main window there is no loop; the run goes straight to ExitInstance.
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
        Windows().RunModalLoop(m_pMainWnd->m_hWnd, 0);
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::SetRegistryKey(const char* key)
{
    registryKey_ = key ? key : "";
}

std::string CWinApp::GetAppRegistryPath() const
{
    if (registryKey_.empty())
        return {};
    // For a key "K" and an application "Pad" this gives "Software\K\Pad"; OpenSectionKey adds the
    // section below it.
    return "Software\\" + registryKey_ + "\\" + m_pszAppName;
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    const std::string fallback = defaultValue ? defaultValue : "";
    HKEY key = OpenSectionKey(*this, section, false);
    if (!key)
        return fallback;
    std::string value = fallback;
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for the size. Values that are not REG_SZ, or that are missing,
    // leave the default.
    if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // The extra zero byte ends the text even if the stored data has no terminator; the value
        // is cut at the first zero within size bytes.
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
            value.assign(reinterpret_cast<const char*>(data.data()),
                         std::find(data.begin(), data.begin() + size, BYTE{0}) - data.begin());
    }
    RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    HKEY key = OpenSectionKey(*this, section, true);
    if (!key)
        return FALSE;
    LSTATUS status = ERROR_SUCCESS;
    // A null value deletes the entry, and deleting an entry that is not there counts as success.
    if (!value) {
        status = RegDeleteValue(key, entry);
        if (status == ERROR_FILE_NOT_FOUND)
            status = ERROR_SUCCESS;
    } else {
        status = RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                               static_cast<DWORD>(std::char_traits<char>::length(value) + 1));
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? TRUE : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    // Any earlier list is dropped first, so a later call with 0 leaves no list at all.
    recentFiles_.reset();
    if (maxRecentFiles == 0)
        return;
    // The request is capped at the number of command ids from ID_FILE_MRU_FILE1 to
    // ID_FILE_MRU_LAST, since each entry needs its own id.
    const int size = static_cast<int>(std::min<UINT>(maxRecentFiles, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1));
    recentFiles_ = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d", size);
    // Entries are read from the "Recent File List" section under value names made from "File%d".
    recentFiles_->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (recentFiles_)
        recentFiles_->WriteList();
}

void CWinApp::AddToRecentFileList(const char* path)
{
    // This is ignored without a list, that is, when LoadStdProfileSettings was not called or was
    // given 0.
    if (!recentFiles_ || !path || !*path)
        return;
    // Model text, made absolute as the file system sees it.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(FileSystemName(path), error);
    // If making the path absolute fails, or ModelPathOf gives nothing, the path is added as it was
    // given.
    const std::optional<std::string> text = error ? std::nullopt : ModelPathOf(absolute.string());
    recentFiles_->Add(text ? text->c_str() : path);
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* docTemplate)
{
    // A template is kept once even if it is added twice; only the pointer is stored.
    if (docTemplate && std::find(templates_.begin(), templates_.end(), docTemplate) == templates_.end())
        templates_.push_back(docTemplate);
}

void CWinApp::RemoveDocTemplate(CMultiDocTemplate* docTemplate)
{
    std::erase(templates_, docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (templates_.empty())
        return nullptr;
    // Only the first template opens files, here and for File New.
    return templates_.front()->OpenDocumentFile(path);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first document whose SaveModified returns FALSE; documents after it are not
    // asked.
    for (CMultiDocTemplate* docTemplate : templates_)
        for (CDocument* document : docTemplate->GetDocuments())
            if (!document->SaveModified())
                return FALSE;
    return TRUE;
}

// The BOOL argument is not used.
void CWinApp::CloseAllDocuments(BOOL)
{
    for (CMultiDocTemplate* docTemplate : templates_)
        docTemplate->CloseAllDocuments();
}

BOOL CWinApp::OnCmdMsg(UINT id)
{
    if (id == ID_FILE_NEW) {
        OnFileNew();
        return TRUE;
    }
    if (id == ID_APP_EXIT) {
        OnAppExit();
        return TRUE;
    }
    // Any id in the recent-file range is handed on, and its offset picks the entry.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
        return OnOpenRecentFile(id);
    return FALSE;
}

BOOL CWinApp::OnCmdUpdate(CCmdUI* cmdUI)
{
    // Ids outside the recent-file range return FALSE so that other handlers can update them.
    if (!cmdUI || cmdUI->m_nID < ID_FILE_MRU_FILE1 || cmdUI->m_nID > ID_FILE_MRU_LAST)
        return FALSE;
    const int count = recentFiles_ ? recentFiles_->GetCount() : 0;
    HMENU popup = cmdUI->m_pMenu;
    // Only the first recent-file item, met while its popup is being updated, rebuilds the menu
    // run; every other case just enables or disables by entry count.
    if (cmdUI->m_nID != ID_FILE_MRU_FILE1 || !popup || cmdUI->m_nIndex >= popup->items.size()) {
        // The later entries of a rebuilt run, a tool bar button: enabled while the entry exists.
        cmdUI->Enable(static_cast<int>(cmdUI->m_nID - ID_FILE_MRU_FILE1) < count);
        return TRUE;
    }
    // The popup's run of recent-file items becomes one item per entry (or the one disabled
    // placeholder while the list is empty).
    auto& items = popup->items;
    // The run is the unbroken sequence of plain items with recent-file ids that starts at this
    // item; a separator, a submenu or any other id ends it.
    const std::size_t first = cmdUI->m_nIndex;
    std::size_t last = first;
    while (last < items.size() && !items[last].separator && !items[last].IsPopup() &&
           items[last].id >= ID_FILE_MRU_FILE1 && items[last].id <= ID_FILE_MRU_LAST)
        ++last;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(first), items.begin() + static_cast<std::ptrdiff_t>(last));
    if (count == 0) {
        MenuItem item;
        item.text = "Recent File";
        item.id = ID_FILE_MRU_FILE1;
        item.enabled = false;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(first), std::move(item));
        cmdUI->Enable(FALSE);
        return TRUE;
    }
    // Each item is inserted at the same position, from last to first, so entry 0 ends up on top:
    // with 3 entries, 2 goes in, then 1 ahead of it, then 0.
    for (int i = count - 1; i >= 0; --i) {
        MenuItem item;
        item.text = recentFiles_->GetMenuText(i);
        item.id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(first), std::move(item));
    }
    cmdUI->Enable(TRUE);
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (!templates_.empty())
        templates_.front()->OpenDocumentFile(nullptr);
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    if (!recentFiles_)
        return FALSE;
    // For example, ID_FILE_MRU_FILE1 + 2 selects entry 2; an index past the current count returns
    // FALSE.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= recentFiles_->GetCount())
        return FALSE;
    const std::string path = (*recentFiles_)[index];
    // A file that is gone is reported and dropped from the list; TRUE, since the command was
    // handled.
    if (!IsExistingFile(path.c_str())) {
        const std::string text = "The file " + path + " cannot be found. It is removed from the recent-file list.";
        MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, text.c_str(),
                   m_pszAppName.empty() ? nullptr : m_pszAppName.c_str(), MB_OK | MB_ICONEXCLAMATION);
        recentFiles_->Remove(index);
        return TRUE;
    }
    // A file that does not open has said why; the framework drops its entry.
    if (!OpenDocumentFile(path.c_str()))
        if (index < recentFiles_->GetCount() && (*recentFiles_)[index] == path)
            recentFiles_->Remove(index);
    return TRUE;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(static_cast<WORD>(id))); }

BOOL CWinApp::Enable3dControls()
{
    // This only records the request; nothing shown here reads the flag.
    threeD_ = true;
    return TRUE;
}

CWinApp* AfxGetApp() { return CurrentApp(); }

void AfxEnableControlContainer() {}

// Someone can answer when an answerer is installed or when the installed driver has a user.
bool UserCanAnswer() { return Windows().Answerer() != nullptr || Windows().Driver().HasUser(); }

int AfxWinMain(bool needsUser)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // InstallChosenDriver runs only when no driver is installed yet. chosenDriver is true only
    // when that call installs a driver that is not Null, and only that driver is removed at the
    // end.
    const bool chosenDriver = Windows().Driver().IsNull() && InstallChosenDriver() != DriverKind::Null;
    // Stays NoUserStatus when the main window needs a user and nobody can answer it.
    int status = CWinApp::NoUserStatus;
    if (needsUser && !UserCanAnswer())
        std::fprintf(stderr, "%s needs a user for its main window: none can answer it here (HOSTWIN_STEPS names "
                     "no step file)\n", app->m_pszAppName.empty() ? "The program" : app->m_pszAppName.c_str());
    else
        try {
            // A failed InitInstance still runs ExitInstance, so the recent-file list is saved
            // either way.
            status = app->InitInstance() ? app->Run() : app->ExitInstance();
        } catch (const std::bad_alloc&) {
            // Out of memory outside any command (a command inside the loop is ended where it
            // started, and the program goes on).
            ReportOutOfMemory(OutOfMemoryEndText);
            status = CWinApp::OutOfMemoryStatus;
        }
    // Runs on every path: no user, a normal run and out of memory.
    EndWindows(chosenDriver);
    return status;
}
