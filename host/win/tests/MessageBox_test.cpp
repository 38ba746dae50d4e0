/*
 * Checks the message box used under test: while a ScopedMessageBoxAnswerer is in scope, each
 * MessageBox call is recorded with its text, caption, style and answer. The answer comes from the
 * answerer's function, or from the box's default button when the answerer is built without one.
 */
#include "host/win/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, AnswererDecidesAndEveryBoxIsRecorded)
{
    ScopedMessageBoxAnswerer answers([](const MessageBoxRecord& box) {
        // Chooses by caption: the "Ask" box gets IDNO and every other box gets IDOK.
        return box.caption == "Ask" ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Save?", "Ask", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Done", "Info", MB_OK), IDOK);
    ASSERT_EQ(answers.Boxes().size(), 2u);
    EXPECT_EQ(answers.Boxes()[0].text, "Save?");
    EXPECT_EQ(answers.Boxes()[1].answer, IDOK);
}

TEST(MessageBox, WithoutAnswererTheDefaultButtonAnswers)
{
    // The default is the first button of the set unless MB_DEFBUTTON2 or MB_DEFBUTTON3 names
    // another, and an icon flag such as MB_ICONERROR does not change it.
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
    };
    ScopedMessageBoxAnswerer record; // records, but leaves the answer to the default
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.style), c.answer) << c.style;
    EXPECT_EQ(record.Boxes().size(), std::size(cases));
}
