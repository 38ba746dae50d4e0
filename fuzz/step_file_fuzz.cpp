// host/win's step-file language: the input is a step file, written into the scratch folder
// and read by StepAnswerer::FromFile as a program run headless reads HOSTWIN_STEPS. A file
// that reads is played against a small window program: a main window with a menu (File,
// Edit, View), accelerator keys, a tool bar and a status bar, a tree whose branches grow as
// they are expanded and a grid whose cells take typed text and move with the arrow keys;
// File/Greeting... opens a dialog (an edit, a combo box, a list box, a check box, a button
// that opens the same dialog again up to three deep, OK with a question, Cancel). Every
// modal loop, the main window's first, asks the steps for the user's next step until they
// run out or fail; a box after the main window takes the answer steps left over.
//
// The program's resources (the menu, the keys, the tool bar and the commands' prompts) are
// fuzz/resources/, compiled into the target.

#include "FuzzSupport.h"

#include "host/win/Application.h"
#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/ControlBars.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"
#include "host/win/FlexGrid.h"
#include "host/win/FrameWnd.h"
#include "host/win/ListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/StepAnswerer.h"
#include "host/win/TreeCtrl.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr UINT kDialog = 100;
constexpr int kName = 1001;
constexpr int kColour = 1002;
constexpr int kShout = 1003;
constexpr int kMore = 1004;
constexpr int kItems = 1005;

// The main window's resources and commands.
constexpr UINT IDR_MAIN = 1;
constexpr UINT ID_GREETING = 200;
constexpr UINT ID_ADD_ROW = 201;
constexpr UINT ID_DELETE_ROW = 202;
constexpr UINT ID_CLEAR_CELLS = 203;
constexpr UINT ID_WRAPPED_CELLS = 204;
constexpr int kTree = 2001;
constexpr int kGrid = 2002;

// How far the program lets its tree and grid grow.
constexpr int kDeepestBranch = 6;
constexpr int kBranchesPerItem = 3;
constexpr long kMostRows = 40;
constexpr long kColumns = 4;
constexpr std::size_t kLongestCell = 64;

DialogTemplate GreetingTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Greeting";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 180;
    dialog.cy = 120;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.items = {
        {"Static", "Name:", -1, WS_VISIBLE, 0, 7, 9, 40, 8},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 7, 120, 12},
        {"ComboBox", "", kColour, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 50, 24, 120, 60},
        {"ListBox", "", kItems, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 50, 40, 120, 24},
        {"Button", "Shout", kShout, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 50, 68, 60, 10},
        {"Button", "More...", kMore, WS_VISIBLE | WS_TABSTOP, 0, 7, 98, 50, 14},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 98, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 122, 98, 50, 14},
    };
    return dialog;
}

class GreetingDlg : public CDialog {
public:
    explicit GreetingDlg(int depth, CWnd* parent = nullptr) : CDialog(kDialog, parent), depth_(depth) {}

    std::string name;
    int colour = 0;
    int shout = 0;

    void OnOK() override
    {
        if (!UpdateData(TRUE))
            return;
        if (name.empty()) {
            MessageBox("Please enter a name.", "Greeting", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const std::string question = "Greet " + name + "?";
        if (MessageBox(question.c_str(), "Greeting", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        EndDialog(IDOK);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kColour, colours_);
        DDX_Control(dx, kItems, items_);
        if (!dx->m_bSaveAndValidate && colours_.GetCount() == 0) {
            for (const char* c : {"Red", "Green", "Blue"})
                colours_.AddString(c);
            for (const char* i : {"one", "two", "three", "four"})
                items_.AddString(i);
        }
        DDX_Text(dx, kName, name);
        DDV_MaxChars(dx, name, 20);
        if (dx->m_bSaveAndValidate) {
            colour = colours_.GetCurSel();
            shout = static_cast<int>(IsDlgButtonChecked(kShout));
        } else {
            colours_.SetCurSel(colour);
            CheckDlgButton(kShout, static_cast<UINT>(shout));
        }
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kMore && HIWORD(wParam) == BN_CLICKED && depth_ < 3) {
            GreetingDlg nested(depth_ + 1, this);
            nested.DoModal();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    int depth_;
    CComboBox colours_;
    CListBox items_;
};

// The grid: the arrow keys move the current cell, typed characters go into it (Backspace
// takes the last one back), a double click empties it.
class GridWnd : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id)
    {
        RegisterFlexGridClass();
        if (!CWnd::Create(kFlexGridClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id))
            return FALSE;
        FlexGridControl& grid = Grid();
        grid.SetCols(kColumns);
        grid.SetRows(4);
        for (long col = 1; col < kColumns; ++col)
            grid.SetTextMatrix(0, col, std::string(1, char('A' + col - 1)));
        for (long row = 1; row < grid.Rows(); ++row)
            grid.SetTextMatrix(row, 0, std::to_string(row));
        return TRUE;
    }
    // The grid's control (null before the window exists).
    FlexGridControl* Control() const { return m_hWnd ? FlexGridOf(m_hWnd) : nullptr; }
    FlexGridControl& Grid() const { return *Control(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == FGE_KEYDOWN) {
            const short key = *reinterpret_cast<short*>(wParam);
            Move(key);
            return 0;
        }
        if (message == FGE_KEYPRESS) {
            Type(*reinterpret_cast<short*>(wParam));
            return 0;
        }
        if (message == FGE_DBLCLICK) {
            Grid().SetText("");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    void Move(short key)
    {
        FlexGridControl& grid = Grid();
        switch (UINT(key)) {
        case VK_LEFT:
            grid.SetCol(grid.Col() - 1 < grid.FixedCols() ? grid.Col() : grid.Col() - 1);
            break;
        case VK_RIGHT:
            grid.SetCol(grid.Col() + 1);
            break;
        case VK_UP:
            grid.SetRow(grid.Row() - 1 < grid.FixedRows() ? grid.Row() : grid.Row() - 1);
            break;
        case VK_DOWN:
            grid.SetRow(grid.Row() + 1);
            break;
        default:
            break;
        }
    }
    void Type(short key)
    {
        FlexGridControl& grid = Grid();
        std::string text = grid.Text();
        if (key == short(VK_BACK)) {
            if (!text.empty())
                text.pop_back();
        } else if (key >= 0x20 && text.size() < kLongestCell) {
            text += char(key);
        }
        grid.SetText(text);
    }
};

// The main window: the menu, keys and tool bar of IDR_MAIN, a status bar, the tree on the
// left and the grid on the right. Choosing a tree item shows its path in the status bar and
// in the grid's current cell.
class MainFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT id) override
    {
        if (!grid_.Control())
            return RouteOn(id);
        FlexGridControl& grid = grid_.Grid();
        switch (id) {
        case ID_GREETING: {
            GreetingDlg dialog(0, this);
            if (dialog.DoModal() == IDOK)
                SetMessageText(("Greeted " + dialog.name).c_str());
            return TRUE;
        }
        case ID_ADD_ROW:
            if (grid.Rows() < kMostRows) {
                grid.SetRows(grid.Rows() + 1);
                grid.SetTextMatrix(grid.Rows() - 1, 0, std::to_string(grid.Rows() - 1));
            }
            return TRUE;
        case ID_DELETE_ROW:
            if (grid.Rows() > grid.FixedRows() + 1)
                grid.SetRows(grid.Rows() - 1);
            return TRUE;
        case ID_CLEAR_CELLS:
            for (long row = grid.FixedRows(); row < grid.Rows(); ++row)
                for (long col = grid.FixedCols(); col < grid.Cols(); ++col)
                    grid.SetTextMatrix(row, col, "");
            return TRUE;
        case ID_WRAPPED_CELLS:
            grid.SetWordWrap(!grid.WordWrap());
            return TRUE;
        default:
            return RouteOn(id);
        }
    }
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override
    {
        if (!grid_.Control())
            return CFrameWnd::OnCmdUpdate(cmdUI);
        const FlexGridControl& grid = grid_.Grid();
        switch (cmdUI->m_nID) {
        case ID_GREETING:
        case ID_CLEAR_CELLS:
            cmdUI->Enable(TRUE);
            return TRUE;
        case ID_ADD_ROW:
            cmdUI->Enable(grid.Rows() < kMostRows);
            return TRUE;
        case ID_DELETE_ROW:
            cmdUI->Enable(grid.Rows() > grid.FixedRows() + 1);
            return TRUE;
        case ID_WRAPPED_CELLS:
            cmdUI->Enable(TRUE);
            cmdUI->SetCheck(grid.WordWrap());
            return TRUE;
        default:
            return CFrameWnd::OnCmdUpdate(cmdUI);
        }
    }

protected:
    int OnCreate() override
    {
        static constexpr UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        if (!toolBar_.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !toolBar_.LoadToolBar(IDR_MAIN) || !statusBar_.Create(this) ||
            !statusBar_.SetIndicators(panes, int(std::size(panes))))
            return -1;
        return 0;
    }
    BOOL OnCreateClient(CCreateContext*) override
    {
        if (!tree_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          RECT{0, 30, 160, 300}, this, kTree) ||
            !grid_.Create(RECT{160, 30, 480, 300}, this, kGrid))
            return FALSE;
        for (const char* top : {"Colours", "Shapes", "Sizes"})
            AddBranches(tree_.InsertItem(top), 1);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == UINT_PTR(kTree)) {
            const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
            if (header->code == TVN_SELCHANGED && change->itemNew.hItem) {
                const std::string path = PathOf(change->itemNew.hItem);
                SetMessageText(path.c_str());
                grid_.Grid().SetText(path.substr(0, kLongestCell));
            } else if (header->code == TVN_ITEMEXPANDING && change->action == TVE_EXPAND) {
                Grow(change->itemNew.hItem);
            }
        }
        return CFrameWnd::OnNotify(wParam, lParam, result);
    }

private:
    // The frame's own commands (the bars), then the application's (Exit).
    BOOL RouteOn(UINT id)
    {
        if (CFrameWnd::OnCmdMsg(id))
            return TRUE;
        return AfxGetApp() && AfxGetApp()->OnCmdMsg(id);
    }
    // An item's children, each with one child of its own so that it shows an expand button
    // (the program adds the rest when it is expanded).
    void AddBranches(HTREEITEM item, int depth)
    {
        tree_.SetItemData(item, DWORD_PTR(depth));
        if (depth < kDeepestBranch)
            tree_.InsertItem("...", item);
    }
    void Grow(HTREEITEM item)
    {
        const int depth = int(tree_.GetItemData(item));
        const HTREEITEM first = tree_.GetChildItem(item);
        if (depth >= kDeepestBranch || !first || tree_.GetItemText(first) != "...")
            return;
        tree_.DeleteItem(first);
        for (int i = 1; i <= kBranchesPerItem; ++i)
            AddBranches(tree_.InsertItem(("Item " + std::to_string(depth) + "." + std::to_string(i)).c_str(), item),
                        depth + 1);
    }
    std::string PathOf(HTREEITEM item) const
    {
        std::string path;
        for (; item; item = tree_.GetParentItem(item))
            path = "/" + tree_.GetItemText(item) + path;
        return path;
    }

    CToolBar toolBar_;
    CStatusBar statusBar_;
    CTreeCtrl tree_;
    GridWnd grid_;
};

class StepsApp : public CWinApp {
public:
    StepsApp() : CWinApp("Steps") {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return -1;
    const std::string path = fuzz::WriteScratchFile("fuzz.steps", data, size);
    std::unique_ptr<StepAnswerer> steps;
    try {
        steps = StepAnswerer::FromFile(path);
    } catch (const std::invalid_argument&) {
        return 0; // a step it cannot read, named
    }
    // Any other failure of the read (std::runtime_error) is a fault: the file is a regular
    // file well within the limit.
    Windows().Reset();
    RegisterDialogTemplate(kDialog, GreetingTemplate());
    {
        ScopedUserAnswerer answering(*steps);
        StepsApp app;
        MainFrame main;
        if (!main.LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW))
            std::abort();
        main.SetWindowText("Steps");
        main.ShowWindow(SW_SHOW);
        app.m_pMainWnd = &main;
        app.Run();
        // A box after the main window, for answer steps left over.
        MessageBox(nullptr, "Done?", "Steps", MB_OKCANCEL);
        if (::IsWindow(main.m_hWnd))
            main.DestroyWindow();
    }
    Windows().Reset();
    return 0;
}
