#pragma once
// A document over a script with fields of every settings kind, and a user who answers the
// settings commands' message boxes and reads the lists of the dialogs they show.

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "host/win/WinMessages.h"
#include "host/win/UserAnswerer.h"
#include "host/win/WindowApi.h"
#include "host/win/Wnd.h"
#include "imageeditor/document/CMissingSymbols.h"

// Boxes get `answer` (or their default button when it gives nothing); each dialog that waits
// for the user is recorded with its caption and the lines of its list 1000, then closed.
class SettingsUser : public UserAnswerer {
public:
    struct Dialog {
        std::string caption;
        std::vector<std::string> lines;
    };
    std::function<std::optional<int>(const MessageBoxRecord&)> answer;
    std::vector<MessageBoxRecord> boxes;
    std::vector<Dialog> dialogs;
    // Runs first at every step.
    std::function<void(HWND modal)> onStep;

    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override
    {
        return answer ? answer(box) : std::nullopt;
    }
    void MessageBoxShown(const MessageBoxRecord& box) override { boxes.push_back(box); }
    bool PlayStep(HWND modal) override
    {
        if (onStep)
            onStep(modal);
        Dialog seen;
        char caption[256] = {};
        ::GetWindowText(modal, caption, sizeof caption);
        seen.caption = caption;
        if (HWND list = ::GetDlgItem(modal, CMissingSymbols::IDC_MISSING_LIST)) {
            const int count = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                std::string line(std::size_t(::SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, '\0');
                ::SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(line.data()));
                line.resize(line.size() - 1);
                seen.lines.push_back(line);
            }
        }
        dialogs.push_back(seen);
        return false;
    }
};

// The image counts up from 1: $a is byte 0 (1), $b byte 1 (2), $t bytes 2-5 (3 4 5 6),
// $s bytes 6-11.
class SettingsTest : public DocumentTest {
protected:
    static constexpr const char* FieldScript =
        "StructDef $a 1 byte $b 1 byte $t 4 bytes $s 6 bytes EndStruct\n"
        "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
        "Page \"One\" Title \"t1\" EndPage\n";

    SettingsUser user;

    void SetUp() override
    {
        DocumentTest::SetUp();
        WriteFile(scriptPath, FieldScript);
        Open();
    }

    // Reads the text in apply-all mode with the user answering.
    void ApplyAll(const std::string& text)
    {
        std::istringstream in(text);
        ScopedUserAnswerer answering(user);
        doc->ReadSettings(in, nullptr, true, nullptr);
    }
    std::string Bytes(std::uint32_t offset, std::uint32_t count)
    {
        return doc->GetImage().GetHex(BitAddress(offset, 0), BitAddress(count, 0));
    }
};
