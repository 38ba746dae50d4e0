/*
 * Frame windows of a document-view application. LoadFrame makes the window with its menu,
 * accelerators and icon from one resource id. Control bars are laid along the top and bottom
 * edges, and the pane fills what remains. Commands and their menu-item updates go from the active
 * view to the document, the frame and the application. CMDIFrameWnd holds document windows inside
 * it: it tracks the active child, shows that child's menu, keeps a numbered Window-menu list of
 * children and arranges them. CMDIChildWnd tells its MDI frame, once, through gone_, when it goes,
 * so the frame can choose a new active child and rebuild the list.
 */
#include "host/win/FrameWnd.h"

#include "host/win/Application.h"
#include "host/win/ControlBars.h"
#include "host/win/Document.h"
#include "host/win/StringResource.h"
#include "host/win/View.h"
#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

CFrameWnd::~CFrameWnd()
{
    // The window outlives this part of the object: it must not keep showing the menu.
    if (m_hWnd && ::GetMenu(m_hWnd) == menu_.GetSafeHmenu())
        ::SetMenu(m_hWnd, nullptr);
}

#include <algorithm>
#include <utility>

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The one id names the menu, the accelerator table and the icon loaded below.
    menuId_ = resourceId;
    menu_.LoadMenu(resourceId);
    accelerators_.Load(resourceId);
    frameStyle_ = style;
    // The document from the creation context is kept so GetActiveDocument has one before any view
    // is active.
    document_ = context ? context->m_pCurrentDoc : nullptr;
    // FWS_ADDTOTITLE is a frame flag, kept in frameStyle_ for OnUpdateFrameTitle and not passed to
    // the window. WS_CLIPCHILDREN keeps the frame's painting off its bars and pane.
    const DWORD windowStyle = (style & ~FWS_ADDTOTITLE) | WS_CLIPCHILDREN;
    // A fixed starting size of 640 by 480; bars and pane are laid out again on each WM_SIZE.
    const RECT rect{0, 0, 640, 480};
    if (!Create(nullptr, "", windowStyle, rect, parent, 0))
        return FALSE;
    // A child frame gets no menu bar here. A top-level frame shows its menu only when one was
    // loaded.
    if (!(windowStyle & WS_CHILD) && menu_.GetSafeHmenu())
        ::SetMenu(m_hWnd, menu_.GetSafeHmenu());
    CWinApp* app = AfxGetApp();
    // The icon resource shares the id. When none loads, the icon slots keep what they had.
    if (HICON icon = ::LoadIcon(app ? app->m_hInstance : nullptr, MAKEINTRESOURCE(static_cast<WORD>(resourceId)))) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // A failed OnCreate (-1) or OnCreateClient destroys the half-made window, and the caller gets
    // FALSE.
    if (OnCreate() == -1 || !OnCreateClient(context)) {
        DestroyWindow();
        return FALSE;
    }
    // The status bar starts with the idle prompt ("Ready") once the message loop runs.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

// The base frame makes no client window and always succeeds.
BOOL CFrameWnd::OnCreateClient(CCreateContext*)
{
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    // The active view's document comes first. The document from the creation context is the
    // fallback, and the result is null when neither exists.
    if (activeView_ && activeView_->GetDocument())
        return activeView_->GetDocument();
    return document_;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // Both the caller and the frame style must ask for the document title; otherwise the caption
    // is left as it is.
    if (!addToTitle || !(frameStyle_ & FWS_ADDTOTITLE))
        return;
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle().c_str());
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    // A copy of the view list is walked, so a view that adds or removes views during its initial
    // update does not disturb the loop.
    if (document)
        for (CView* view : std::vector<CView*>(document->GetViews()))
            view->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (makeVisible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

// Walks the children in z-order. Each visible control bar takes a strip of its current height from
// the bottom when it has CBRS_ALIGN_BOTTOM, else from the top. For example, a client area 480 high
// with a toolbar 28 high and a status bar 20 high leaves top 28 and bottom 460. The rest is
// returned, and each strip is appended to places when given.
RECT CFrameWnd::PlaceBars(std::vector<BarPlace>* places) const
{
    RECT area{};
    GetClientRect(&area);
    // With no window there is nothing to walk, and the area is returned as GetClientRect left it.
    if (!m_hWnd)
        return area;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(child));
        if (!bar || !::IsWindowVisible(child))
            continue;
        RECT rect{};
        ::GetWindowRect(child, &rect);
        // A bar taller than the space left gets only that space, so the area never turns inside
        // out.
        const LONG height = std::min(rect.bottom - rect.top, area.bottom - area.top);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            rect = RECT{area.left, area.bottom - height, area.right, area.bottom};
            area.bottom -= height;
        } else {
            rect = RECT{area.left, area.top, area.right, area.top + height};
            area.top += height;
        }
        if (places)
            places->push_back(BarPlace{child, rect});
    }
    return area;
}

// The same walk without moving anything, for callers that only need the free area.
RECT CFrameWnd::GetClientAreaInsideBars() const { return PlaceBars(nullptr); }

void CFrameWnd::RecalcLayout(BOOL)
{
    std::vector<BarPlace> places;
    const RECT area = PlaceBars(&places);
    for (const BarPlace& place : places)
        ::MoveWindow(place.bar, place.rect.left, place.rect.top, place.rect.right - place.rect.left,
                     place.rect.bottom - place.rect.top, TRUE);
    // The pane with id AFX_IDW_PANE_FIRST, when there is one, fills what the bars leave.
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        ::MoveWindow(pane, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SIZE:
        // The new size is in the low and high words of lParam; OnSize ignores it and measures
        // again.
        OnSize(static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
        return 0;
    case WM_INITMENUPOPUP:
        // Each popup is refreshed just before it opens, so its items show the state at that
        // moment.
        UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_IDLEUPDATECMDUI:
        UpdateControlBars();
        return 0;
    case WM_SETICON: {
        // The frame keeps its icons itself, one slot each for big and small, and returns the old
        // handle as the answer.
        HICON& slot = wParam == ICON_BIG ? bigIcon_ : smallIcon_;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        // The desktop shows the new icon.
        Windows().Invalidate(m_hWnd);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? bigIcon_ : smallIcon_);
    case WM_SETMESSAGESTRING: {
        const UINT id = static_cast<UINT>(wParam);
        // Id 0 stands for the idle prompt.
        const std::string text = GetMessageString(id == 0 ? AFX_IDS_IDLEMESSAGE : id);
        SetMessageText(text.c_str());
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Order: active view, then the active document, then the frame's own bar toggles. FALSE lets
// OnCommand pass the command to CWnd.
BOOL CFrameWnd::OnCmdMsg(UINT id)
{
    if (activeView_ && activeView_->OnCmdMsg(id))
        return TRUE;
    if (CDocument* document = GetActiveDocument(); document && document->OnCmdMsg(id))
        return TRUE;
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR)
        return OnBarCheck(id);
    return FALSE;
}

// Same order as OnCmdMsg, plus the frame's bar toggles. The application is asked last, and only by
// a frame that is not a child window.
BOOL CFrameWnd::OnCmdUpdate(CCmdUI* cmdUI)
{
    if (activeView_ && activeView_->OnCmdUpdate(cmdUI))
        return TRUE;
    CDocument* document = GetActiveDocument();
    if (document && document->OnCmdUpdate(cmdUI))
        return TRUE;
    if (OnFrameCommandUpdate(cmdUI))
        return TRUE;
    return !(GetStyle() & WS_CHILD) && AfxGetApp() && AfxGetApp()->OnCmdUpdate(cmdUI);
}

void CFrameWnd::UpdateMenuItems(HMENU popup)
{
    if (!popup)
        return;
    bool changed = false;
    // Separators and submenus carry no command and are skipped. Each other item gets a CCmdUI
    // naming its id, popup and position.
    for (std::size_t i = 0; i < popup->items.size(); ++i) {
        if (popup->items[i].separator || popup->items[i].IsPopup())
            continue;
        CCmdUI cmdUI(popup->items[i].id, popup, static_cast<UINT>(i));
        if (!OnCmdUpdate(&cmdUI))
            continue;
        // The owner may have changed the menu itself; only an item still there is set.
        if (i >= popup->items.size())
            break;
        MenuItem& item = popup->items[i];
        // Enabled, Checked and Text are optional: a handler that sets nothing leaves that part of
        // the item alone, and only a real change marks the menu for redraw.
        if (cmdUI.Enabled() && item.enabled != *cmdUI.Enabled()) {
            item.enabled = *cmdUI.Enabled();
            changed = true;
        }
        if (cmdUI.Checked() && item.checked != *cmdUI.Checked()) {
            item.checked = *cmdUI.Checked();
            changed = true;
        }
        if (cmdUI.Text() && item.text != *cmdUI.Text()) {
            item.text = *cmdUI.Text();
            changed = true;
        }
    }
    // The menu bar is redrawn once, on the nearest window up the parent chain that has a menu.
    if (changed)
        for (HWND window = m_hWnd; window; window = ::GetParent(window))
            if (::GetMenu(window)) {
                ::DrawMenuBar(window);
                break;
            }
}

// Runs on WM_IDLEUPDATECMDUI. Toolbars update their buttons against this frame, and status bars
// their indicators. Child frames go through their own bars in turn.
void CFrameWnd::UpdateControlBars()
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* toolBar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child)))
            toolBar->UpdateButtons(*this);
        else if (auto* statusBar = dynamic_cast<CStatusBar*>(CWnd::FromHandle(child)))
            statusBar->UpdateIndicators();
        else if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(child)))
            frame->UpdateControlBars();
    }
}

std::string CFrameWnd::GetMessageString(UINT id)
{
    std::string text = LoadStringResource(id);
    // The resource text before the first line break is the prompt. With no break, find gives npos
    // and the whole text is kept: "Open a file\nOpen" gives "Open a file".
    return text.substr(0, text.find('\n'));
}

void CFrameWnd::SetMessageText(const char* text)
{
    // The text goes to pane 0 of the bar with id AFX_IDW_STATUS_BAR; with no such status bar it is
    // dropped.
    if (auto* statusBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        statusBar->SetPaneText(0, text);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    // Only key-down messages can be accelerators; anything else is left untranslated.
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    // A frame that a modal window has disabled takes no commands from the keyboard.
    if (!IsWindowEnabled())
        return FALSE;
    return ::TranslateAccelerator(m_hWnd, accelerators_.Get(), message) ? TRUE : FALSE;
}

CWnd* CFrameWnd::GetControlBar(UINT id) const
{
    // Returns the first child with the id that is also a control bar; a child with the same id but
    // of another type is passed over.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgCtrlID(child) == static_cast<int>(id))
            if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(child)))
                return bar;
    return nullptr;
}

BOOL CFrameWnd::OnFrameCommandUpdate(CCmdUI* cmdUI)
{
    // Only the toolbar and status-bar toggles are handled here. The bar has the command's id, and
    // the item is checked while the bar is visible.
    if (cmdUI->m_nID != ID_VIEW_TOOLBAR && cmdUI->m_nID != ID_VIEW_STATUS_BAR)
        return FALSE;
    CWnd* bar = GetControlBar(cmdUI->m_nID);
    if (!bar)
        return FALSE;
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
    return TRUE;
}

BOOL CFrameWnd::OnBarCheck(UINT barId)
{
    // The bar is found by its id, shown or hidden in turn, and the layout is redone so the pane
    // grows or shrinks to match.
    CWnd* bar = GetDlgItem(static_cast<int>(barId));
    if (!bar)
        return FALSE;
    bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // Closing the main window first asks to save every modified document; a refusal cancels the
    // close.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    // Any other frame closes with its document, once the document agrees to save. A frame without
    // a document is simply destroyed.
    CDocument* document = GetActiveDocument();
    if (!document) {
        DestroyWindow();
        return;
    }
    if (document->SaveModified())
        document->OnCloseDocument(); // destroys this frame
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command id is the low word of wParam; unrouted commands go to CWnd.
    if (OnCmdMsg(LOWORD(wParam)))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // The MDI caption is set at once, with the application name even when there is no document.
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CMDIFrameWnd::OnClose()
{
    CFrameWnd::OnClose();
}

// Only visible MDI children count, in z-order. Cascade, tile and the Window list all use this
// order.
std::vector<CWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CWnd*> frames;
    if (!m_hWnd)
        return frames;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)); frame && frame->IsWindowVisible())
            frames.push_back(frame);
    return frames;
}

void CMDIFrameWnd::MDICascade()
{
    const std::vector<CWnd*> frames = GetChildFrames();
    if (frames.empty())
        return;
    const RECT area = GetMDIClientArea();
    // Each child sits one caption height lower and further right than the one before. Width and
    // height shrink by that step for each extra child, never below one step. Example: 3 children,
    // step 20, area 600 by 400 give 560 by 360 each, at offsets 0, 20 and 40.
    const int step = std::max(1, GetSystemMetrics(SM_CYCAPTION));
    const int count = static_cast<int>(frames.size());
    const int width = std::max(step, (area.right - area.left) - (count - 1) * step);
    const int height = std::max(step, (area.bottom - area.top) - (count - 1) * step);
    for (int i = 0; i < count; ++i)
        frames[static_cast<std::size_t>(i)]->MoveWindow(area.left + i * step, area.top + i * step, width, height);
}

void CMDIFrameWnd::MDITile()
{
    const std::vector<CWnd*> frames = GetChildFrames();
    if (frames.empty())
        return;
    const RECT area = GetMDIClientArea();
    const int count = static_cast<int>(frames.size());
    const int total = area.bottom - area.top;
    for (int i = 0; i < count; ++i) {
        // Each edge is worked out from i/count of the full height, so rounding spreads out and the
        // rows meet with no gap. A height of 100 for 3 children gives edges 0, 33, 66 and 100.
        const int top = area.top + total * i / count;
        const int bottom = area.top + total * (i + 1) / count;
        frames[static_cast<std::size_t>(i)]->MoveWindow(area.left, top, area.right - area.left, bottom - top);
    }
}

void CMDIFrameWnd::MDIIconArrange()
{
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The caption is the application name. When both the caller and the style ask, " - " and the
    // active child's document title are added.
    std::string title = AfxGetApp() ? AfxGetApp()->m_pszAppName : std::string();
    if (addToTitle && (frameStyle_ & FWS_ADDTOTITLE)) {
        if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()))
            if (CDocument* document = child->GetActiveDocument())
                title += " - " + document->GetTitle();
    }
    SetWindowText(title.c_str());
    // The document windows' captions and the active one are what the Window menu lists.
    UpdateWindowList();
}

namespace {
bool IsWindowListItem(const MenuItem& item)
{
    // Numbered window entries use ids from AFX_IDM_FIRST_MDICHILD up to, not including, that id
    // plus kWindowListLength.
    return !item.separator && !item.IsPopup() && item.id >= AFX_IDM_FIRST_MDICHILD &&
           item.id < AFX_IDM_FIRST_MDICHILD + CMDIFrameWnd::kWindowListLength;
}

// The popup of the menu (or of its popups) that holds a Window command, or null.
HMENU WindowPopupOf(HMENU menu)
{
    // Depth first: a popup is returned when any of its direct items is a Window command. Otherwise
    // its own submenus are searched.
    if (!menu)
        return nullptr;
    for (MenuItem& item : menu->items) {
        if (!item.IsPopup())
            continue;
        for (const MenuItem& inner : item.popup->items)
            if (!inner.separator && !inner.IsPopup() && inner.id >= AFX_IDM_WINDOW_FIRST && inner.id <= AFX_IDM_WINDOW_LAST)
                return item.popup.get();
        if (HMENU deeper = WindowPopupOf(item.popup.get()))
            return deeper;
    }
    return nullptr;
}
} // namespace

void CMDIFrameWnd::UpdateWindowList(HWND leaving)
{
    // Only the menu now on the frame is changed; with no Window popup there is nothing to list.
    HMENU popup = m_hWnd ? WindowPopupOf(::GetMenu(m_hWnd)) : nullptr;
    if (!popup)
        return;
    struct Entry {
        std::string text;
        bool checked;
    };
    std::vector<Entry> wanted;
    for (CWnd* frame : GetChildFrames()) {
        const WindowState* state = Windows().Find(frame->m_hWnd);
        // The window named by leaving, and windows already being destroyed, are left out, so a
        // closing child drops from the list before it is gone.
        if (frame->m_hWnd == leaving || !state || state->destroying)
            continue;
        // At most kWindowListLength entries; further children are not listed.
        if (static_cast<int>(wanted.size()) == kWindowListLength)
            break;
        // Entries read "&1 Report", "&2 Notes" and so on, the digit serving as access key; the
        // active child's entry is checked.
        std::string text = "&";
        text += std::to_string(wanted.size() + 1);
        text += ' ';
        text += frame->GetWindowText();
        wanted.push_back({std::move(text), frame->m_hWnd == activeChild_});
    }
    std::vector<MenuItem>& items = popup->items;
    // The list as it stands: the separator before its first item, then its items.
    auto first = std::find_if(items.begin(), items.end(), IsWindowListItem);
    std::vector<Entry> shown;
    for (auto it = first; it != items.end(); ++it)
        if (IsWindowListItem(*it))
            shown.push_back({it->text, it->checked});
    // When texts and check marks already match, the menu is left untouched and not redrawn.
    const bool same = shown.size() == wanted.size() &&
                      std::equal(shown.begin(), shown.end(), wanted.begin(), [](const Entry& a, const Entry& b) {
                          return a.text == b.text && a.checked == b.checked;
                      });
    if (same)
        return;
    // The separator just before the first entry goes with the list, so none is left dangling.
    if (first != items.end() && first != items.begin() && std::prev(first)->separator)
        --first;
    // From there to the end, separators and list entries are removed and any other item stays.
    items.erase(std::remove_if(first, items.end(), [](const MenuItem& item) { return item.separator || IsWindowListItem(item); }),
                items.end());
    // The list is rebuilt at the end of the popup, behind a new separator that is added only when
    // there is an entry.
    if (!wanted.empty()) {
        MenuItem separator;
        separator.separator = true;
        items.push_back(std::move(separator));
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        MenuItem item;
        item.text = wanted[i].text;
        // Ids are given again from AFX_IDM_FIRST_MDICHILD in list order.
        item.id = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        item.checked = wanted[i].checked;
        items.push_back(std::move(item));
    }
    ::DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::ActivateListedWindow(UINT id)
{
    // The id minus the first list id is a position among the visible children; a position past
    // them does nothing.
    const std::size_t index = id - AFX_IDM_FIRST_MDICHILD;
    const std::vector<CWnd*> frames = GetChildFrames();
    if (index >= frames.size())
        return;
    auto* frame = dynamic_cast<CFrameWnd*>(frames[index]);
    if (!frame)
        return;
    MDIActivate(frame);
}

CWnd* CMDIFrameWnd::MDIGetActive() const
{
    // A stored handle whose window no longer exists counts as no active child.
    return activeChild_ && ::IsWindow(activeChild_) ? CWnd::FromHandle(activeChild_) : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id)
{
    // The active child frame sees every command first. Then come the window commands, the list
    // entries, this frame's own routing and, last, the application.
    if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()); child && child->OnCmdMsg(id))
        return TRUE;
    switch (id) {
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile();
        return TRUE;
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    default:
        if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kWindowListLength) {
            ActivateListedWindow(id);
            return TRUE;
        }
        if (CFrameWnd::OnCmdMsg(id))
            return TRUE;
        return AfxGetApp() && AfxGetApp()->OnCmdMsg(id);
    }
}

BOOL CMDIFrameWnd::OnCmdUpdate(CCmdUI* cmdUI)
{
    if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()); child && child->OnCmdUpdate(cmdUI))
        return TRUE;
    return CFrameWnd::OnCmdUpdate(cmdUI);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) || !IsWindowEnabled())
        return FALSE;
    // The active child's accelerators are tried first, aimed at this frame's window, so their
    // commands arrive through its OnCommand; then the frame's own table.
    if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()))
        if (::TranslateAccelerator(m_hWnd, child->GetAccelerators(), message))
            return TRUE;
    return CFrameWnd::PreTranslateMessage(message);
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    // Null activates no child, and the frame's own menu comes back.
    activeChild_ = child ? child->m_hWnd : nullptr;
    // A child with a menu of its own shows it on the frame's bar instead. SetMenu runs only when
    // the menu changes.
    HMENU shown = GetFrameMenu();
    if (auto* frame = dynamic_cast<CFrameWnd*>(child); frame && frame->GetFrameMenu())
        shown = frame->GetFrameMenu();
    if (m_hWnd && ::GetMenu(m_hWnd) != shown)
        ::SetMenu(m_hWnd, shown);
    OnUpdateFrameTitle(TRUE);
    // The keys go to the window activated: its active view, or the window itself (unless
    // they are there already, or a modal window over this one has them).
    auto* frame = dynamic_cast<CFrameWnd*>(child);
    if (!frame || !frame->m_hWnd || !::IsWindowVisible(frame->m_hWnd) || !IsWindowEnabled())
        return;
    HWND focus = ::GetFocus();
    // Focus already on the frame or inside it is left where it is.
    if (!focus || (focus != frame->m_hWnd && !::IsChild(frame->m_hWnd, focus))) {
        CView* view = frame->GetActiveView();
        ::SetFocus(view && view->m_hWnd ? view->m_hWnd : frame->m_hWnd);
    }
}

// When an inactive child goes, only the list changes. When the active one goes, the last other
// visible child in z-order that is not being destroyed becomes active, or none does. The list is
// then rebuilt without the leaving window.
void CMDIFrameWnd::OnChildGone(CWnd* child)
{
    if (!child)
        return;
    if (child->m_hWnd != activeChild_) {
        UpdateWindowList(child->m_hWnd);
        return;
    }
    CWnd* next = nullptr;
    for (HWND window = ::GetWindow(m_hWnd, GW_CHILD); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        WindowState* state = Windows().Find(window);
        if (window != child->m_hWnd && state && !state->destroying && ::IsWindowVisible(window))
            if (auto* other = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(window)))
                next = other;
    }
    MDIActivate(next);
    UpdateWindowList(child->m_hWnd);
}

CMDIChildWnd::~CMDIChildWnd()
{
    // With gone_, the frame hears once: from WM_DESTROY when the window goes first, or here when
    // the object goes while its window still exists.
    if (m_hWnd && !gone_)
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->OnChildGone(this);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && !gone_) {
        gone_ = true;
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->OnChildGone(this);
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // A document window is always a child window, never a popup, whatever style is passed.
    return CFrameWnd::LoadFrame(resourceId, (style & ~WS_POPUP) | WS_CHILD, parent, context);
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    CFrameWnd::InitialUpdateFrame(document, makeVisible);
    // Showing a new document window also makes it the MDI frame's active child.
    if (makeVisible)
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The child's own caption is set first; then the MDI frame's caption and Window list follow.
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Null when the parent is not an MDI frame; callers then skip the frame.
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

// Each finder returns null when the window's object is missing or of another class.
CFrameWnd* FrameOf(HWND window) { return dynamic_cast<CFrameWnd*>(Windows().ObjectOf(window)); }

CMDIFrameWnd* MainFrameOf(HWND window) { return dynamic_cast<CMDIFrameWnd*>(Windows().ObjectOf(window)); }

CMDIChildWnd* DocumentWindowOf(HWND window) { return dynamic_cast<CMDIChildWnd*>(Windows().ObjectOf(window)); }
