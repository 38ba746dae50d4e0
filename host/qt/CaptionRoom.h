#pragma once
// The room a top-level window's caption takes on the desktop: its text in a title bar's
// font (bold, at the size window managers write captions) beside the window's icon and its
// buttons. Qt sizes a message box by its text, and by its caption only in Qt's own title
// font, smaller than most desktops': a box with a short text and a long caption would show
// its caption cut, so the driver makes each box at least as wide as its caption needs (never
// wider than Qt lets a box grow on the screen).

class QMessageBox;
class QString;

// The width in pixels that a window needs for the desktop to show `caption` whole.
int CaptionRoom(const QString& caption);
// Makes the box at least as wide as its caption needs; called once its texts, icon and
// buttons are set.
void KeepCaptionWhole(QMessageBox& box);
