#pragma once
// The editor's document: one open image together with the script that describes it. It reads
// the image whole, finds the script through the link file beside the image, parses it (it is
// the builder that the grammar's actions call), owns what the parse builds (the layout with
// its symbol tables, the page tree, the checksum state), keeps track of the page shown,
// commits edited values, saves the image with its checksum corrected and parses the script
// again after every save. Its views hear of every change through the hints of ZulHints.h.
//
// Files: CZulDoc.cpp (open, save, framework steps, commands), CZulDocScript.cpp (the
// builder's call-backs), CZulDocPages.cpp (pages, help, views), CZulDocSettings.cpp
// (settings files).

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "host/win/Document.h"
#include "host/win/TreeCtrl.h"
#include "host/win/View.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/ImageChecksum.h"
#include "imageeditor/image/OutputOverInput.h"
#include "imageeditor/image/ScriptLayout.h"
#include "imageeditor/document/PageDriver.h"
#include "imageeditor/document/SelectionBox.h"
#include "imageeditor/document/SettingsFileQuestion.h"
#include "imageeditor/document/SettingsFileWriter.h"
#include "imageeditor/script/ZulScriptBuilder.h"
#include "scriptvalues/plist.h"

class CZulRowView;

class CZulDoc : public CDocument, public ZulScriptBuilder {
public:
    // Commands of the document.
    enum : UINT {
        ID_FILE_SAVE_AS = 57604,
        ID_CREATE_MBI = 432,
        ID_FREEZE_HELP = 433,
        ID_NEXT_PANE = 57680,
        ID_PREV_PANE = 57681,
        ID_SAVE_ALL_SETTINGS = 404,
        ID_APPLY_ALL_SETTINGS = 405,
        ID_SAVE_SELECTED_SETTINGS = 406,
        ID_APPLY_SELECTED_SETTINGS = 407,
    };

    // Asks for the script of an image that has no link file (the Open dialog): true with the
    // script path after OK, false after Cancel.
    using ScriptPrompt = std::function<bool(const std::string& imagePath, std::string& scriptPath)>;
    // Told of every script error that ParseScript has shown (the batch run's exit status).
    using ScriptErrorNotice = std::function<void()>;

    // The editor's document: its pages and items are the editor's own (CPage and the
    // feature items).
    CZulDoc();
    // Pages and items come from the given constructors; the driver walks the pages.
    CZulDoc(std::unique_ptr<ScriptItemFactory> items, std::unique_ptr<PageDriver> pages);
    ~CZulDoc() override;

    // The Open dialog that asks for a missing script (without one, the question ends as
    // cancelled).
    void SetScriptPrompt(ScriptPrompt prompt) { scriptPrompt_ = std::move(prompt); }
    // The file dialogs of the settings commands (without one, every question ends as
    // cancelled).
    void SetSettingsFilePrompt(SettingsFilePrompt prompt) { settingsFilePrompt_ = std::move(prompt); }
    // Where the editor's own pages report the settings they could not write (the main
    // window's status text); without one the report goes nowhere.
    using StatusTextSink = std::function<void(const std::string& text)>;
    void SetStatusTextSink(StatusTextSink sink) { statusText_ = std::move(sink); }
    void SetStatusText(const std::string& text);
    void SetScriptErrorNotice(ScriptErrorNotice notice) { scriptErrorNotice_ = std::move(notice); }
    // Whether a save over the image asks before it replaces an image file that another
    // program has written or replaced since the document read or last wrote it (on unless
    // turned off: the batch run saves without asking).
    void SetAskBeforeReplacingChangedImage(bool ask) { askBeforeReplacingChanged_ = ask; }

    // The framework's operations.
    void Serialize(CArchive& archive) override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void DeleteContents() override;
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    BOOL SaveModified() override;
    BOOL OnCmdMsg(UINT id) override;
    // A save over the image file that another program has changed since (another file, size
    // or modification time than the document read or last wrote) asks whether to replace
    // it; No keeps the file, and the document stays modified.
    BOOL CanReplaceFile(const std::string& path) override;
    // Freeze Help (433) is checked while the help text is frozen.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

    // Parses the script for this document; false after showing the error.
    BOOL ParseScript(const std::string& scriptPath);
    // Empties the tables and deletes the pages (the current page's rows are destroyed
    // without writing their values).
    void ReleaseScript();

    // Pages.
    // Commits and closes the current page, makes the page current (selecting a page
    // unfreezes the help), and sends hint 1 to every view but the sender.
    void SelectPage(CView* sender, Phrase* page);
    void CreatePageControls(CZulRowView* view);
    Phrase* GetCurrentPage() const { return currentPage_; }
    const plist<Phrase>& GetPages() const { return *pages_; }
    // Fills the page tree with every page and its sub-pages, and remembers the tree.
    void FillTree(CTreeCtrl& tree);
    // The selected tree item and its parents up to the root become bold, with images 2 and
    // 3 (modified) or 4 and 4 (an item shows an error).
    void MarkPageModified();
    void MarkPageError();

    // Help.
    void SetHelpText(const std::string& text);
    const std::string& GetHelpText() const { return helpText_; }
    void ToggleFreezeHelp();
    bool IsHelpFrozen() const { return helpFrozen_; }
    // Hint 3 with the page path.
    void GoToPage(const std::string& path);

    // Title and paths.
    std::string GetTitleText() const;
    std::string GetImagePath() const { return imagePath_; }
    const std::string& GetScriptPath() const { return scriptPath_; }
    const std::string& GetVersionSuffix() const { return versionSuffix_; }
    // The files the document reads: its image, its script and the image's link file. No
    // command writes over one of them, but for the save over the image itself.
    std::vector<InputFile> GetInputs() const;

    // Save As: refused while settings failed.
    void OnFileSaveAs();
    // The command `id` of `view` when it is ID_NEXT_PANE or ID_PREV_PANE (F6 and
    // Shift+F6): activates the second view or the first and gives true; false for any other
    // command.
    bool ActivatePane(CView* view, UINT id);

    // The settings-failed flag: set when an item of the page shown cannot show its value and
    // when a settings file was not applied completely; cleared when a settings file is read.
    // After an Apply every page is shown again with its failed items tried afresh, so the
    // flag then holds when a setting was not applied or an item still cannot show its value.
    bool IsSettingsFailed() const { return settingsFailed_; }
    void SetSettingsFailed(bool failed) { settingsFailed_ = failed; }
    // While settings failed: the box "Please appply the correct settings." and true.
    bool RefuseWhileSettingsFailed() const;

    // Settings files (CZulDocSettings.cpp).
    // Reads a settings file: with a component and neither flag nor names, offers every
    // setting to it (list mode); with the apply-all flag applies every setting; with chosen
    // names (sorted) applies the settings of those names. Clears the settings-failed flag
    // first and sets it again when a setting failed (then listed in CMissingSymbols) or a
    // TABLE line had the wrong number of values. A failure status of the component raises.
    // In list mode the offered symbol names are appended to `offered` when it is given.
    void ReadSettings(std::istream& in, const IMultiSelectionBoxPtr* box, bool applyAll,
                      const std::vector<std::string>* chosen, std::vector<std::string>* offered = nullptr);
    // The commands of the "&BIOS Settings" menu (404 to 407). Both saves are refused while
    // settings failed; the selected ones end quietly when the selection component cannot be
    // made or fails.
    void OnSaveAllSettings();
    void OnSaveSelectedSettings();
    void OnApplyAllSettings();
    void OnApplySelectedSettings();
    // Shows every page in the tree, applies the whole file, marks the document modified and
    // shows the pages again (Apply All Settings and the batch run).
    void ApplySettingsFile(const std::string& path);
    // The file to write, after the refusal while settings failed and the save dialog; none
    // when refused or cancelled. The writer's stream is failed when the file cannot be made.
    std::unique_ptr<SettingsFileWriter> ChooseSettingsFileToSave(const char* title);
    bool ChooseSettingsFileToOpen(const char* title, std::string& path);
    // Writes the settings file; when that fails, says why.
    void CommitSettingsFile(SettingsFileWriter& file) const;

    // What the document owns.
    BinaryData& GetImage() { return image_; }
    ScriptLayout& GetLayout() { return layout_; }
    ImageChecksum& GetChecksum() { return checksum_; }
    // The window that owns the document's message boxes: the one set, else the application's
    // main window; none without either.
    void SetMainWindow(HWND window) { mainWindow_ = window; }
    HWND GetMainWindow() const;

    // ZulScriptBuilder: the grammar's call-backs (CZulDocScript.cpp).
    ScriptItemFactory& GetItemFactory() override { return *items_; }
    void AddPages(Phrase_List& pages) override;
    std::int32_t GetEofValue() override;
    void SetVersion(const PhraseIntConst* number, const Phrase_String* text) override;
    void SetChecksumRange(std::uint32_t image, std::uint32_t thru, std::uint32_t at,
                          ImageChecksum::EofFlags eof) override;
    void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                       std::optional<std::int32_t> bits) override;
    void AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                           const std::string& sizeSymbol, std::optional<std::int32_t> size,
                           std::optional<std::int32_t> offsetBytes,
                           std::optional<std::int32_t> offsetBits) override;
    void AddList(const std::string& name, std::unique_ptr<Phrase_List> selections) override;
    void SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits) override;
    void AlignPosition() override;
    void FindPosition(std::string_view text) override;
    void SetPointerBase(std::optional<std::string_view> text,
                        std::optional<std::span<const std::int32_t>> numbers) override;
    std::uint32_t GetSymbolAddress(std::string_view name) override;
    std::uint32_t EvaluateSymbol(std::string_view name) override;

private:
    void ActivateNextPane(CView* view);
    void ActivatePrevPane(CView* view);

    // The current page's modified flag into the document's; its values into the image.
    void CommitCurrentPage();
    // Commits the current page and destroys its rows.
    void CloseCurrentPage();
    // Destroys the current page's rows without writing them; no current page afterwards.
    void DropCurrentPage();
    // The selected tree item and its parents: bold, with the images.
    void MarkSelectedBranch(int image, int selectedImage);
    // Writes the checksum byte; false after showing why it cannot.
    bool FixChecksum();
    // The framework's box for an image that cannot be opened, with why.
    void ReportCannotOpen(const std::string& image, const std::string& why);
    // Asks for the script of an image without a link file and writes the link file.
    bool AskForScript(const std::string& imagePath, const std::string& linkPath);

    // Settings commands (CZulDocSettings.cpp).
    bool AskForSettingsFile(const SettingsFileQuestion& question, std::string& path);
    // The box for a settings file that is not written: "Could not write " and why.
    void ShowSettingsFileNotWritten(const std::string& why) const;
    void WriteSettingsOfAllPages(std::ostream& out, const std::vector<std::string>* chosen);
    // The page tree last filled, walked through its window.
    HTREEITEM TreeItem(UINT code, HTREEITEM item) const;
    // Selects the item (none: nothing) and makes its page current.
    void SelectTreeItem(HTREEITEM item);
    void SelectEveryTreeItem(HTREEITEM first);
    // Selects nothing, then every item in pre-order.
    void WalkTree();
    void CollapseTree(HTREEITEM first);
    void ShowTreeItem(HTREEITEM item);
    // The windows of the views other than the tree's.
    std::vector<HWND> PageViewWindows() const;
    void SetViewsRedraw(bool redraw);
    void EnablePageViews(bool enable);
    // Modified, the items in the error state tried afresh, hint 1, every page shown again,
    // the tree collapsed.
    void AfterApply();

    BinaryData image_;
    ScriptLayout layout_{image_};
    ImageChecksum checksum_{image_};
    std::unique_ptr<ScriptItemFactory> items_;
    std::unique_ptr<PageDriver> pageDriver_;
    Phrase* currentPage_ = nullptr;
    HWND treeWindow_ = nullptr; // the page tree last filled
    bool modified_ = false;
    std::unique_ptr<plist<Phrase>> pages_;
    std::string helpText_;
    std::string versionSuffix_;
    std::string imagePath_;
    std::string scriptPath_;
    bool helpFrozen_ = false;
    bool settingsFailed_ = false;
    bool askBeforeReplacingChanged_ = true;
    ScriptPrompt scriptPrompt_;
    HWND mainWindow_ = nullptr;
    SettingsFilePrompt settingsFilePrompt_;
    StatusTextSink statusText_;
    ScriptErrorNotice scriptErrorNotice_;
};
