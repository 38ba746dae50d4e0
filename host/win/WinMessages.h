/*
 * Defines the numbers of window messages, the built-in controls' messages and notification codes,
 * and the structures some of these carry. Control messages lie below WM_USER and the dialog
 * manager's lie above it. Notifications reach the parent in the high word of WM_COMMAND's wParam,
 * as the EN_, CBN_, LBN_, BN_ and STN_ codes do, or through an NMHDR with WM_NOTIFY.
 */
#pragma once
// Window messages, the control messages of the built-in controls and the notification
// codes that the controls send to their parents.

#include "host/win/WinTypes.h"

// General window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
// WM_ACTIVATE's low word of wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
// WA_CLICKACTIVE, not WA_ACTIVE, tells that a mouse click brought the window to the front.
constexpr WORD WA_CLICKACTIVE = 2;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
// WM_GETTEXTLENGTH answers the length without the NUL, so a WM_GETTEXT buffer needs one more
// character.
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
// The key messages lie together from 0x0100: WM_KEYDOWN, WM_KEYUP and WM_CHAR, then WM_SYSKEYDOWN
// and WM_SYSKEYUP at 0x0104 and 0x0105, although they are listed out of order here.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// The WM_CTLCOLOR messages run from 0x0133 to 0x0138, one for each kind of control, and ask the
// parent for the brush to paint that control with.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// The client-area mouse messages start at WM_MOUSEMOVE; WM_RBUTTONUP, at 0x0205, is listed further
// down.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
// The mouse left the window (for another window or for a place that shows none).
constexpr UINT WM_MOUSELEAVE = 0x02A3;
// Each non-client press is its client-area message minus 0x160: WM_LBUTTONDOWN 0x0201 gives
// WM_NCLBUTTONDOWN 0x00A1, and likewise for the right button (0x0204 to 0x00A4) and the middle
// button (0x0207 to 0x00A7).
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
// Where a non-client press lies (the wParam of WM_NC*BUTTON*): on the window's border.
constexpr WPARAM HTBORDER = 18;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
// From WM_USER up to WM_APP, the numbers belong to each window class, so one number can mean
// different things to different classes, as DM_GETDEFID and DM_SETDEFID do for dialogs.
constexpr UINT WM_USER = 0x0400;
// From WM_APP up to just below the registered range, 0x8000 to 0xBFFF, the numbers are the
// program's own.
constexpr UINT WM_APP = 0x8000;
// Messages that RegisterWindowMessage hands out lie in this range.
constexpr UINT WM_REGISTERED_FIRST = 0xC000;
// The registered range holds 0x4000 messages, 0xC000 through 0xFFFF.
constexpr UINT WM_REGISTERED_LAST = 0xFFFF;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
// WM_SIZE carries one of these kinds in wParam, and the new client width and height in lParam's
// low and high words.
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Mouse message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
// The MK_ values are bits and combine: a left press with Ctrl held gives MK_LBUTTON | MK_CONTROL,
// which is 0x0009.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
// The Alt key held (the simulated user's keys only; a mouse message never carries it).
constexpr WPARAM MK_ALT = 0x0020;
// A key message's flags (HIWORD(lParam)): the Alt key was held (WM_SYSKEYDOWN).
constexpr WORD KF_ALTDOWN = 0x2000;

// Scroll requests (low word of WM_HSCROLL / WM_VSCROLL).
constexpr WORD SB_LINEUP = 0;
// Some requests share a number, with the vertical name used for WM_VSCROLL and the horizontal one
// for WM_HSCROLL: SB_LINEUP and SB_LINELEFT are both 0.
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
// Only with SB_THUMBPOSITION and SB_THUMBTRACK does the high word of wParam carry the thumb's
// position.
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

// Dialog manager.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// When the dialog has a default button, DM_GETDEFID answers DC_HASDEFID in the high word and that
// button's id in the low word.
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// DLGC_WANTMESSAGE is the same bit as DLGC_WANTALLKEYS, so a control answering either one asks for
// the same keys.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
// These two tell the dialog manager which push button is the default, so the default look can move
// as the focus moves between buttons.
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Edit control.
constexpr UINT EM_GETSEL = 0x00B0;
// EM_SETSEL takes the start in wParam and the end in lParam; 0 and -1 select the whole text.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// Another name for EM_LIMITTEXT: both are 0x00C5.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
// EN_UPDATE comes before the changed text is shown, and EN_CHANGE comes after.
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;

// Combo box.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
// CB_ERR and CB_ERRSPACE are negative, so an answer must be checked as a signed value before it is
// used as an index.
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
// These two tell whether a pick made in the dropped list was taken or dropped when the list
// closed.
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;

// List box.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_OKAY = 0;
// As with the combo box, the error answers are negative and must be checked before use as an
// index.
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// Button.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
// BM_GETCHECK answers one of the three check values; BST_PUSHED and BST_FOCUS are bits that
// BM_GETSTATE adds to that value.
constexpr LRESULT BST_UNCHECKED = 0;
constexpr LRESULT BST_CHECKED = 1;
constexpr LRESULT BST_INDETERMINATE = 2;
constexpr LRESULT BST_PUSHED = 4;
constexpr LRESULT BST_FOCUS = 8;
// BN_CLICKED and STN_CLICKED are both 0, as is the high word of a menu's WM_COMMAND, so only the
// control's handle in lParam tells these apart.
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD BN_SETFOCUS = 6;
constexpr WORD BN_KILLFOCUS = 7;

// Static.
constexpr WORD STN_CLICKED = 0;
constexpr WORD STN_DBLCLK = 1;

// WM_NOTIFY: every notification starts with this header.
struct NMHDR {
    // The sender's handle and id let a parent with many controls route one WM_NOTIFY to the right
    // handler.
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
// The NM_ codes are small negative numbers held as UINT: NM_CLICK is -2, which is 0xFFFFFFFE with
// a 32-bit UINT.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// What WM_CREATE's lParam points to.
struct CREATESTRUCT {
    // Holds the last argument given when the window was created.
    void* lpCreateParams = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    // The size and position come in the order cy, cx, y, x, the reverse of the usual x, y, cx, cy.
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// Reserved by the model: the simulated user picks item wParam of a combo box or list box
// (UserInput). Programs must not use this number.
constexpr UINT WM_HOST_USERPICK = 0x7FF0;
