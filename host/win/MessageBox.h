#pragma once
// Message boxes. A box asks the answerer that plays the user (UserAnswerer); when none
// answers it, it prints its caption and text to standard error and returns its default
// button, so that nothing waits for a user who is not there.

#include "host/win/MessageBoxRecord.h"
#include "host/win/UserAnswerer.h"
#include "host/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

// Buttons (low nibble of the style).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Decides the answer to a box; returns one of the ID* answers.
using MessageBoxAnswerer = std::function<int(const MessageBoxRecord&)>;

// The answer a box gives when nobody answers it: its default button.
int MessageBoxDefaultAnswer(UINT style);

int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Installs an answerer for the boxes to come (an empty one leaves every box to its
// default button) and keeps a record of every box shown from now on; the scope restores
// the previous state. It plays no steps in modal loops: a dialog that runs meanwhile ends
// with its cancel result.
class ScopedMessageBoxAnswerer : public UserAnswerer {
public:
    explicit ScopedMessageBoxAnswerer(MessageBoxAnswerer answerer = {});
    ~ScopedMessageBoxAnswerer() override;
    ScopedMessageBoxAnswerer(const ScopedMessageBoxAnswerer&) = delete;
    ScopedMessageBoxAnswerer& operator=(const ScopedMessageBoxAnswerer&) = delete;

    const std::vector<MessageBoxRecord>& Boxes() const { return boxes_; }

    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override;
    void MessageBoxShown(const MessageBoxRecord& box) override;
    bool PlayStep(HWND) override { return false; }

private:
    MessageBoxAnswerer answerer_;
    std::vector<MessageBoxRecord> boxes_;
};
