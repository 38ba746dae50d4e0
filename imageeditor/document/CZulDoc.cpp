#include "imageeditor/document/CZulDoc.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/win/Application.h"
#include "host/win/MessageBox.h"
#include "base/LargePages.h"
#include "base/PathLimit.h"
#include "base/FileStamp.h"
#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"
#include "imageeditor/document/CPageDriver.h"
#include "imageeditor/document/InputFileChecks.h"
#include "imageeditor/document/LinkFile.h"
#include "imageeditor/document/ZulHints.h"
#include "imageeditor/document/ZulPaths.h"
#include "imageeditor/image/MbiModule.h"
#include "imageeditor/script/ZulYacc.h"
#include "imageeditor/ui/PageItemFactory.h"
#include "scriptvalues/Except_Base.h"

CZulDoc::CZulDoc()
    : CZulDoc(std::make_unique<PageItemFactory>(),
              std::make_unique<CPageDriver>([this](const std::string& text) { SetStatusText(text); }))
{
}

void CZulDoc::SetStatusText(const std::string& text)
{
    if (statusText_)
        statusText_(text);
}

CZulDoc::CZulDoc(std::unique_ptr<ScriptItemFactory> items, std::unique_ptr<PageDriver> pages)
    : items_(std::move(items)), pageDriver_(std::move(pages)),
      pages_(std::make_unique<plist<Phrase>>())
{
}

CZulDoc::~CZulDoc()
{
    // The pages' rows go before the tables they read.
    DropCurrentPage();
    pages_.reset();
    layout_.ReleaseScript();
}

void CZulDoc::Serialize(CArchive& archive)
{
    // The document file is the image, read and written whole.
    if (archive.IsStoring()) {
        const auto bytes = image_.Bytes();
        archive.Write(bytes.data(), UINT(bytes.size()));
        return;
    }
    // Straight from the file into the image's own buffer, with its spare zero bytes.
    const std::uint64_t length = archive.GetLength();
    if (length > BinaryData::MaxFileSize)
        throw CArchiveException("The file is larger than " + std::to_string(BinaryData::MaxFileSize) +
                                " bytes, the largest image.");
    // The buffer's pages are first touched when it is zero-filled: in large pages where the
    // system gives them, as a fresh image of many megabytes otherwise costs more in faults
    // than in reading.
    std::vector<std::uint8_t> buffer;
    buffer.reserve(std::size_t(length) + BinaryData::SpareBytes);
    AdviseLargePages(buffer.data(), buffer.capacity());
    buffer.resize(std::size_t(length) + BinaryData::SpareBytes);
    if (archive.Read(buffer.data(), UINT(length)) != length)
        throw CArchiveException("The file could not be read whole.");
    image_.Attach(std::move(buffer), std::uint32_t(length));
}

BOOL CZulDoc::IsModified()
{
    return CDocument::IsModified();
}

void CZulDoc::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
}

void CZulDoc::DeleteContents()
{
    ReleaseScript();
    UpdateAllViews(nullptr, HintContentsDeleted);
    CDocument::DeleteContents();
}

void CZulDoc::ReportCannotOpen(const std::string& image, const std::string& why)
{
    ReportSaveLoadException(image.c_str(), why.c_str(), FALSE);
}

bool CZulDoc::AskForScript(const std::string& imagePath, const std::string& linkPath)
{
    std::string script;
    if (!scriptPrompt_) {
        std::fprintf(stderr, "[Open] no user to answer it: the window ends with its cancel result\n");
        return false;
    }
    if (!scriptPrompt_(imagePath, script))
        return false;
    scriptPath_ = script;
    if (std::string failure; !WriteLinkFile(imagePath, script, &failure)) {
        const std::string text = "Could not write " + linkPath + "\n" + failure;
        MessageBox(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
    }
    return true;
}

BOOL CZulDoc::OnOpenDocument(const char* path)
{
    const std::string image = path ? path : "";
    const std::string link = LinkFilePath(image);
    // An image that is there but cannot be read whole (a folder, a device, a FIFO, a file
    // too large) fails before its link file is read or written; a missing one fails where
    // the framework reads it.
    std::error_code ignored;
    if (const std::string refusal = RefuseImageFile(image);
        !refusal.empty() && std::filesystem::exists(FileSystemName(image), ignored)) {
        ReportCannotOpen(image, refusal);
        return FALSE;
    }
    // A link path that does not fit is refused, never cut (a cut one names another file).
    if (!PathFits(link)) {
        ReportCannotOpen(image, RefuseLongPath(link));
        return FALSE;
    }
    if (FileExists(link)) {
        const LinkFileContents contents = ReadLinkFileContents(link);
        if (!contents.scriptPath) {
            ReportCannotOpen(image, contents.failure);
            return FALSE;
        }
        scriptPath_ = *contents.scriptPath;
    } else if (!AskForScript(image, link)) {
        return FALSE;
    }
    imagePath_ = image;
    if (!CDocument::OnOpenDocument(image.c_str()))
        return FALSE;
    if (ParseScript(scriptPath_)) {
        HintValue opened(1);
        UpdateAllViews(nullptr, HintDocumentOpened, &opened);
        return TRUE;
    }
    // The next open asks for the script again (only a link file is deleted, never what else
    // may have its name).
    if (RegularFile file; file.Open(FileSystemName(link)) == RegularFileStatus::Ok)
        std::remove(FileSystemName(link).c_str());
    return FALSE;
}

BOOL CZulDoc::ParseScript(const std::string& scriptPath)
{
    layout_.SetPointerBase(std::nullopt, std::nullopt);
    try {
        ZulYacc parser(*this);
        parser.Parse(scriptPath);
    } catch (const Except_Base& e) {
        const std::string text = std::string("Script Error: ") + e.GetDescription();
        MessageBox(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
        currentPage_ = nullptr;
        if (scriptErrorNotice_)
            scriptErrorNotice_();
        return FALSE;
    }
    currentPage_ = nullptr;
    return TRUE;
}

void CZulDoc::ReleaseScript()
{
    layout_.ReleaseScript();
    if (pages_->GetCount()) {
        DropCurrentPage();
        pages_ = std::make_unique<plist<Phrase>>();
    }
    currentPage_ = nullptr;
}

HWND CZulDoc::GetMainWindow() const
{
    if (mainWindow_)
        return mainWindow_;
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

bool CZulDoc::RefuseWhileSettingsFailed() const
{
    if (!settingsFailed_)
        return false;
    MessageBox(GetMainWindow(), "Please appply the correct settings.", "Please check settings files.",
               MB_OK);
    return true;
}

BOOL CZulDoc::OnSaveDocument(const char* path)
{
    if (RefuseWhileSettingsFailed())
        return FALSE;
    const std::string target = path ? path : "";
    // A target, or the temporary file beside it, longer than the path limit: nothing is
    // written.
    if (const std::string refusal = RefuseLongPath(target); !refusal.empty()) {
        ReportSaveLoadException(target.c_str(), refusal.c_str(), TRUE);
        return FALSE;
    }
    // Rewriting the image is the save's job; any other file the document reads is kept.
    if (!NamesSameFile(target, imagePath_))
        if (const std::string refusal = RefuseOutputOverInput(target, GetInputs()); !refusal.empty()) {
            ReportSaveLoadException(target.c_str(), refusal.c_str(), TRUE);
            return FALSE;
        }
    if (!currentPage_) {
        if (!FixChecksum())
            return FALSE;
        const BOOL ok = CDocument::OnSaveDocument(target.c_str());
        if (ok)
            imagePath_ = target;
        return ok;
    }
    CommitCurrentPage();
    if (!FixChecksum())
        return FALSE;
    const BOOL ok = CDocument::OnSaveDocument(target.c_str());
    if (ok) {
        // The image now lives under the new name (the link file is not written for it); a
        // failed save leaves the document on its old file.
        imagePath_ = target;
        modified_ = false;
        ReleaseScript();
        ParseScript(scriptPath_);
        UpdateAllViews(nullptr, HintScriptReparsed);
    }
    return ok;
}

BOOL CZulDoc::CanReplaceFile(const std::string& path)
{
    // Only the image the document read: Save As onto another file replaces what the user
    // chose in the dialog.
    if (!askBeforeReplacingChanged_ || !(path == imagePath_ || NamesSameFile(path, imagePath_)))
        return TRUE;
    const std::optional<FileStamp>& known = GetFileStamp();
    const std::optional<FileStamp> now = StampOf(FileSystemName(path));
    // An image that is gone holds nothing to lose.
    if (!known || !now || *now == *known)
        return TRUE;
    const std::string text = path + " has been changed on disk since it was opened. Replace it with this image?";
    CWinApp* app = AfxGetApp();
    const char* caption = app && !app->m_pszAppName.empty() ? app->m_pszAppName.c_str() : "Save";
    return MessageBox(GetMainWindow(), text.c_str(), caption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool CZulDoc::FixChecksum()
{
    // A document without an image (made by New) has no checksum byte to write.
    try {
        checksum_.Fix();
        return true;
    } catch (const Except_Base& e) {
        MessageBox(GetMainWindow(), e.GetDescription(), "ERROR", MB_OK | MB_ICONERROR);
        return false;
    }
}

BOOL CZulDoc::SaveModified()
{
    if (currentPage_)
        CommitCurrentPage();
    if (!settingsFailed_)
        SetModifiedFlag(modified_);
    return CDocument::SaveModified();
}

void CZulDoc::OnFileSaveAs()
{
    if (RefuseWhileSettingsFailed())
        return;
    DoSave(nullptr);
}

BOOL CZulDoc::OnCmdMsg(UINT id)
{
    switch (id) {
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return TRUE;
    case ID_CREATE_MBI:
        CreateMbiModule(imagePath_, GetInputs(), settingsFailed_, GetMainWindow());
        return TRUE;
    case ID_FREEZE_HELP:
        ToggleFreezeHelp();
        return TRUE;
    case ID_SAVE_ALL_SETTINGS:
        OnSaveAllSettings();
        return TRUE;
    case ID_APPLY_ALL_SETTINGS:
        OnApplyAllSettings();
        return TRUE;
    case ID_SAVE_SELECTED_SETTINGS:
        OnSaveSelectedSettings();
        return TRUE;
    case ID_APPLY_SELECTED_SETTINGS:
        OnApplySelectedSettings();
        return TRUE;
    default:
        return CDocument::OnCmdMsg(id);
    }
}

BOOL CZulDoc::OnCmdUpdate(CCmdUI* cmdUI)
{
    if (cmdUI->m_nID != ID_FREEZE_HELP)
        return CDocument::OnCmdUpdate(cmdUI);
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(helpFrozen_ ? 1 : 0);
    return TRUE;
}

std::vector<InputFile> CZulDoc::GetInputs() const
{
    // A document made by New reads no file at all.
    return {{"image", imagePath_},
            {"script", scriptPath_},
            {"link file", imagePath_.empty() ? std::string() : LinkFilePath(imagePath_)}};
}

std::string CZulDoc::GetTitleText() const
{
    return FindFileName(imagePath_) + "/" + FindFileName(scriptPath_) + versionSuffix_;
}
