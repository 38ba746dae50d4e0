#include "imageeditor/app/CZulApp.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "base/PathLimit.h"
#include "host/com/Apartment.h"
#include "host/win/CommonControls.h"
#include "host/win/FileDialog.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"
#include "host/win/MessageBox.h"
#include "host/win/OutOfMemory.h"
#include "imageeditor/app/CAboutDlg.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/COpenDlg.h"
#include "imageeditor/app/ZulRegistry.h"
#include "imageeditor/app/ZulExitStatus.h"
#include "imageeditor/app/ZulStrings.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/InputFileChecks.h"
#include "imageeditor/document/LinkFile.h"
#include "imageeditor/document/ZulPaths.h"
#include "imageeditor/image/OutputOverInput.h"

namespace {

void ShowInvalidCommandLine(const std::string& why = "")
{
    const std::string text = why.empty() ? "Invalid Command Line Options" : "Invalid Command Line Options\n" + why;
    MessageBox(nullptr, text.c_str(), "ERROR", MB_OK);
}

// The settings files' dialogs: the one that opens requires an existing file, the one that
// saves an existing folder (and asks before replacing a file).
DWORD SettingsFileDialogFlags(SettingsFileQuestion::Kind kind)
{
    if (kind == SettingsFileQuestion::Kind::Open)
        return OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    return OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
}
} // namespace

// The application's title is the program's string 57344.
CZulApp::CZulApp() : CWinApp(nullptr)
{
}

CZulApp::~CZulApp()
{
    // The documents and their windows go before the main window that owns them.
    ReleaseDocTemplate();
    mainFrame_.reset();
    if (comStarted_)
        CoUninitialize();
}

void CZulApp::ReleaseDocTemplate()
{
    if (!docTemplate_)
        return;
    RemoveDocTemplate(docTemplate_.get());
    docTemplate_.reset();
}

std::unique_ptr<CZulDoc> CZulApp::MakeDocument()
{
    auto document = std::make_unique<CZulDoc>();
    document->SetScriptErrorNotice([this] { scriptFailed_ = true; });
    CWnd* owner = mainFrame_.get();
    document->SetScriptPrompt([owner](const std::string& imagePath, std::string& scriptPath) {
        COpenDlg dialog(owner, imagePath, "");
        if (dialog.DoModal() != IDOK)
            return false;
        scriptPath = dialog.GetScriptPath();
        return true;
    });
    // The settings commands ask for their file through the file dialog.
    document->SetSettingsFilePrompt([owner](const SettingsFileQuestion& question, std::string& path) {
        const bool open = question.kind == SettingsFileQuestion::Kind::Open;
        CFileDialog dialog(open ? TRUE : FALSE, question.defaultExtension.c_str(),
                           question.defaultName.empty() ? nullptr : question.defaultName.c_str(),
                           SettingsFileDialogFlags(question.kind), question.filter.c_str(), owner);
        dialog.SetTitle(question.title.c_str());
        if (dialog.DoModal() != IDOK)
            return false;
        path = dialog.GetPathName();
        return true;
    });
    // The pages report the settings they could not write in the status bar.
    CMainFrame* frame = mainFrame_.get();
    document->SetStatusTextSink([frame](const std::string& text) {
        if (frame)
            frame->SetStatusText(text);
    });
    return document;
}

void CZulApp::EnterDataFolder()
{
    // The value goes to the file system as the bytes it is: it never enters the model.
    char value[MaxPath] = {};
    if (!ReadRegistryValue(HKEY_LOCAL_MACHINE, GetProgramRegistryKey(), "DatPath", value, sizeof value))
        return;
    std::string folder = value;
    StripFileName(folder);
    std::error_code error;
    std::filesystem::current_path(folder, error);
}

void CZulApp::ReadCommandLine()
{
    commandLine_ = ZulCommandLineInfo();
    AfxParseCommandLine(commandLine_);
}

BOOL CZulApp::InitInstance()
{
    comStarted_ = SUCCEEDED(CoInitialize(nullptr));
    InitCommonControls();
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey(RegistryKeyName);
    LoadStdProfileSettings(RecentFileCount);

    ReleaseDocTemplate();
    docTemplate_ = std::make_unique<CMultiDocTemplate>(
        IDR_ZULTYPE, [this] { return std::unique_ptr<CDocument>(MakeDocument()); },
        [] { return std::unique_ptr<CFrameWnd>(std::make_unique<CChildFrame>()); });
    AddDocTemplate(docTemplate_.get());

    exitStatus_ = ZulSuccess;
    scriptFailed_ = false;

    if (!commandLine_.IsBatch()) {
        CAboutDlg splash(CAboutDlg::Splash, 2500);
        splash.DoModal();
    }

    EnterDataFolder();

    mainFrame_ = std::make_unique<CMainFrame>();
    if (!mainFrame_->LoadFrame(CMainFrame::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        mainFrame_.reset();
        return FALSE;
    }
    m_pMainWnd = mainFrame_.get();

    if (commandLine_.IsBatchRun()) {
        if (RunBatch())
            return FALSE;
        // The normal window follows the failed batch run only for a user; either way the
        // program ends with the batch run's status.
        if (!UserCanAnswer())
            return FALSE;
    }

    mainFrame_->ShowWindow(SW_SHOW);
    mainFrame_->UpdateWindow();
    return TRUE;
}

std::string CZulApp::RefuseBatchPaths() const
{
    const std::string& binary = commandLine_.GetBinaryPath();
    const std::string& output = commandLine_.GetOutputPath();
    // The image and the script must be read whole; the link file and the image's save
    // (each with the temporary file written beside it) must fit the path limit.
    const std::string& target = output.empty() ? binary : output;
    for (const std::string& refusal : {RefuseImageFile(binary), RefuseScriptFile(commandLine_.GetScriptPath()),
                                       RefuseLongPath(LinkFilePath(binary)), RefuseLongPath(target)})
        if (!refusal.empty())
            return refusal;
    // The output replaces a regular file or is made anew; a folder or a device is no output.
    std::error_code error;
    const auto status = std::filesystem::status(FileSystemName(target), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return target + ": not a regular file";
    return RefuseOutputsOverInputs();
}

std::string CZulApp::RefuseOutputsOverInputs() const
{
    // The run writes the image's link file, then saves; neither may replace a file it reads.
    // The settings file is read only when it is there. Saving over the image is the run's job.
    const std::string& binary = commandLine_.GetBinaryPath();
    const std::string& settings = commandLine_.GetSettingsPath();
    const std::string link = LinkFilePath(binary);
    std::vector<InputFile> inputs = {{"image", binary},
                                     {"script", commandLine_.GetScriptPath()},
                                     {"settings file", !settings.empty() && FileExists(settings) ? settings : ""}};
    if (std::string refusal = RefuseOutputOverInput(link, inputs); !refusal.empty())
        return refusal;
    const std::string& output = commandLine_.GetOutputPath();
    if (output.empty() || NamesSameFile(output, binary))
        return "";
    // The document reads the link file the run has written.
    inputs.push_back({"link file", link});
    return RefuseOutputOverInput(output, inputs);
}

bool CZulApp::RunBatch()
{
    try {
        return RunBatchSteps();
    } catch (const std::bad_alloc&) {
        // The unwinding has removed the temporary file of a save that was under way.
        exitStatus_ = ZulSaveFailed;
        ReportOutOfMemory("Out of memory: the batch run was abandoned.", "ERROR");
        return true;
    }
}

bool CZulApp::RunBatchSteps()
{
    const std::string& binary = commandLine_.GetBinaryPath();
    exitStatus_ = ZulInvalidCommandLine;
    // A parameter that is no path ends the run here: its slot would otherwise hold the wrong
    // file.
    if (!commandLine_.GetRefusal().empty()) {
        MessageBox(nullptr, commandLine_.GetRefusal().c_str(), "ERROR", MB_OK);
        return false;
    }
    // A missing image or script: the plain box. One that is there but is no file to read
    // (a folder, a device) is named below.
    std::error_code error;
    if (!std::filesystem::exists(FileSystemName(binary), error) ||
        !std::filesystem::exists(FileSystemName(commandLine_.GetScriptPath()), error)) {
        ShowInvalidCommandLine();
        return false;
    }
    // Nothing is written (no link file beside a device, no save) unless every file fits.
    if (const std::string refusal = RefuseBatchPaths(); !refusal.empty()) {
        ShowInvalidCommandLine(refusal);
        return false;
    }
    // Without its link file the document would read an older one, or none.
    if (std::string failure; !WriteLinkFile(binary, commandLine_.GetScriptPath(), &failure)) {
        ShowInvalidCommandLine(failure);
        return false;
    }
    auto* document = dynamic_cast<CZulDoc*>(docTemplate_->OpenDocumentFile(binary.c_str(), FALSE));
    if (!document) {
        if (scriptFailed_)
            exitStatus_ = ZulScriptError;
        ShowInvalidCommandLine();
        return false;
    }
    // The run saves what it opened and applied, without a question.
    document->SetAskBeforeReplacingChangedImage(false);
    const std::string& settings = commandLine_.GetSettingsPath();
    if (!settings.empty() && FileExists(settings))
        document->ApplySettingsFile(settings);
    // The save refuses itself while settings failed; that refusal has a status of its own.
    const bool settingsFailed = document->IsSettingsFailed();
    const std::string& output = commandLine_.GetOutputPath();
    const bool saved = document->OnSaveDocument(output.empty() ? binary.c_str() : output.c_str());
    if (settingsFailed)
        exitStatus_ = ZulSettingsNotApplied;
    else if (!saved)
        exitStatus_ = ZulSaveFailed;
    else if (scriptFailed_)
        exitStatus_ = ZulScriptError; // saved, but the script did not parse again
    else
        exitStatus_ = ZulSuccess;
    return true;
}

int CZulApp::ExitInstance()
{
    // The documents go without a question: closing the main window asked about them.
    ReleaseDocTemplate();
    if (comStarted_) {
        CoUninitialize();
        comStarted_ = false;
    }
    CWinApp::ExitInstance();
    return exitStatus_;
}

BOOL CZulApp::OnCmdMsg(UINT id)
{
    switch (id) {
    case ID_FILE_OPEN:
        OnFileOpen();
        return TRUE;
    case ID_APP_ABOUT:
        OnAppAbout();
        return TRUE;
    default:
        return CWinApp::OnCmdMsg(id);
    }
}

CZulDoc* CZulApp::FindOpenImage(const std::string& image) const
{
    if (!docTemplate_)
        return nullptr;
    for (CDocument* open : docTemplate_->GetDocuments())
        if (auto* document = dynamic_cast<CZulDoc*>(open); document && NamesSameFile(document->GetImagePath(), image))
            return document;
    return nullptr;
}

void CZulApp::ShowAlreadyOpen(const std::string& image, CZulDoc& document)
{
    const std::string text = "The file " + image + " is already open.  Please close the file and try again.";
    MessageBox(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
    // The framework finds the document under its own path and brings its window to the front.
    docTemplate_->OpenDocumentFile(document.GetPathName().c_str());
}

CDocument* CZulApp::OpenDocumentFile(const char* path)
{
    if (path)
        if (CZulDoc* open = FindOpenImage(path)) {
            ShowAlreadyOpen(path, *open);
            return open;
        }
    return CWinApp::OpenDocumentFile(path);
}

void CZulApp::OnFileOpen()
{
    if (!docTemplate_)
        return;
    COpenDlg dialog(m_pMainWnd, "", "");
    if (dialog.DoModal() != IDOK)
        return;
    const std::string image = dialog.GetImagePath();
    // The same image under another spelling is the same file: a second document on it would
    // undo the first one's saves. The link file stays as it is.
    if (CZulDoc* open = FindOpenImage(image)) {
        ShowAlreadyOpen(image, *open);
        return;
    }
    // An image that cannot be read whole gets no link file beside it.
    if (const std::string refusal = RefuseImageFile(image); !refusal.empty()) {
        const std::string text = "Unable to open the file " + image + ".\n" + refusal;
        MessageBox(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
        return;
    }
    if (std::string failure; !WriteLinkFile(image, dialog.GetScriptPath(), &failure)) {
        const std::string text = "Could not write " + LinkFilePath(image) + "\n" + failure;
        MessageBox(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
        return;
    }
    OpenDocumentFile(image.c_str());
}

void CZulApp::OnAppAbout()
{
    CAboutDlg about(CAboutDlg::AboutBox, 0, m_pMainWnd);
    about.DoModal();
}
