/*
 * Reads a step script into checked steps, then plays one step each time a modal loop asks through
 * PlayStep, or answers a message box when the next step is "answer". Parse splits a line into
 * words, converts them into the model's code page, lowercases the verb, finds its row in StepVerbs
 * and runs that row's check, so the handlers can rely on their words' shape and ignore
 * ParseNumber's result. The playing state is shared: next_ indexes the next step, found_ is the
 * window chosen by find or dialog (reset to the modal window whenever a different modal loop
 * asks), and failed_ stops all later steps. Fail records and prints each failure and, for the file
 * answerer, ends the process; CheckAtExit reports unplayed steps through g_fileAnswerer.
 */
#include "host/win/StepAnswerer.h"

#include "base/AsciiCase.h"
#include "base/RegularFile.h"

#include "host/win/Accelerator.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/ControlBars.h"
#include "host/win/FileSystemName.h"
#include "host/win/Menu.h"
#include "host/win/ResourceWords.h"
#include "host/win/MessageBox.h"
#include "host/win/TabControl.h"
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {
// The answerer FromFileOrExit made, read by CheckAtExit; the destructor clears it so the exit
// check never reads a freed answerer.
StepAnswerer* g_fileAnswerer = nullptr;


// A quoted word keeps its opening '"', so that quote marks a text, and TextOf strips it: "\"Save"
// gives "Save", while a bare word passes unchanged.
bool IsText(const std::string& word) { return !word.empty() && word[0] == '"'; }
std::string TextOf(const std::string& word) { return IsText(word) ? word.substr(1) : word; }

// Base 0 lets strtol take decimal, 0x hex and leading-zero octal, so "0x10" gives 16 and "010"
// gives 8; the whole word must be used, so "12a" fails, and a quoted word is never a number.
bool ParseNumber(const std::string& word, long& value)
{
    if (word.empty() || IsText(word))
        return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 0);
    return *end == '\0';
}

// Answer words in lowercase, mapped to the dialog result each stands for; shared by the answer and
// end steps.
const std::map<std::string, int>& Answers()
{
    static const std::map<std::string, int> answers{{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT},
                                                    {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"yes", IDYES},
                                                    {"no", IDNO}};
    return answers;
}

// The virtual key of a key word: a key name, a letter or digit, or another single character.
UINT KeyOf(const std::string& word)
{
    // A word that names no key counts only when it is one character, uppercased: "a" gives 'A'
    // (0x41), the virtual key of that letter; a longer unknown word gives 0, which CheckKey
    // rejects.
    if (UINT key = VirtualKeyFromName(word))
        return key;
    return word.size() == 1 ? static_cast<UINT>(static_cast<unsigned char>(AsciiUpper(word[0]))) : 0;
}

bool IsState(const std::string& word)
{
    static const char* states[] = {"enabled", "disabled", "visible", "hidden", "checked", "unchecked", "focused"};
    return std::find(std::begin(states), std::end(states), AsciiLowered(word)) != std::end(states);
}

bool IsItemState(const std::string& word)
{
    const std::string w = AsciiLowered(word);
    return w == "enabled" || w == "disabled" || w == "checked" || w == "unchecked";
}

// Whether an item's or a button's state is the one named.
bool HoldsItemState(const std::string& word, bool enabled, bool checked)
{
    const std::string w = AsciiLowered(word);
    // Only reached after IsItemState accepted the word, so anything not enabled, disabled or
    // checked is "unchecked"; HoldsItemState("Checked", true, false) is false.
    return w == "enabled" ? enabled : w == "disabled" ? !enabled : w == "checked" ? checked : !checked;
}

// Only called for a choice other than Chosen; any other value gives an empty reason.
const char* WhyNotChosen(MenuChoice choice)
{
    switch (choice) {
    case MenuChoice::NoMenu: return "the window has no menu bar (or no tool bar)";
    case MenuChoice::NotReachable: return "the window is hidden or disabled";
    case MenuChoice::NoSuchItem: return "no such item";
    case MenuChoice::Disabled: return "the item is disabled";
    default: return "";
    }
}

// The first tool bar among the window's children.
CToolBar* ToolBarIn(HWND window)
{
    // Only direct children are walked, in their sibling order; a tool bar nested deeper is not
    // found.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (CToolBar* bar = ToolBarOf(child))
            return bar;
    return nullptr;
}

// The modifier words from `from` on: ctrl and shift, and alt where `alt` allows it (a key).
bool Modifiers(const std::vector<std::string>& words, std::size_t from, UINT& modifiers, bool alt = false)
{
    // Every word from `from` on must be a modifier, so one stray word fails the whole list; "alt"
    // counts only for keys, so "click alt" is rejected when read.
    modifiers = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        std::string word = AsciiLowered(words[i]);
        if (word == "ctrl")
            modifiers |= MK_CONTROL;
        else if (word == "shift")
            modifiers |= MK_SHIFT;
        else if (alt && word == "alt")
            modifiers |= MK_ALT;
        else
            return false;
    }
    return true;
}

// The text of the selected item of a combo box or list box (empty when none is selected).
std::string SelectedText(HWND window)
{
    // A window that is not a ComboBox, or is unknown, is asked with the list box messages; no
    // selection gives a negative index and an empty text.
    WindowState* state = Windows().Find(window);
    const bool combo = state && CompareClass(state->windowClass->name, "ComboBox");
    const LRESULT index = SendMessage(window, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (index < 0)
        return {};
    const LRESULT length = SendMessage(window, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    // One extra char holds the NUL the control writes; the resize then drops it and anything after
    // it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(window, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Depth first, each window before its children; a window being destroyed is left out with its
// whole subtree.
void Subtree(HWND window, std::vector<HWND>& out)
{
    WindowState* state = Windows().Find(window);
    if (!state || state->destroying)
        return;
    out.push_back(window);
    for (HWND child : state->children)
        Subtree(child, out);
}

// The checks of a step's words, one for each verb (or verbs that take the same words): null
// when the words fit, else what they lack.
using Words = std::vector<std::string>;

const char* CheckOneText(const Words& w)
{
    return w.size() == 1 && IsText(w[0]) ? nullptr : "needs one quoted text";
}

// Accepts "id N", "caption \"T\"" and "class Name [K]", where K counts matches from 1: "find class
// Button 2" is the second Button met in FindWindow's order.
const char* CheckFind(const Words& w)
{
    const std::size_t n = w.size();
    const std::string how = n ? AsciiLowered(w[0]) : "";
    long number = 0;
    if (how == "id")
        return n == 2 && ParseNumber(w[1], number) ? nullptr : "find id needs a number";
    if (how == "caption")
        return n == 2 && IsText(w[1]) ? nullptr : "find caption needs a quoted text";
    if (how == "class") {
        if (n < 2 || n > 3 || IsText(w[1]) || (n == 3 && (!ParseNumber(w[2], number) || number < 1)))
            return "find class needs a class name and an optional count from 1";
        return nullptr;
    }
    return "find by id, caption or class";
}

// Accepts "cell R C" with R and C from 0, one quoted text, or "#N" with N from 0; "#" alone is too
// short and "#-1" fails.
const char* CheckPick(const Words& w)
{
    const std::size_t n = w.size();
    long row = 0;
    long column = 0;
    const bool cell = n == 3 && AsciiLowered(w[0]) == "cell" && ParseNumber(w[1], row) && row >= 0 &&
                      ParseNumber(w[2], column) && column >= 0;
    long index = 0;
    const bool item = n == 1 && (IsText(w[0]) || (w[0].size() >= 2 && w[0][0] == '#' &&
                                                  ParseNumber(w[0].substr(1), index) && index >= 0));
    if (!cell && !item)
        return "pick needs a quoted item text (a tree item's path), #index, or cell and a row and a column";
    return nullptr;
}

const char* CheckMouse(const Words& w)
{
    UINT modifiers = 0;
    return Modifiers(w, 0, modifiers) ? nullptr : "only ctrl and shift may follow";
}

const char* CheckKey(const Words& w)
{
    UINT modifiers = 0;
    if (w.empty() || IsText(w[0]) || !KeyOf(w[0]) || !Modifiers(w, 1, modifiers, true))
        return "key needs a key name (or one character), then ctrl, shift or alt";
    return nullptr;
}

const char* CheckMenu(const Words& w)
{
    return w.size() == 1 && IsText(w[0]) ? nullptr : "menu needs the item's path as one quoted text";
}

// The range fits the low word of WM_COMMAND's wParam, where PlayCommand puts the id.
const char* CheckCommandId(const Words& w)
{
    long id = 0;
    if (w.size() != 1 || !ParseNumber(w[0], id) || id < 1 || id > 0xFFFF)
        return "needs a command id from 1 to 65535";
    return nullptr;
}

// "menu" and "toolbar" take a target and an item state, "selected" a text; any other form is one
// text or one window state.
const char* CheckExpect(const Words& w)
{
    const std::size_t n = w.size();
    const std::string first = n ? AsciiLowered(w[0]) : "";
    long id = 0;
    if (first == "menu") {
        if (n != 3 || !IsText(w[1]) || !IsItemState(w[2]))
            return "expect menu needs the item's quoted path and enabled, disabled, checked or unchecked";
        return nullptr;
    }
    if (first == "toolbar") {
        if (n != 3 || !ParseNumber(w[1], id) || !IsItemState(w[2]))
            return "expect toolbar needs a command id and enabled, disabled, checked or unchecked";
        return nullptr;
    }
    if (first == "selected")
        return n == 2 && IsText(w[1]) ? nullptr : "expect selected needs a quoted text";
    if (n != 1 || (!IsText(w[0]) && !IsState(w[0])))
        return "expect needs a quoted text or a state (enabled, disabled, visible, hidden, checked, unchecked, "
               "focused)";
    return nullptr;
}

const char* CheckAnswer(const Words& w)
{
    const std::size_t n = w.size();
    if (n < 1 || n > 2 || !Answers().count(AsciiLowered(w[0])) || (n == 2 && !IsText(w[1])))
        return "answer needs ok, cancel, yes, no, abort, retry or ignore, and an optional quoted text";
    return nullptr;
}

const char* CheckWait(const Words& w)
{
    long ms = 0;
    return w.size() == 1 && ParseNumber(w[0], ms) && ms >= 0 ? nullptr : "wait needs milliseconds";
}

// No word is allowed, in which case PlayEnd ends the loop with IDCANCEL.
const char* CheckEnd(const Words& w)
{
    long result = 0;
    if (w.size() > 1 || (w.size() == 1 && !Answers().count(AsciiLowered(w[0])) && !ParseNumber(w[0], result)))
        return "end takes ok, cancel or a number";
    return nullptr;
}
} // namespace

// Every error throws std::invalid_argument as "source:line: why: line"; a line without words gives
// a step with an empty verb, which the constructor drops.
StepAnswerer::Step StepAnswerer::Parse(std::string_view line, int number, const std::string& source)
{
    LineWords split = SplitLineWords(line, true);
    Step step;
    step.line = number;
    auto bad = [&](const char* why) {
        throw std::invalid_argument(source + ":" + std::to_string(number) + ": " + why + ": " + std::string(line));
    };
    if (!split.closed)
        bad("unclosed text");
    std::vector<std::string>& words = split.words;
    if (words.empty())
        return step;
    // The file is UTF-8, as the desktop writes it; its words enter the model's code page as a
    // name from the file system does.
    for (std::string& word : words) {
        // A word that cannot be held in the model's code page rejects the whole line.
        std::optional<std::string> held = ModelPathOf(word);
        if (!held)
            bad("the text holds characters that this program cannot keep");
        word = std::move(*held);
    }
    // Only the verb is lowercased, so "Click" works, while the other words keep their case until a
    // check or handler lowers them.
    step.verb = AsciiLowered(words[0]);
    step.words.assign(words.begin() + 1, words.end());
    step.kind = FindVerb(step.verb);
    if (!step.kind)
        bad("unknown step");
    if (const char* why = step.kind->check(step.words))
        bad(why);
    return step;
}

// The whole script is parsed before any step plays, so a bad line throws at construction rather
// than midway through a run.
StepAnswerer::StepAnswerer(std::string_view steps, std::string source) : source_(std::move(source))
{
    std::istringstream lines{std::string(steps)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines still count, so errors and failures cite the file's own line numbers.
        ++number;
        // Dropping a trailing carriage return lets files with CRLF line ends parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Step step = Parse(line, number, source_);
        if (!step.verb.empty())
            steps_.push_back(std::move(step));
    }
}

StepAnswerer::~StepAnswerer()
{
    if (g_fileAnswerer == this)
        g_fileAnswerer = nullptr;
}

std::unique_ptr<StepAnswerer> StepAnswerer::FromFile(const std::string& path)
{
    const RegularTextRead file = ReadRegularTextFile(path, kMaxFileSize);
    if (!file.Ok())
        throw std::runtime_error("cannot read the step file " +
                                 DescribeRegularFileStatus(path, file.status, kMaxFileSize, file.errorNumber));
    return std::make_unique<StepAnswerer>(file.text, path);
}

// Any read or parse error ends the process with kFailureStatus after flushing output; std::_Exit
// skips exit handlers and destructors.
std::unique_ptr<StepAnswerer> StepAnswerer::FromFileOrExit(const char* path)
{
    try {
        std::unique_ptr<StepAnswerer> answerer = FromFile(path);
        answerer->SetExitOnFailure(true);
        g_fileAnswerer = answerer.get();
        // The static makes atexit register the check only once per process, even if this is called
        // again; g_fileAnswerer then names the newest answerer.
        static bool registered = (std::atexit(&StepAnswerer::CheckAtExit), true);
        (void)registered;
        return answerer;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cannot read the step file %s: out of memory\n", path);
        std::fflush(nullptr);
        std::_Exit(kFailureStatus);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(nullptr);
        std::_Exit(kFailureStatus);
    }
}

void StepAnswerer::CheckAtExit()
{
    StepAnswerer* answerer = g_fileAnswerer;
    // Nothing is said when there is no file answerer, when a failure was already reported, or when
    // every step was played.
    if (!answerer || answerer->failed_ || answerer->Remaining() == 0)
        return;
    // With 5 steps and next_ at 3, this cites the line of the fourth step and says 2 steps were
    // not played.
    const Step& step = answerer->steps_[answerer->next_];
    std::fprintf(stderr, "%s:%d: the program ended with %zu steps not played\n", answerer->source_.c_str(), step.line,
                 answerer->Remaining());
    std::fflush(nullptr);
    std::_Exit(kFailureStatus);
}

// failures_ keeps the message in the model's code page, with source and line; only the copy on
// standard error is converted.
void StepAnswerer::Fail(const Step& step, const std::string& what)
{
    failed_ = true;
    std::string message = source_ + ":" + std::to_string(step.line) + ": " + step.verb + ": " + what;
    failures_.push_back(message);
    // The step's and the model's texts leave for the screen as UTF-8 again.
    std::fprintf(stderr, "%s:%d: %s: %s\n", source_.c_str(), step.line, FileSystemName(step.verb).c_str(),
                 FileSystemName(what).c_str());
    if (exitOnFailure_) {
        std::fflush(nullptr);
        std::_Exit(kFailureStatus);
    }
}

std::optional<int> StepAnswerer::AnswerMessageBox(const MessageBoxRecord& box)
{
    // No answer comes back when playing has stopped, the steps are used up, or the next step is
    // not "answer".
    if (failed_ || next_ >= steps_.size() || steps_[next_].verb != "answer")
        return std::nullopt;
    // The step is used before its text is compared, so a box with other text still gets the
    // answer, but failed_ then stops every later step.
    const Step& step = steps_[next_++];
    if (step.words.size() == 2 && TextOf(step.words[1]) != box.text)
        Fail(step, "the box says \"" + box.text + "\"");
    return Answers().at(AsciiLowered(step.words[0]));
}

bool StepAnswerer::PlayStep(HWND modal)
{
    if (failed_ || next_ >= steps_.size())
        return false;
    // found_ returns to the modal window only when a different modal loop asks, so a find holds
    // across steps of the same dialog.
    if (modal != lastModal_) {
        lastModal_ = modal;
        found_ = modal;
    }
    // next_ moves before the step plays, so a failed step is never tried again.
    const Step& step = steps_[next_++];
    if (!Play(step, modal))
        return false;
    // A handler can succeed while a message box answered during it failed, so failed_ is checked
    // again.
    return !failed_;
}

HWND StepAnswerer::FindWindow(const Step& step, HWND modal)
{
    // The running dialog's windows come first, then those under each other top-level window, so a
    // match inside the dialog wins.
    std::vector<HWND> order;
    Subtree(modal, order);
    for (HWND window : Windows().AllWindows()) {
        WindowState* state = Windows().Find(window);
        if (state && !(state->style & WS_CHILD) && window != modal)
            Subtree(window, order);
    }
    const std::string how = AsciiLowered(step.words[0]);
    long wanted = 1;
    if (how == "class" && step.words.size() == 3)
        ParseNumber(step.words[2], wanted);
    long id = 0;
    if (how == "id")
        ParseNumber(step.words[1], id);
    // By id or caption a visible window goes before hidden ones (the pages of a property
    // sheet that are not shown keep their controls, with the same ids).
    HWND hiddenMatch = nullptr;
    for (HWND window : order) {
        WindowState* state = Windows().Find(window);
        if (!state)
            continue;
        // An id matches only child windows; a caption matches any window exactly.
        const bool match = (how == "id" && (state->style & WS_CHILD) && state->id == id) ||
                           (how == "caption" && state->text == TextOf(step.words[1]));
        if (match) {
            if (IsWindowVisible(window))
                return window;
            if (!hiddenMatch)
                hiddenMatch = window;
        }
        // By class the count runs over every window in order, visible or not; "find class Edit 3"
        // returns the third Edit met.
        if (how == "class" && CompareClass(state->windowClass->name, step.words[1].c_str()) && --wanted == 0)
            return window;
    }
    return hiddenMatch;
}

// The step language: one row per verb, with the check of its words when a step is read and
// the handler that plays it; a handler marked "on the window found last" runs only while that
// window still exists.
std::span<const StepAnswerer::StepVerb> StepAnswerer::StepVerbs()
{
    // The menu and toolbar verbs share a handler, as do click, dblclick and hover; each handler
    // tells them apart by step.verb.
    static constexpr StepVerb verbs[] = {
        {"answer", &CheckAnswer, &StepAnswerer::PlayAnswer, false},
        {"end", &CheckEnd, &StepAnswerer::PlayEnd, false},
        {"wait", &CheckWait, &StepAnswerer::PlayWait, false},
        {"dialog", &CheckOneText, &StepAnswerer::PlayDialog, false},
        {"find", &CheckFind, &StepAnswerer::PlayFind, false},
        {"key", &CheckKey, &StepAnswerer::PlayKey, false},
        {"menu", &CheckMenu, &StepAnswerer::PlayMenuOrToolBar, false},
        {"toolbar", &CheckCommandId, &StepAnswerer::PlayMenuOrToolBar, false},
        {"command", &CheckCommandId, &StepAnswerer::PlayCommand, false},
        {"expect", &CheckExpect, &StepAnswerer::PlayExpect, false},
        {"click", &CheckMouse, &StepAnswerer::PlayMouse, true},
        {"dblclick", &CheckMouse, &StepAnswerer::PlayMouse, true},
        {"hover", &CheckMouse, &StepAnswerer::PlayMouse, true},
        {"settext", &CheckOneText, &StepAnswerer::PlayText, true},
        {"type", &CheckOneText, &StepAnswerer::PlayText, true},
        {"pick", &CheckPick, &StepAnswerer::PlayPick, true},
    };
    return verbs;
}

const StepAnswerer::StepVerb* StepAnswerer::FindVerb(std::string_view verb)
{
    for (const StepVerb& row : StepVerbs())
        if (row.verb == verb)
            return &row;
    return nullptr;
}

bool StepAnswerer::Play(const Step& step, HWND modal)
{
    // A step on the window found last fails at once if that window was destroyed since it was
    // found.
    if (step.kind->onFoundWindow && !FoundWindowLives(step))
        return false;
    return (this->*step.kind->play)(step, modal);
}

bool StepAnswerer::FoundWindowLives(const Step& step)
{
    if (IsWindow(found_))
        return true;
    Fail(step, "the window found last is gone");
    return false;
}

// An "answer" step where a modal loop asks for a step: the box it waited for never came.
bool StepAnswerer::PlayAnswer(const Step& step, HWND)
{
    Fail(step, "no message box was shown");
    return false;
}

bool StepAnswerer::PlayEnd(const Step& step, HWND modal)
{
    const std::vector<std::string>& w = step.words;
    int result = IDCANCEL;
    long number = 0;
    // A number is tried first, so "end 7" ends with 7; otherwise the word is an answer name, which
    // the check ensured.
    if (!w.empty())
        result = ParseNumber(w[0], number) ? static_cast<int>(number) : Answers().at(AsciiLowered(w[0]));
    Windows().EndModalLoop(modal, result);
    return true;
}

bool StepAnswerer::PlayWait(const Step& step, HWND)
{
    long ms = 0;
    ParseNumber(step.words[0], ms);
    AdvanceClock(static_cast<DWORD>(ms));
    return true;
}

bool StepAnswerer::PlayDialog(const Step& step, HWND modal)
{
    WindowState* state = Windows().Find(modal);
    std::string caption = state ? state->text : "";
    // The running window's caption must match exactly; on success it becomes the window found
    // last, so later clicks or texts act on the dialog itself.
    if (caption != TextOf(step.words[0])) {
        Fail(step, "the window running is \"" + caption + "\"");
        return false;
    }
    found_ = modal;
    return true;
}

bool StepAnswerer::PlayFind(const Step& step, HWND modal)
{
    found_ = FindWindow(step, modal);
    if (!found_) {
        Fail(step, "no such window");
        return false;
    }
    return true;
}

bool StepAnswerer::PlayKey(const Step& step, HWND)
{
    const std::vector<std::string>& w = step.words;
    UINT modifiers = 0;
    Modifiers(w, 1, modifiers, true);
    // The key is pressed without a target window, so it does not need the window found last.
    if (!UserPressKey(KeyOf(w[0]), modifiers)) {
        Fail(step, "no window takes the key");
        return false;
    }
    return true;
}

// Menus, commands and the tool bar belong to the window of the running modal loop.
bool StepAnswerer::PlayMenuOrToolBar(const Step& step, HWND modal)
{
    const std::vector<std::string>& w = step.words;
    long id = 0;
    // The comma expression parses the tool bar step's command id before the button is clicked.
    const MenuChoice choice = step.verb == "menu"
                                  ? UserChooseMenuItem(modal, TextOf(w[0]))
                                  : (ParseNumber(w[0], id), UserClickToolBarButton(modal, static_cast<UINT>(id)));
    if (choice != MenuChoice::Chosen) {
        Fail(step, WhyNotChosen(choice));
        return false;
    }
    return true;
}

bool StepAnswerer::PlayCommand(const Step& step, HWND modal)
{
    long id = 0;
    ParseNumber(step.words[0], id);
    // The command is refused for a disabled window, as a user could not send it.
    if (!IsWindowEnabled(modal)) {
        Fail(step, "the window is disabled");
        return false;
    }
    // Posted, not sent, so the command runs when the modal loop next reads its messages, after
    // this step returns; the high word of 0 is a menu command's notification code.
    PostMessage(modal, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    return true;
}

// "expect menu" and "expect toolbar" look at the running modal loop's window; the other
// expectations at the window found last.
bool StepAnswerer::PlayExpect(const Step& step, HWND modal)
{
    const std::string what = AsciiLowered(step.words[0]);
    if (what == "menu" || what == "toolbar")
        return PlayExpectItem(step, modal);
    if (!FoundWindowLives(step))
        return false;
    return PlayExpectWindow(step);
}

bool StepAnswerer::PlayExpectItem(const Step& step, HWND modal)
{
    const std::vector<std::string>& w = step.words;
    bool enabled = false;
    bool checked = false;
    if (AsciiLowered(w[0]) == "menu") {
        MenuItem* item = UserOpenMenuPath(modal, TextOf(w[1]));
        if (!item) {
            Fail(step, "no such menu item");
            return false;
        }
        enabled = item->enabled;
        checked = item->checked;
    } else {
        long id = 0;
        ParseNumber(w[1], id);
        CToolBar* bar = ToolBarIn(modal);
        // The idle update is sent before the buttons are read, so their enabled and checked states
        // are current.
        SendMessage(modal, WM_IDLEUPDATECMDUI, TRUE, 0);
        const int index = bar ? bar->CommandToIndex(static_cast<UINT>(id)) : -1;
        if (index < 0) {
            Fail(step, "no tool bar button of this command");
            return false;
        }
        enabled = bar->GetButtons()[static_cast<std::size_t>(index)].enabled;
        checked = bar->GetButtons()[static_cast<std::size_t>(index)].checked;
    }
    if (!HoldsItemState(w[2], enabled, checked)) {
        Fail(step, "it is not " + AsciiLowered(w[2]));
        return false;
    }
    return true;
}

bool StepAnswerer::PlayExpectWindow(const Step& step)
{
    const std::vector<std::string>& w = step.words;
    WindowState* state = Windows().Find(found_);
    if (AsciiLowered(w[0]) == "selected") {
        const std::string selected = SelectedText(found_);
        if (selected != TextOf(w[1])) {
            Fail(step, "the selected item is \"" + selected + "\"");
            return false;
        }
        return true;
    }
    if (IsText(w[0])) {
        // GetWindowText cuts the text to fit this buffer, so an expected text over 4095 characters
        // never matches.
        char buffer[4096];
        GetWindowText(found_, buffer, sizeof buffer);
        if (TextOf(w[0]) != buffer) {
            Fail(step, std::string("the text is \"") + buffer + "\"");
            return false;
        }
        return true;
    }
    const std::string what = AsciiLowered(w[0]);
    bool holds = false;
    if (what == "enabled" || what == "disabled")
        holds = state->Enabled() == (what == "enabled");
    else if (what == "visible" || what == "hidden")
        holds = (IsWindowVisible(found_) != FALSE) == (what == "visible");
    else if (what == "checked" || what == "unchecked")
        holds = (SendMessage(found_, BM_GETCHECK, 0, 0) == BST_CHECKED) == (what == "checked");
    else if (what == "focused")
        holds = GetFocus() == found_;
    if (!holds) {
        std::string why = "the window is not " + what;
        if (what == "focused") {
            WindowState* focus = Windows().Find(GetFocus());
            // A focus failure names the window that holds the focus, by class, id and text, to
            // help find the wrong target.
            why += focus ? " (the focus is on " + focus->windowClass->name + " id " + std::to_string(focus->id) +
                               " \"" + focus->text + "\")"
                         : " (no window has the focus)";
        }
        Fail(step, why);
        return false;
    }
    return true;
}

bool StepAnswerer::PlayMouse(const Step& step, HWND)
{
    const std::string& v = step.verb;
    UINT modifiers = 0;
    Modifiers(step.words, 0, modifiers);
    // click and dblclick send the matching mouse action to the window found last; hover only moves
    // the mouse over it.
    bool done = v == "click"      ? UserClick(found_, modifiers)
                : v == "dblclick" ? UserDoubleClick(found_, modifiers)
                                  : UserMoveMouse(found_, modifiers);
    if (!done)
        Fail(step, "the window is hidden or disabled");
    return done;
}

bool StepAnswerer::PlayText(const Step& step, HWND)
{
    if (!UserTypeText(found_, TextOf(step.words[0]), step.verb == "settext")) {
        Fail(step, "the window is hidden or disabled");
        return false;
    }
    return true;
}

// A grid's cell, a tree's item by its path, or an item of a list, combo box or tab strip.
bool StepAnswerer::PlayPick(const Step& step, HWND)
{
    const std::vector<std::string>& w = step.words;
    // A cell is tried first, whatever the window's class; row and column come from the checked
    // words.
    if (AsciiLowered(w[0]) == "cell") {
        long row = 0;
        long col = 0;
        ParseNumber(w[1], row);
        ParseNumber(w[2], col);
        if (!UserPickGridCell(found_, row, col)) {
            Fail(step, "no such cell (or a fixed one), or the window is not a grid the user can reach");
            return false;
        }
        return true;
    }
    WindowState* state = Windows().Find(found_);
    if (CompareClass(state->windowClass->name, "SysTreeView32")) {
        // A tree takes only a quoted path, so "#N" fails on a tree.
        if (!IsText(w[0]) || !UserPickTreeItem(found_, TextOf(w[0]))) {
            Fail(step, "no tree item has this path, or the tree cannot be reached");
            return false;
        }
        return true;
    }
    const bool combo = CompareClass(state->windowClass->name, "ComboBox");
    const bool tabs = CompareClass(state->windowClass->name, WC_TABCONTROL);
    long index = -1;
    if (IsText(w[0])) {
        const std::string text = TextOf(w[0]);
        if (tabs)
            index = FindTabItem(found_, text);
        else
            index = static_cast<long>(SendMessage(found_, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                                  static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    } else {
        // "#3" gives index 3, the word's text after the '#'.
        ParseNumber(w[0].substr(1), index);
    }
    if (index < 0 || !UserPickItem(found_, static_cast<int>(index))) {
        Fail(step, "no such item, or the window is not a list the user can reach");
        return false;
    }
    return true;
}
