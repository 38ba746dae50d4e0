#pragma once
// The editor's application object: starts the component run time and the framework,
// registers the document template, takes the command line it read, moves to the folder
// recorded in the registry, creates the main window and then either runs the batch run
// (open, apply a settings file, save, end) or leaves the user with an empty main window.

#include <memory>
#include <string>

#include "host/win/Application.h"
#include "host/win/DocTemplate.h"
#include "imageeditor/app/ZulCommandLineInfo.h"

class CMainFrame;
class CZulDoc;

class CZulApp : public CWinApp {
public:
    enum : UINT {
        IDR_ZULTYPE = 129,
        ID_FILE_OPEN = 57601,
        ID_APP_ABOUT = 57664,
    };

    CZulApp();
    ~CZulApp() override;

    // The registry key that names the current user's profile (the recent-file list) and
    // the list's length.
    static constexpr const char* RegistryKeyName = "Local AppWizard-Generated Applications";
    static constexpr UINT RecentFileCount = 3;

    // Reads the program's command line (the arguments given to AfxSetCommandLine) once:
    // the entry point calls it before AfxWinMain, which needs to know whether a batch run
    // comes, and InitInstance goes by what it read.
    void ReadCommandLine();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // File Open (57601) and About (57664), then the framework's application commands (New,
    // the recent files, Exit); TRUE when the command is one of these.
    BOOL OnCmdMsg(UINT id) override;
    // The Open dialog, then the chosen image opened with the chosen script.
    void OnFileOpen();
    // The framework's open (the recent-file entries come this way): an image that is open
    // already, under any spelling of its path, is said to be and its window comes to the
    // front.
    CDocument* OpenDocumentFile(const char* path) override;
    void OnAppAbout();

    // The template of the editor's documents (null before InitInstance).
    CMultiDocTemplate* GetDocTemplate() const { return docTemplate_.get(); }
    const ZulCommandLineInfo& GetCommandLine() const { return commandLine_; }
    // The status the program ends with (ZulExitStatus.h): set by the batch run.
    int GetExitStatus() const { return exitStatus_; }

private:
    // The open, apply and save of the batch run; false when the normal window must open.
    // Sets the exit status. Out of memory ends the run there (what it was writing is
    // abandoned): "Out of memory: the batch run was abandoned.", ZulSaveFailed.
    bool RunBatch();
    bool RunBatchSteps();
    // Why the batch run's files may not be read or written whole ("" when they may).
    std::string RefuseBatchPaths() const;
    // Why the link file or the output would replace a file the run reads, naming both ("" when
    // neither would).
    std::string RefuseOutputsOverInputs() const;

    // A new, empty document whose message boxes the main window owns and which asks for a
    // missing script with the Open dialog.
    std::unique_ptr<CZulDoc> MakeDocument();
    // The open document whose image is the file the path names now (the same device and
    // inode, whatever the spelling), or null.
    CZulDoc* FindOpenImage(const std::string& image) const;
    // "The file ... is already open." with the path as given, then the document's window to
    // the front.
    void ShowAlreadyOpen(const std::string& image, CZulDoc& document);
    // Makes the folder of the registry's "DatPath" value the current folder.
    static void EnterDataFolder();
    // Closes the template's documents (without asking) and forgets the template.
    void ReleaseDocTemplate();

    std::unique_ptr<CMultiDocTemplate> docTemplate_;
    std::unique_ptr<CMainFrame> mainFrame_;
    ZulCommandLineInfo commandLine_;
    bool comStarted_ = false;
    int exitStatus_ = 0;
    bool scriptFailed_ = false; // a document of this run showed a script error
};
