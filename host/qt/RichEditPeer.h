#pragma once
// The edit of a rich-edit view (CRichEditView, such as a help pane) as formatted text: the
// view's formatting rectangle becomes the margins around the text, the text wraps at words
// inside them and shows in the edit's font on the background its view answers for it; the
// text is the model's, read-only for Qt.

#include "host/win/WinTypes.h"

class QPlainTextEdit;

void FollowRichEditFormat(HWND edit, QPlainTextEdit& text);
