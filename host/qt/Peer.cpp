#include "host/qt/Peer.h"

#include "host/qt/DocumentWindowPeer.h"
#include "host/qt/GridWidget.h"
#include "host/qt/MenuBarPeer.h"
#include "host/qt/Picture.h"
#include "host/qt/RichEditPeer.h"
#include "host/qt/ScrollBarPeer.h"
#include "host/qt/StatusBarPeer.h"
#include "host/qt/TabStrip.h"
#include "host/qt/Text.h"
#include "host/qt/ToolBarPeer.h"
#include "host/qt/ToolTipPeer.h"
#include "host/qt/WindowPlacement.h"
#include "host/win/ControlBars.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/TabControl.h"
#include "host/win/TreeCtrl.h"
#include "host/win/UserInput.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <vector>

namespace {
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

bool IsClass(HWND window, const char* name)
{
    char found[256];
    return GetClassName(window, found, static_cast<int>(sizeof found)) > 0 && CompareClass(found, name);
}

QString TextOf(HWND window) { return FromAnsi(WindowTextOf(window)); }

// An item text got with a message that copies into a buffer after asking for its length.
QString ItemText(HWND window, UINT lengthMessage, UINT textMessage, int index)
{
    const LRESULT length = SendMessage(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(window, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(length));
    return FromAnsi(buffer);
}

UINT ColourMessage(PeerKind kind)
{
    switch (kind) {
    case PeerKind::Edit:
    case PeerKind::MultiEdit:
    case PeerKind::ComboBox: return WM_CTLCOLOREDIT;
    case PeerKind::ListBox: return WM_CTLCOLORLISTBOX;
    case PeerKind::PushButton: return WM_CTLCOLORBTN;
    case PeerKind::Static:
    case PeerKind::CheckBox:
    case PeerKind::RadioButton:
    case PeerKind::GroupBox: return WM_CTLCOLORSTATIC;
    default: return 0;
    }
}

void FillTree(QTreeWidget& view, HWND tree)
{
    view.clear();
    QTreeWidgetItem* selected = nullptr;
    // Walks the model's items depth first, each with the Qt item of its parent.
    struct Step {
        HTREEITEM item;
        QTreeWidgetItem* parent;
    };
    std::vector<Step> pending;
    auto children = [&](HTREEITEM first, QTreeWidgetItem* parent) {
        std::vector<Step> row;
        for (HTREEITEM at = first; at;
             at = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(at))))
            row.push_back({at, parent});
        pending.insert(pending.end(), row.rbegin(), row.rend());
    };
    children(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), nullptr);
    const auto caret = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // The pictures beside the items come from the tree's image list, each converted once.
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    std::vector<QIcon> icons;
    if (images) {
        view.setIconSize(QSize(images->cx, images->cy));
        for (HICON icon : images->icons)
            icons.emplace_back(PixmapOfIcon(icon));
    }
    char text[512];
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        TVITEM item;
        item.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
        item.hItem = step.item;
        item.pszText = text;
        item.cchTextMax = static_cast<int>(sizeof text);
        text[0] = '\0';
        SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        auto* node = step.parent ? new QTreeWidgetItem(step.parent) : new QTreeWidgetItem(&view);
        node->setText(0, FromAnsi(text));
        if (item.iImage >= 0 && static_cast<std::size_t>(item.iImage) < icons.size())
            node->setIcon(0, icons[static_cast<std::size_t>(item.iImage)]);
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(step.item)));
        if (item.state & TVIS_BOLD) {
            QFont bold = view.font();
            bold.setBold(true);
            node->setFont(0, bold);
        }
        node->setExpanded(true);
        if (step.item == caret)
            selected = node;
        children(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(step.item))),
                 node);
    }
    if (selected)
        view.setCurrentItem(selected);
}

// Whether a shown sibling lies below the widget, under part of it (a group box, which never
// paints its inside, does not count).
bool LiesOverASibling(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (!parent)
        return false;
    // The parent's children are in stacking order, the lowest first.
    for (const QObject* child : parent->children()) {
        if (child == &widget)
            break;
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling && !sibling->isWindow() && !sibling->isHidden() && !qobject_cast<const QGroupBox*>(sibling) &&
            sibling->geometry().intersects(widget.geometry()))
            return true;
    }
    return false;
}
} // namespace

COLORREF ToColorRef(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

QColor FromColorRef(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

PeerKind Peer::KindOf(HWND window)
{
    if (!IsWindow(window))
        return PeerKind::Window;
    const DWORD style = StyleOf(window);
    if (IsClass(window, "Static"))
        return (style & SS_TYPEMASK) == SS_BITMAP || (style & SS_TYPEMASK) == SS_ICON ? PeerKind::Picture
                                                                                       : PeerKind::Static;
    if (IsClass(window, "Button")) {
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return PeerKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return PeerKind::RadioButton;
        case BS_GROUPBOX: return PeerKind::GroupBox;
        default: return PeerKind::PushButton;
        }
    }
    if (IsClass(window, "Edit") || IsClass(window, "RichEdit20A"))
        return (style & ES_MULTILINE) ? PeerKind::MultiEdit : PeerKind::Edit;
    if (IsClass(window, "ComboBox"))
        return PeerKind::ComboBox;
    if (IsClass(window, "ListBox"))
        return PeerKind::ListBox;
    if (IsClass(window, "SysTreeView32"))
        return PeerKind::Tree;
    if (IsClass(window, "MSFlexGrid"))
        return PeerKind::Grid;
    if (IsClass(window, "SysTabControl32"))
        return PeerKind::Tabs;
    if (ToolBarOf(window))
        return PeerKind::ToolBar;
    if (StatusBarOf(window))
        return PeerKind::StatusBar;
    return PeerKind::Window;
}

Peer::Peer(HWND window, QWidget* parent) : window_(window), kind_(KindOf(window))
{
    const DWORD style = StyleOf(window);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE));
    topLevel_ = IsWindow(window) && !(style & WS_CHILD);
    QWidget* made = nullptr;
    switch (kind_) {
    case PeerKind::Static: {
        auto* label = new QLabel(parent);
        const DWORD align = style & SS_TYPEMASK;
        label->setAlignment((align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                            ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
        label->setWordWrap(align == SS_LEFT || align == SS_CENTER || align == SS_RIGHT);
        made = label;
        break;
    }
    case PeerKind::PushButton: made = new QPushButton(parent); break;
    case PeerKind::CheckBox: made = new QCheckBox(parent); break;
    case PeerKind::RadioButton: made = new QRadioButton(parent); break;
    case PeerKind::GroupBox:
        made = new QGroupBox(parent);
        made->lower(); // a frame around its siblings, never over them
        break;
    case PeerKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true); // typing goes to the model, which sets the text
        edit->setFrame((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE));
        if (style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        edit->setAlignment((style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
        made = edit;
        break;
    }
    case PeerKind::MultiEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(true);
        made = edit;
        break;
    }
    case PeerKind::ComboBox: made = new QComboBox(parent); break;
    case PeerKind::ListBox: made = new QListWidget(parent); break;
    case PeerKind::Tree: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setUniformRowHeights(true);
        made = tree;
        break;
    }
    case PeerKind::Grid: made = new GridWidget(window, parent); break;
    case PeerKind::Tabs: made = new TabStripWidget(parent); break;
    case PeerKind::Picture: made = new PictureWidget(window, parent); break;
    case PeerKind::ToolBar: made = new ToolBarPeer(window, parent); break;
    case PeerKind::StatusBar: made = new StatusBarPeer(window, parent); break;
    case PeerKind::Window: made = new QWidget(parent); break;
    }
    toolTip_ = topLevel_ && IsToolTip(window);
    if (topLevel_) {
        made->setWindowFlags(parent ? Qt::Dialog : Qt::Window);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    made->setFocusPolicy(Qt::StrongFocus);
    // Every move of the mouse over a window reaches the model (PeerInput.h), not only drags.
    made->setMouseTracking(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(made))
        area->viewport()->setMouseTracking(true);
    if (toolTip_)
        MakeToolTip(*made);
    widget_ = made;
    if (topLevel_ && IsTopLevelFrame(window))
        client_ = MakeFrameClient(window, *made);
    else if (parent && IsDocumentWindow(window))
        subWindow_ = AdoptDocumentWindow(window, *made, *parent);
    if (kind_ == PeerKind::MultiEdit)
        FollowRichEditFormat(window, *made);
    AttachScrollBar(window, *made);
    if (topLevel_ && !toolTip_)
        placement_ = new WindowPlacement(window, *made);
    FollowGeometry();
    FollowEnabled();
    FollowText();
}

Peer::~Peer()
{
    if (widget_) {
        widget_->hide();
        delete widget_.data();
    }
}

void Peer::FollowGeometry()
{
    if (!IsWindow(window_) || !widget_)
        return;
    const RECT rect = WindowPlaceOf(window_);
    if (client_) {
        PlaceFrame(*widget_, *client_, rect);
        if (placement_)
            placement_->Placed();
        return;
    }
    if (subWindow_) {
        PlaceDocumentWindow(window_, *subWindow_);
        return;
    }
    if (toolTip_) {
        FollowToolTip(window_, *widget_);
        return;
    }
    int height = rect.bottom - rect.top;
    if (kind_ == PeerKind::ComboBox) // the model's height includes the drop list
        height = std::min(height, widget_->sizeHint().height());
    const QRect place(rect.left, rect.top, std::max<int>(0, rect.right - rect.left), std::max(0, height));
    if (placement_)
        placement_->Place(place);
    else
        widget_->setGeometry(place);
}

void Peer::FollowVisibility()
{
    if (!IsWindow(window_) || !widget_)
        return;
    const bool visible = (StyleOf(window_) & WS_VISIBLE) != 0;
    if (subWindow_) {
        widget_->show();
        subWindow_->setVisible(visible);
        PlaceDocumentWindow(window_, *subWindow_);
    } else {
        widget_->setVisible(visible);
    }
}

void Peer::FollowEnabled()
{
    if (IsWindow(window_) && widget_)
        widget_->setEnabled(!(StyleOf(window_) & WS_DISABLED));
}

void Peer::FollowFont()
{
    if (HFONT font = WindowFontOf(window_); font && widget_)
        widget_->setFont(FontFor(FontDescription(font)));
}

void Peer::FollowText()
{
    if (!widget_)
        return;
    const QString text = TextOf(window_);
    if (topLevel_ || subWindow_)
        widget_->setWindowTitle(text);
    if (toolTip_)
        FollowToolTip(window_, *widget_);
    switch (kind_) {
    case PeerKind::Static: {
        auto* label = static_cast<QLabel*>(widget_.data());
        label->setText((StyleOf(window_) & SS_NOPREFIX) ? text : WithoutMnemonics(text));
        break;
    }
    case PeerKind::PushButton:
    case PeerKind::CheckBox:
    case PeerKind::RadioButton: static_cast<QAbstractButton*>(widget_.data())->setText(text); break;
    case PeerKind::GroupBox: static_cast<QGroupBox*>(widget_.data())->setTitle(WithoutMnemonics(text)); break;
    case PeerKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case PeerKind::MultiEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(widget_.data());
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (edit->toPlainText() != shown)
            edit->setPlainText(shown);
        break;
    }
    case PeerKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget_.data());
        if (combo->isEditable() && combo->currentText() != text)
            combo->setEditText(text);
        break;
    }
    default: break;
    }
}

void Peer::FollowMenu()
{
    if (widget_ && client_)
        FollowFrameMenu(*widget_, *client_);
    if (placement_)
        placement_->Placed();
}

void Peer::Refresh()
{
    if (!widget_ || !IsWindow(window_))
        return;
    FollowText();
    switch (kind_) {
    case PeerKind::CheckBox:
    case PeerKind::RadioButton: {
        const LRESULT check = SendMessage(window_, BM_GETCHECK, 0, 0);
        auto* button = static_cast<QAbstractButton*>(widget_.data());
        if (auto* box = qobject_cast<QCheckBox*>(button); box && check == BST_INDETERMINATE)
            box->setCheckState(Qt::PartiallyChecked);
        else
            button->setChecked(check == BST_CHECKED);
        break;
    }
    case PeerKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget_.data());
        const int current = static_cast<int>(SendMessage(window_, CB_GETCURSEL, 0, 0));
        if (combo->currentIndex() != current)
            combo->setCurrentIndex(current);
        break;
    }
    case PeerKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget_.data());
        const int current = static_cast<int>(SendMessage(window_, LB_GETCURSEL, 0, 0));
        if (list->currentRow() != current) {
            list->setCurrentRow(current);
            if (current < 0)
                list->clearSelection();
        }
        break;
    }
    case PeerKind::Tabs: static_cast<TabStripWidget*>(widget_.data())->FollowCurrent(window_); break;
    case PeerKind::Picture: static_cast<PictureWidget*>(widget_.data())->FollowImage(); break;
    case PeerKind::Tree: {
        auto* tree = static_cast<QTreeWidget*>(widget_.data());
        const auto caret = static_cast<quintptr>(SendMessage(window_, TVM_GETNEXTITEM, TVGN_CARET, 0));
        QTreeWidgetItem* current = tree->currentItem();
        if (!current || current->data(0, Qt::UserRole).value<quintptr>() != caret) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).value<quintptr>() == caret) {
                    tree->setCurrentItem(*it);
                    break;
                }
        }
        break;
    }
    case PeerKind::Edit: {
        // The model's caret and selection, so that a long text shows where the caret is.
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        const auto both = static_cast<DWORD>(SendMessage(window_, EM_GETSEL, 0, 0));
        const int start = std::min<int>(LOWORD(both), static_cast<int>(edit->text().size()));
        const int end = std::min<int>(HIWORD(both), static_cast<int>(edit->text().size()));
        if (start == end)
            edit->setCursorPosition(end);
        else if (edit->selectionStart() != start || edit->selectedText().size() != end - start)
            edit->setSelection(start, end - start);
        break;
    }
    case PeerKind::ToolBar: static_cast<ToolBarPeer*>(widget_.data())->Refresh(); break;
    case PeerKind::StatusBar: static_cast<StatusBarPeer*>(widget_.data())->Refresh(); break;
    case PeerKind::Grid: static_cast<GridWidget*>(widget_.data())->FollowScrollBars(); break;
    case PeerKind::MultiEdit: FollowRichEditFormat(window_, *widget_); break;
    default: break;
    }
    if (topLevel_)
        FollowWindowIcon(*widget_, window_);
    FollowScrollBar(window_, *widget_);
    ApplyColours(AskColours());
    widget_->update();
}

void Peer::RefreshItems()
{
    if (!widget_ || !IsWindow(window_))
        return;
    switch (kind_) {
    case PeerKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget_.data());
        const QSignalBlocker quiet(combo);
        combo->clear();
        const int count = static_cast<int>(SendMessage(window_, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            combo->addItem(ItemText(window_, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
        break;
    }
    case PeerKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget_.data());
        const QSignalBlocker quiet(list);
        list->clear();
        const int count = static_cast<int>(SendMessage(window_, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            list->addItem(ItemText(window_, LB_GETTEXTLEN, LB_GETTEXT, i));
        break;
    }
    case PeerKind::Tabs: static_cast<TabStripWidget*>(widget_.data())->FillTabs(window_); break;
    case PeerKind::Tree: {
        auto* tree = static_cast<QTreeWidget*>(widget_.data());
        const QSignalBlocker quiet(tree);
        FillTree(*tree, window_);
        break;
    }
    default: break;
    }
    Refresh();
}

PeerColours Peer::AskColours() const
{
    PeerColours colours;
    const UINT message = ColourMessage(kind_);
    if (kind_ == PeerKind::Window && IsClass(window_, kDialogClassName)) {
        CDC dc;
        colours.background = FromColorRef(BrushColour(GetDialogBackground(window_, dc.GetSafeHdc())));
        return colours;
    }
    const HWND parent = GetParent(window_);
    if (!message || !IsWindow(window_) || !(StyleOf(window_) & WS_CHILD) || !parent)
        return colours;
    CDC dc;
    const COLORREF startText = dc.GetTextColor();
    const COLORREF startBack = dc.GetBkColor();
    const auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                            reinterpret_cast<LPARAM>(window_)));
    if (dc.GetTextColor() != startText)
        colours.text = FromColorRef(dc.GetTextColor());
    // A hollow brush (NULL_BRUSH) paints nothing: what lies behind shows.
    if (brush && BrushColour(brush) != CLR_INVALID)
        colours.background = FromColorRef(BrushColour(brush));
    else if (!brush && dc.GetBkColor() != startBack)
        colours.background = FromColorRef(dc.GetBkColor());
    return colours;
}

void Peer::ApplyColours(const PeerColours& colours)
{
    QPalette palette = widget_->parentWidget() ? widget_->parentWidget()->palette() : widget_->palette();
    if (colours.text) {
        palette.setColor(QPalette::WindowText, *colours.text);
        palette.setColor(QPalette::Text, *colours.text);
        palette.setColor(QPalette::ButtonText, *colours.text);
    }
    if (colours.background) {
        const QPalette::ColorRole role =
            (kind_ == PeerKind::Static || kind_ == PeerKind::CheckBox || kind_ == PeerKind::RadioButton ||
             kind_ == PeerKind::GroupBox || kind_ == PeerKind::Window)
                ? QPalette::Window
                : (kind_ == PeerKind::PushButton ? QPalette::Button : QPalette::Base);
        palette.setColor(role, *colours.background);
        // A brush of the colour behind the control paints nothing a person would see, so the
        // control lets through what lies there (a group box's frame, a tab's pane); a group
        // box's brush is its title's background, its inside always shows what lies there.
        // Over a sibling that shows below it (a picture) the brush is what a person sees.
        const QWidget* behind = widget_->parentWidget();
        const QPalette& behindPalette = behind ? behind->palette() : QApplication::palette();
        const bool sameAsBehind =
            behindPalette.color(QPalette::Window) == *colours.background && !LiesOverASibling(*widget_);
        widget_->setAutoFillBackground(kind_ != PeerKind::GroupBox && !(role == QPalette::Window && sameAsBehind));
    }
    if (widget_->palette() != palette)
        widget_->setPalette(palette);
}
