/*
 * Checks the step-file answerer. It reads the step language and refuses each bad line with the
 * file name and line number, and it carries UTF-8 texts into the model's code page. It also
 * refuses step files that are not regular files within the size limit. Once installed for a scope
 * with ScopedUserAnswerer, it plays its steps against modal loops and message boxes. Each test
 * builds a StepAnswerer from text or a file, runs a loop or a MessageBox under it, then reads
 * Failures, Boxes and Remaining. Standard error is captured where a failure's printed message is
 * checked.
 */
#include "WindowTest.h"

#include "host/win/MessageBox.h"
#include "host/win/StepAnswerer.h"

#include "testsupport/InputKinds.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using Steps = WindowTest;

TEST_F(Steps, StepsThatCannotBeReadNameTheirLine)
{
    const char* bad[] = {
        "jump",          "find id",          "find name \"x\"", "settext unquoted", "pick",
        "pick #x",       "key",              "key NOWHERE",     "answer maybe",     "wait soon",
        "expect",        "expect sleepy",    "end later",       "click twice",      "type \"open",
        "click alt",
    };
    for (const char* line : bad) {
        try {
            // The constructor throws on the first line it cannot read, so reaching ADD_FAILURE
            // means the line was taken.
            StepAnswerer steps(std::string("# first line\n") + line, "demo.steps");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("demo.steps:2:"), std::string::npos) << error.what();
        }
    }
    // The indented comment and the blank line yield no steps, and the trailing CR is tolerated.
    // That leaves five steps: find, key, key, click and end.
    StepAnswerer fine("  # only a comment\n\nfind class Edit 2\nkey a ctrl\nkey down alt\nclick ctrl shift\nend 3\r\n");
    EXPECT_EQ(fine.Remaining(), 5u);
}

// Each verb names what its words lack; every form the step language knows is read.
TEST_F(Steps, EachVerbSaysWhatItsWordsLack)
{
    // Each refused line is paired with the exact reason the parser gives. The full message has the
    // form "file:line: reason: line".
    const struct {
        const char* line;
        const char* why;
    } refused[] = {
        {"jump", "unknown step"},
        {"dialog", "needs one quoted text"},
        {"settext plain", "needs one quoted text"},
        {"type \"a\" \"b\"", "needs one quoted text"},
        {"find", "find by id, caption or class"},
        {"find name \"x\"", "find by id, caption or class"},
        {"find id x", "find id needs a number"},
        {"find id 1 2", "find id needs a number"},
        {"find caption plain", "find caption needs a quoted text"},
        {"find class", "find class needs a class name and an optional count from 1"},
        {"find class \"Edit\"", "find class needs a class name and an optional count from 1"},
        {"find class Edit 0", "find class needs a class name and an optional count from 1"},
        {"find class Edit 1 2", "find class needs a class name and an optional count from 1"},
        {"pick", "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column"},
        {"pick #x", "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column"},
        {"pick #-1", "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column"},
        {"pick cell 1", "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column"},
        {"pick cell 1 -2", "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column"},
        {"click twice", "only ctrl and shift may follow"},
        {"dblclick alt", "only ctrl and shift may follow"},
        {"hover ctrl x", "only ctrl and shift may follow"},
        {"key", "key needs a key name (or one character), then ctrl, shift or alt"},
        {"key NOWHERE", "key needs a key name (or one character), then ctrl, shift or alt"},
        {"key \"a\"", "key needs a key name (or one character), then ctrl, shift or alt"},
        {"key a meta", "key needs a key name (or one character), then ctrl, shift or alt"},
        {"menu File", "menu needs the item's path as one quoted text"},
        {"command 0", "needs a command id from 1 to 65535"},
        {"toolbar 65536", "needs a command id from 1 to 65535"},
        {"command x", "needs a command id from 1 to 65535"},
        {"expect", "expect needs a quoted text or a state (enabled, disabled, visible, hidden, checked, unchecked, "
                   "focused)"},
        {"expect sleepy", "expect needs a quoted text or a state (enabled, disabled, visible, hidden, checked, "
                          "unchecked, focused)"},
        {"expect menu \"File\" grey",
         "expect menu needs the item's quoted path and enabled, disabled, checked or unchecked"},
        {"expect toolbar x enabled",
         "expect toolbar needs a command id and enabled, disabled, checked or unchecked"},
        {"expect selected plain", "expect selected needs a quoted text"},
        {"answer maybe", "answer needs ok, cancel, yes, no, abort, retry or ignore, and an optional quoted text"},
        {"answer ok plain", "answer needs ok, cancel, yes, no, abort, retry or ignore, and an optional quoted text"},
        {"wait soon", "wait needs milliseconds"},
        {"wait -1", "wait needs milliseconds"},
        {"end later", "end takes ok, cancel or a number"},
        {"end ok 1", "end takes ok, cancel or a number"},
        {"click \"open", "unclosed text"},
    };
    for (const auto& row : refused) {
        try {
            StepAnswerer steps(std::string("# first line\n") + row.line, "demo.steps");
            ADD_FAILURE() << "accepted: " << row.line;
        } catch (const std::invalid_argument& error) {
            // The whole message is compared, so any wording change in the parser must be made here
            // too.
            EXPECT_EQ(std::string(error.what()), std::string("demo.steps:2: ") + row.why + ": " + row.line);
        }
    }
    // Verbs, modifiers, states and answers are read without regard to case (DIALOG, CLASS, CTRL,
    // Focused, YES), and an id may be hex. An index or row may be 0, while a class count starts
    // from 1. An empty quoted text and a single punctuation key are both read.
    const char* read[] = {
        "DIALOG \"Open\"", "settext \"a b\"", "type \"x\\n\"", "find id 0x10", "find caption \"OK\"",
        "find class Edit", "find CLASS Edit 3", "pick \"Item\"", "pick #0", "pick cell 0 2", "click",
        "dblclick shift ctrl", "hover", "key f12", "key ; alt", "key Enter CTRL SHIFT ALT", "menu \"&File/&Open...\"",
        "command 1", "toolbar 65535", "expect \"\"", "expect Focused", "expect menu \"File\" CHECKED",
        "expect toolbar 7 disabled", "expect selected \"x\"", "answer YES", "answer ok \"Done\"", "wait 0",
        "end", "end cancel", "end 7",
    };
    std::string lines;
    for (const char* line : read)
        lines += std::string(line) + "\n";
    // Every line yields exactly one step, so the count equals the number of lines.
    EXPECT_EQ(StepAnswerer(lines).Remaining(), std::size(read));
}

// Step files are UTF-8, as the desktop writes them: their texts reach the model in its code
// page ("é" is the byte E9h), and a line whose text the code page cannot hold ("ж"), or that
// is no UTF-8, is refused naming its line. A comment may hold anything.
TEST_F(Steps, StepFilesAreUtf8AndTheirTextsEnterTheModelsCodePage)
{
    // The caption holds the code-page byte E9, and the dialog step must match it from the UTF-8
    // bytes C3 A9.
    HWND dialog = CreateWindowEx(0, "#32770", "Caf\xE9", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    // Child id 7 is what the "find id 7" step reaches.
    HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 20, dialog,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    StepAnswerer steps("# \xD0\xB6 in a comment\n"
                       "dialog \"Caf\xC3\xA9\"\nfind id 7\nsettext \"vga \xC3\xA9.dat\"\n"
                       "expect \"vga \xC3\xA9.dat\"\nexpect \"vga.dat\"\n");
    ScopedUserAnswerer installed(steps);
    testing::internal::CaptureStderr();
    // The play ends on that failure, and the loop returns the IDCANCEL it was given.
    EXPECT_EQ(Windows().RunModalLoop(dialog, IDCANCEL), IDCANCEL);
    const std::string said = testing::internal::GetCapturedStderr();
    // settext stored the single code-page byte, not the two UTF-8 bytes.
    EXPECT_EQ(Windows().Find(edit)->text, "vga \xE9.dat");
    // Only the last step fails; it says so in UTF-8.
    ASSERT_EQ(steps.Failures().size(), 1u);
    // The failure quotes the edit's actual text, converted back to UTF-8.
    EXPECT_NE(said.find("steps:6: expect: the text is \"vga \xC3\xA9.dat\""), std::string::npos) << said;

    // The settext line and the key line hold a letter the code page lacks. The caption's lone E9
    // byte is not UTF-8. Both cases give the same refusal.
    for (const char* line : {"settext \"vga \xD0\xB6.dat\"", "find caption \"\xE9\"", "key \xD0\xB6"}) {
        try {
            StepAnswerer refused(std::string("# first line\n") + line, "demo.steps");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("demo.steps:2: the text holds characters that this program "
                                                     "cannot keep"),
                      std::string::npos)
                << error.what();
        }
    }
}

// A step file that is no file to read (a folder, a FIFO, a link to /dev/zero, a file over the
// limit) is refused naming it; the step-file answerer of a program ends it with status 3.
TEST_F(Steps, AStepFileThatIsNoFileToReadEndsTheProgramWithStatus3)
{
    // The process id keeps this folder apart from other runs; it is removed at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("step-inputs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "session.steps").string();
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        // Each kind is built at the same path, with the size limit telling MakeInput how large the
        // over-limit file must be.
        testsupport::MakeInput(kind, path, StepAnswerer::kMaxFileSize);
        // Only the over-limit kind gets the size reason. The expected text writes the limit as
        // 1048576, so it must agree with kMaxFileSize.
        const std::string why = kind == testsupport::InputKind::OneByteOver ? "larger than 1048576 bytes"
                                                                            : "not a regular file";
        const std::string message = "cannot read the step file " + path + ": " + why;
        try {
            // An unreadable file throws runtime_error, unlike a bad line, which throws
            // invalid_argument.
            StepAnswerer::FromFile(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        // The child process must exit with kFailureStatus and print the same message to standard
        // error.
        EXPECT_EXIT(StepAnswerer::FromFileOrExit(path.c_str()), testing::ExitedWithCode(StepAnswerer::kFailureStatus),
                    message);
    }
    std::filesystem::remove_all(folder);
}

// Each answer step answers the next message box with its button. When a quoted text is given, it
// also checks the box's text against it.
TEST_F(Steps, AnswerStepsAnswerTheNextMessageBoxAndCheckItsText)
{
    StepAnswerer steps("answer no \"Save changes?\"\nanswer retry \"Other\"\n");
    ScopedUserAnswerer installed(steps);
    // The text matches, so the box returns the step's button, IDNO.
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Zul", MB_YESNO), IDNO);
    testing::internal::CaptureStderr();
    // "Other" does not match "Disk full". The box still returns IDRETRY, but a failure naming the
    // actual text is recorded.
    EXPECT_EQ(MessageBox(nullptr, "Disk full", "Zul", MB_RETRYCANCEL), IDRETRY);
    // With the steps failed, further boxes take their default and say so.
    EXPECT_EQ(MessageBox(nullptr, "Again", "Zul", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(steps.Failures().size(), 1u);
    EXPECT_NE(steps.Failures()[0].find("Disk full"), std::string::npos);
    EXPECT_NE(said.find("[Zul] Again"), std::string::npos);
    // Boxes lists every box shown, including the one that came after the failure.
    EXPECT_EQ(steps.Boxes().size(), 3u);
}

TEST_F(Steps, AFailedStepStopsThePlayAndTheLoopEndsWithCancel)
{
    HWND dialog =
        CreateWindowEx(0, "#32770", "Lonely", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The dialog has no child with id 99, so the first step fails and "end ok" never runs.
    StepAnswerer steps("find id 99\nend ok\n");
    ScopedUserAnswerer installed(steps);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Windows().RunModalLoop(dialog, IDCANCEL), IDCANCEL);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(steps.Failures().size(), 1u);
    EXPECT_NE(said.find("steps:1: find: no such window"), std::string::npos) << said;
    // The unplayed end step is still counted as remaining.
    EXPECT_EQ(steps.Remaining(), 1u);
}

TEST_F(Steps, AnAnswerWhereNoBoxCameIsAFailure)
{
    // This dialog lacks WS_VISIBLE, unlike the others.
    HWND dialog = CreateWindowEx(0, "#32770", "d", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    StepAnswerer steps("answer ok\n");
    ScopedUserAnswerer installed(steps);
    testing::internal::CaptureStderr();
    // The loop returns the value it was given, 42.
    EXPECT_EQ(Windows().RunModalLoop(dialog, 42), 42);
    // What the failure printed is captured and dropped; only the recorded failure is checked.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(steps.Failures().size(), 1u);
    EXPECT_NE(steps.Failures()[0].find("no message box"), std::string::npos);
}
