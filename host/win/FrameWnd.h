#pragma once
// Frame windows of the framework's multiple-document model: CFrameWnd (a window with a menu
// resource, a caption that follows its document and a client area that the frame class
// fills), CMDIFrameWnd (the program's main window, parent of the document windows) and
// CMDIChildWnd (one document's window inside it).
//
// LoadFrame creates the window, runs OnCreate (a failure ends the creation and destroys the
// window) and then OnCreateClient with the creation context, where a frame makes its views.
// It loads the menu and the accelerator table of its resource id when the program has them:
// a top-level frame shows its menu as its menu bar; the main window of the multiple-document
// model shows the active document window's menu instead while one is active, and translates
// that window's accelerators before its own.
//
// Their updates (CCmdUI) travel the same way as the commands: before a popup of the menu opens (WM_INITMENUPOPUP) and, for the tool bar's
// buttons, whenever the program is idle (WM_IDLEUPDATECMDUI).
//
// The frames' own commands: View Toolbar and View Status Bar (the bars' ids) show or hide
// the bar; the main window's Window menu arranges the document windows (Cascade, Tile,
// Arrange Icons) and lists them after a separator ("&1 caption", ... up to nine, oldest
// first, the active one checked), and choosing one activates it. Closing the main window (WM_CLOSE, also Exit) first asks every modified
// document whether to save it: a cancelled answer keeps the program running; otherwise
// the documents close and the window goes. Closing a document window asks its document.

#include "host/win/Accelerator.h"
#include "host/win/CmdUI.h"
#include "host/win/Icon.h"
#include "host/win/Menu.h"
#include "host/win/Wnd.h"

#include <string>
#include <vector>

class CDocument;
class CView;
class CMultiDocTemplate;

// What a frame is being made for: the document its views show, and the template.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CMultiDocTemplate* m_pNewDocTemplate = nullptr;
};

// The frame's caption carries the document's title.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// The id of a frame's first pane (its view, or the splitter that holds the views).
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
public:
    ~CFrameWnd() override;

    // Creates the frame as a top-level window (or a child of `parent`), with the menu
    // resource `resourceId` and the icon resource of that id as its large and small icon
    // (WM_SETICON); FALSE when the window, OnCreate or OnCreateClient fails.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    UINT GetMenuId() const { return menuId_; }
    void SetMenuId(UINT menuId) { menuId_ = menuId; }
    // The menu loaded from the frame's resource (null when the program has none).
    HMENU GetFrameMenu() const { return menu_.GetSafeHmenu(); }
    HACCEL GetAccelerators() const { return accelerators_.Get(); }

    // The document of the active view (or the one the frame was made for).
    virtual CDocument* GetActiveDocument() const;
    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view) { activeView_ = view; }

    // The caption: the document's title when the style asks for it.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // After the document opened: every view's OnInitialUpdate, the title, and the frame shown
    // when `makeVisible`.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // The command routing of the frame: the active view, then its document, then the frame's
    // own commands; TRUE when one of them handled the command.
    virtual BOOL OnCmdMsg(UINT id);
    // View Toolbar / View Status Bar: shows the child bar of that id when it is hidden, hides
    // it when it is shown; FALSE when the frame has no such bar.
    BOOL OnBarCheck(UINT barId);
    // Lays out the client area (on WM_SIZE and when a bar shows or hides): the shown control
    // bars along the top (tool bars) and the bottom (CBRS_ALIGN_BOTTOM, the status bar) at
    // the client's full width, the frame's first pane (AFX_IDW_PANE_FIRST) in what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // What the shown control bars leave of the client area.
    RECT GetClientAreaInsideBars() const;
    // The update route of a command: the active view, its document, the frame's own
    // commands, then (top-level frames) the application; TRUE when one answered.
    virtual BOOL OnCmdUpdate(CCmdUI* cmdUI);
    // Asks the owners of every command item of the popup for its state and sets it.
    void UpdateMenuItems(HMENU popup);
    // Brings the buttons of the frame's tool bars and the panes of its status bar up to date.
    void UpdateControlBars();
    // The status-bar prompt of a command: its string resource up to the line break.
    static std::string GetMessageString(UINT id);
    // Shows a text in the first pane of the frame's status bar, if it has one.
    void SetMessageText(const char* text);
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // After the window exists: -1 ends the creation.
    virtual int OnCreate() { return 0; }
    // Makes the client area; FALSE ends the creation.
    virtual BOOL OnCreateClient(CCreateContext* context);
    // WM_SIZE of the frame: RecalcLayout.
    virtual void OnSize(UINT type, int cx, int cy);
    // WM_CLOSE: a document window asks its document (the save prompt, then it closes); the
    // main window asks every document, closes them and goes.
    virtual void OnClose();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands go through OnCmdMsg first.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DWORD frameStyle_ = 0;
    CDocument* document_ = nullptr;

    // The update of the frame's own commands: the tool bar and status bar toggles are
    // checked while their bar is shown.
    BOOL OnFrameCommandUpdate(CCmdUI* cmdUI);
    // The frame's child window of this id (a control bar), or null.
    CWnd* GetControlBar(UINT id) const;

private:
    // Each shown control bar's place, and what the bars leave of the client area.
    struct BarPlace {
        HWND bar;
        RECT rect;
    };
    RECT PlaceBars(std::vector<BarPlace>* places) const;

private:
    UINT menuId_ = 0;
    // The large and the small icon (WM_SETICON, WM_GETICON).
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    CView* activeView_ = nullptr;
    CMenu menu_;
    AcceleratorTable accelerators_;
};

// The main window; document windows are its children.
class CMDIFrameWnd : public CFrameWnd {
public:
    // The main window, captioned with the application's title at once.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    // The caption: the application's title, followed by " - " and the active document
    // window's title when the style asks for it.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The document window most recently activated, or null.
    CWnd* MDIGetActive() const;
    // Makes the document window the active one and shows its menu (none: the frame's own);
    // a shown one takes the focus for its active view (or itself), as on every activation,
    // unless the focus is inside it already or this frame is disabled under a modal window.
    void MDIActivate(CWnd* child);
    // A document window is going: another one becomes active, or none.
    void OnChildGone(CWnd* child);
    // The active document window's routing first, then the frame's own (the bars and the
    // Window menu), then the application's.
    BOOL OnCmdMsg(UINT id) override;
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;
    // The active document window's accelerators, then the frame's own.
    BOOL PreTranslateMessage(MSG* message) override;

    // The document windows, oldest first.
    std::vector<CWnd*> GetChildFrames() const;
    // The area the document windows share: the client area without the shown tool bar
    // (top) and status bar (bottom). It follows the frame's size; the document windows keep
    // their places in it.
    RECT GetMDIClientArea() const { return GetClientAreaInsideBars(); }
    // Window menu: the document windows overlap, each one caption height further right and
    // down, all of one size that keeps the last inside the area.
    void MDICascade();
    // Window menu: the document windows share the area in rows of equal height, full width.
    void MDITile();
    // Window menu: the minimised document windows are lined up along the area's bottom. The
    // model has no minimised windows, so nothing moves.
    void MDIIconArrange();
    // The most document windows the Window menu lists.
    static constexpr int kWindowListLength = 9;

protected:
    void OnClose() override;

private:
    // The Window menu of the menu bar shown (the popup that holds the Window commands) lists
    // the document windows but `leaving`.
    void UpdateWindowList(HWND leaving = nullptr);
    // Window menu: the listed document window of this command becomes the active one (and
    // so takes the focus).
    void ActivateListedWindow(UINT id);

    HWND activeChild_ = nullptr;
};

// One document's window inside the main window.
class CMDIChildWnd : public CFrameWnd {
public:
    ~CMDIChildWnd() override;
    // Created as a child of the main frame (`parent`).
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible) override;
    // The caption after the document, then the main window's, which names the active one.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The main frame that holds this window, or null.
    CMDIFrameWnd* GetMDIFrame() const;
    // The main frame translates the document window's accelerators.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool gone_ = false;
};

// The frame, main window or document window that the window is (its program's object), or
// null.
CFrameWnd* FrameOf(HWND window);
CMDIFrameWnd* MainFrameOf(HWND window);
CMDIChildWnd* DocumentWindowOf(HWND window);
