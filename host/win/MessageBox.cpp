/*
 * MessageBox asks the installed answerer first and, only when none is installed and the driver has
 * a user, the driver. With no answer from either it prints the box and takes the default button.
 * An answerer that returns nothing does not hand the box to the driver. Each box then goes to the
 * answerer's record, whose scope pushes itself on construction and removes itself on destruction.
 */
#include "host/win/MessageBox.h"
#include "base/Cp1252.h"

#include "host/win/DisplayDriver.h"
#include "host/win/WindowSystem.h"

#include <cstdio>

namespace {
int ButtonAnswer(UINT type, int index)
{
    // Rows follow the MB_ button type, columns the default button.
    static constexpr int answers[][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    // An unknown button type answers as MB_OK.
    if (type >= std::size(answers))
        type = 0;
    return answers[type][index];
}
} // namespace

int MessageBoxDefaultAnswer(UINT style)
{
    // MB_YESNO | MB_DEFBUTTON2 is 0x104: index 1 in row 4 gives IDNO; a fourth default button
    // falls back to index 0.
    int index = static_cast<int>((style & MB_DEFMASK) >> 8);
    if (index > 2)
        index = 0;
    return ButtonAnswer(style & MB_TYPEMASK, index);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    // A null caption shows as "Error".
    MessageBoxRecord box{owner, text ? text : "", caption ? caption : "Error", style, 0};
    UserAnswerer* answerer = Windows().Answerer();
    std::optional<int> answer = answerer ? answerer->AnswerMessageBox(box) : std::nullopt;
    if (!answerer && Windows().Driver().HasUser())
        answer = Windows().Driver().ShowMessageBox(box);
    if (answer) {
        box.answer = *answer;
    } else {
        // The model's texts are code page 1252; the screen reads UTF-8.
        std::fprintf(stderr, "[%s] %s\n", Cp1252ToUtf8(box.caption).c_str(), Cp1252ToUtf8(box.text).c_str());
        box.answer = MessageBoxDefaultAnswer(style);
    }
    if (answerer)
        answerer->MessageBoxShown(box);
    return box.answer;
}

ScopedMessageBoxAnswerer::ScopedMessageBoxAnswerer(MessageBoxAnswerer answerer) : answerer_(std::move(answerer))
{
    Windows().PushAnswerer(this);
}

ScopedMessageBoxAnswerer::~ScopedMessageBoxAnswerer() { Windows().RemoveAnswerer(this); }

std::optional<int> ScopedMessageBoxAnswerer::AnswerMessageBox(const MessageBoxRecord& box)
{
    if (!answerer_)
        return std::nullopt;
    // An answerer that returns no value leaves the box to its default button.
    return answerer_(box);
}

void ScopedMessageBoxAnswerer::MessageBoxShown(const MessageBoxRecord& box) { boxes_.push_back(box); }
