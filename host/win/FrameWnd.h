#pragma once
// Frame windows of the framework's multiple-document model: CFrameWnd (a window with a menu
// resource, a caption that follows its document and a client area that the frame class
// fills), CMDIFrameWnd (the program's main window, parent of the document windows) and
// CMDIChildWnd (one document's window inside it).
//
// LoadFrame creates the window, runs OnCreate (a failure ends the creation and destroys the
// window) and then OnCreateClient with the creation context, where a frame makes its views.
// The model draws no menus: the frame only remembers which menu resource it carries.
//
// The frames' own commands: View Toolbar and View Status Bar (the bars' ids) show or hide
// the bar; the main window's Window menu arranges the document windows (Cascade, Tile,
// Arrange Icons). Closing the main window (WM_CLOSE, also Exit) first asks every modified
// document whether to save it: a cancelled answer keeps the program running; otherwise
// the documents close and the window goes. Closing a document window asks its document.

#include "host/win/Wnd.h"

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
    // Creates the frame as a top-level window (or a child of `parent`), with the menu
    // resource `resourceId`; FALSE when the window, OnCreate or OnCreateClient fails.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    UINT GetMenuId() const { return menuId_; }
    void SetMenuId(UINT menuId) { menuId_ = menuId; }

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
    // Whether the frame's bar of that id exists and is shown.
    bool IsBarVisible(UINT barId) const;

protected:
    // After the window exists: -1 ends the creation.
    virtual int OnCreate() { return 0; }
    // Makes the client area; FALSE ends the creation.
    virtual BOOL OnCreateClient(CCreateContext* context);
    // WM_SIZE of the frame.
    virtual void OnSize(UINT type, int cx, int cy);
    // WM_CLOSE: a document window asks its document (the save prompt, then it closes); the
    // main window asks every document, closes them and goes.
    virtual void OnClose();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands go through OnCmdMsg first.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DWORD frameStyle_ = 0;
    CDocument* document_ = nullptr;

private:
    UINT menuId_ = 0;
    CView* activeView_ = nullptr;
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
    void MDIActivate(CWnd* child);
    // The active document window's routing first, then the frame's own (the bars and the
    // Window menu), then the application's.
    BOOL OnCmdMsg(UINT id) override;

    // The document windows, oldest first.
    std::vector<CWnd*> GetChildFrames() const;
    // The area the document windows share: the client area without the shown tool bar
    // (top) and status bar (bottom).
    RECT GetMDIClientArea() const;
    // Window menu: the document windows overlap, each one caption height further right and
    // down, all of one size that keeps the last inside the area.
    void MDICascade();
    // Window menu: the document windows share the area in rows of equal height, full width.
    void MDITile();
    // Window menu: the minimised document windows are lined up along the area's bottom. The
    // model has no minimised windows, so nothing moves.
    void MDIIconArrange();

protected:
    void OnClose() override;

private:
    HWND activeChild_ = nullptr;
};

// One document's window inside the main window.
class CMDIChildWnd : public CFrameWnd {
public:
    // Created as a child of the main frame (`parent`).
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible) override;
    // The main frame that holds this window, or null.
    CMDIFrameWnd* GetMDIFrame() const;
};
