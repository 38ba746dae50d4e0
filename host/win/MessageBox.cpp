#include "host/win/MessageBox.h"

#include <cstdio>

namespace {
ScopedMessageBoxAnswerer* g_answerer = nullptr;

int ButtonAnswer(UINT type, int index)
{
    static constexpr int answers[][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    if (type >= std::size(answers))
        type = 0;
    return answers[type][index];
}
} // namespace

int MessageBoxDefaultAnswer(UINT style)
{
    int index = static_cast<int>((style & MB_DEFMASK) >> 8);
    if (index > 2)
        index = 0;
    return ButtonAnswer(style & MB_TYPEMASK, index);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    MessageBoxRecord box{owner, text ? text : "", caption ? caption : "Error", style, 0};
    if (g_answerer && g_answerer->answerer_)
        box.answer = g_answerer->answerer_(box);
    else {
        std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        box.answer = MessageBoxDefaultAnswer(style);
    }
    if (g_answerer)
        g_answerer->boxes_.push_back(box);
    return box.answer;
}

ScopedMessageBoxAnswerer::ScopedMessageBoxAnswerer(MessageBoxAnswerer answerer)
    : answerer_(std::move(answerer)), previous_(g_answerer)
{
    g_answerer = this;
}

ScopedMessageBoxAnswerer::~ScopedMessageBoxAnswerer() { g_answerer = previous_; }
