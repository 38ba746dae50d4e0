/*
 * Turns each TStrings call into a message to the window that Attach gave. Codes() picks the
 * combo-box or list-box message set by kind, so the same methods serve both controls. Reads and
 * deletes check the position against Count() first.
 */
#include "host/win/FormStrings.h"

#include "host/win/FormException.h"
#include "host/win/WindowApi.h"

struct TStrings::Messages {
    UINT add;
    UINT remove;
    UINT count;
    UINT text;
    UINT textLength;
    UINT reset;
    UINT findExact;
};

const TStrings::Messages& TStrings::Codes() const
{
    // Built once. The members follow the order of Messages, so each field pairs a combo-box
    // message with its list-box match.
    static constexpr Messages combo{CB_ADDSTRING,    CB_DELETESTRING, CB_GETCOUNT,       CB_GETLBTEXT,
                                    CB_GETLBTEXTLEN, CB_RESETCONTENT, CB_FINDSTRINGEXACT};
    static constexpr Messages list{LB_ADDSTRING,   LB_DELETESTRING, LB_GETCOUNT,       LB_GETTEXT,
                                   LB_GETTEXTLEN,  LB_RESETCONTENT, LB_FINDSTRINGEXACT};
    return kind_ == Kind::ComboBox ? combo : list;
}

int TStrings::Count() const
{
    const LRESULT count = SendMessage(window_, Codes().count, 0, 0);
    // A negative (error) answer counts as no items, so CheckIndex then refuses every position.
    return count > 0 ? static_cast<int>(count) : 0;
}

void TStrings::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::OutOfBounds(index);
}

std::string TStrings::Strings(int index) const
{
    CheckIndex(index);
    const LRESULT length = SendMessage(window_, Codes().textLength, static_cast<WPARAM>(index), 0);
    if (length < 0)
        throw EListError::OutOfBounds(index);
    // One byte more for the terminating zero the window writes, dropped again by resize: a text of
    // length 5 is read into 6 bytes and returned as 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(window_, Codes().text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int TStrings::Add(std::string_view text)
{
    // Copied so the window gets a zero-terminated text, which a string_view need not be.
    const std::string copy(text);
    const LRESULT index = SendMessage(window_, Codes().add, 0, reinterpret_cast<LPARAM>(copy.c_str()));
    if (index < 0)
        throw Exception("Out of system resources");
    return static_cast<int>(index);
}

void TStrings::Delete(int index)
{
    CheckIndex(index);
    SendMessage(window_, Codes().remove, static_cast<WPARAM>(index), 0);
}

void TStrings::Clear() { SendMessage(window_, Codes().reset, 0, 0); }

int TStrings::IndexOf(std::string_view text) const
{
    const std::string copy(text);
    // A start position of -1 makes the search begin at the first item.
    const LRESULT index =
        SendMessage(window_, Codes().findExact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(copy.c_str()));
    return index < 0 ? -1 : static_cast<int>(index);
}
