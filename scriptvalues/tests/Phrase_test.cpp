/*
 * Unit tests for the script value phrases: integer literals in several notations with their 32-bit
 * wrap and cap rules, string decoding and appending, selections and columns that keep copies of
 * their sources, and the ownership rules of Phrase_List and the reference-counted StackElement.
 * The ownership tests use Tracer, a Phrase that logs its id when destroyed, so the log's order
 * shows which owner deleted which phrase and when.
 */
#include "scriptvalues/PhraseColumn.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"
#include "scriptvalues/StackElement.h"
#include "scriptvalues/ParseException.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PhraseIntConst, LiteralKindsReadTheirNotation)
{
    // Built inside a lambda because a braced initializer list holds const elements, and a
    // unique_ptr cannot be moved out of one.
    const std::vector<std::pair<std::unique_ptr<PhraseIntConst>, std::int32_t>> cases = [] {
        std::vector<std::pair<std::unique_ptr<PhraseIntConst>, std::int32_t>> v;
        // Plain decimal text past 32 bits keeps the low 32 bits: 4294967295 is all bits set, read
        // as -1, and 4294967296 wraps to 0.
        v.emplace_back(std::make_unique<PhraseDecInt>("4294967295"), -1);
        v.emplace_back(std::make_unique<PhraseDecInt>("2147483648"), INT32_MIN);
        v.emplace_back(std::make_unique<PhraseDecInt>("4294967296"), 0);
        v.emplace_back(std::make_unique<PhraseDecInt>("42"), 42);
        v.emplace_back(std::make_unique<PhraseDecInt>("4294967295", DecimalRange::Unsigned), -1);
        v.emplace_back(std::make_unique<PhraseDecInt>("2147483648", DecimalRange::Unsigned), INT32_MIN);
        // With DecimalRange::Unsigned, a value beyond 4294967295 stops at all bits set, so
        // 99999999999 also reads as -1 instead of wrapping.
        v.emplace_back(std::make_unique<PhraseDecInt>("99999999999", DecimalRange::Unsigned), -1);
        v.emplace_back(std::make_unique<PhraseHexInt>("0xFFFFFFFF"), -1);
        // Hex text of nine digits keeps its low eight, so the leading 1 of 0X123456789 is dropped.
        v.emplace_back(std::make_unique<PhraseHexInt>("0X123456789"), 0x23456789);
        v.emplace_back(std::make_unique<PhraseHexEndInt>("0FFh"), 255);
        v.emplace_back(std::make_unique<PhraseBinInt>("0b101"), 5);
        v.emplace_back(std::make_unique<PhraseBinEndInt>("101B"), 5);
        v.emplace_back(std::make_unique<PhraseBinEndInt>("0b"), 0);
        return v;
    }();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first->GetValue(), cases[i].second) << "case " << i;
    PhraseIntConst set(3);
    set.SetValue(-9);
    EXPECT_EQ(set.GetValue(), -9);
}

// Each kind a grammar names reads its own notation.
TEST(PhraseIntConst, EachLiteralKindReadsItsNotation)
{
    const struct {
        IntLiteral kind;
        const char* text;
        std::int32_t value;
    } cases[] = {
        {IntLiteral::Decimal, "10", 10}, {IntLiteral::Decimal, "4294967295", -1},
        {IntLiteral::Hex0x, "0x10", 16}, {IntLiteral::Bin0b, "0b10", 2},
        {IntLiteral::HexH, "10h", 16},   {IntLiteral::BinB, "10b", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIntLiteral(c.kind, c.text)->GetValue(), c.value) << c.text;
}

TEST(Phrase_String, DecodesAndAppends)
{
    // The two characters backslash and n in the source text decode to one newline.
    Phrase_String s("a\\nb");
    EXPECT_STREQ(s.GetText(), "a\nb");
    Phrase_String ab("ab");
    ab.Append("cd");
    EXPECT_STREQ(ab.GetText(), "abcd");
    // A null source gives empty text, not a null pointer.
    Phrase_String none(nullptr);
    EXPECT_STREQ(none.GetText(), "");
}

TEST(PhraseListSelectionAndColumn, CopyWhatTheyAreGiven)
{
    auto number = std::make_unique<PhraseHexInt>("0x10");
    auto text = std::make_unique<Phrase_String>("Sixteen");
    PhraseListSelection selection(*number, *text);
    auto bytes = std::make_unique<PhraseDecInt>("2");
    PhraseColumn column(*text, bytes.get(), nullptr, 3);
    // Destroying the sources before reading shows that the selection and the column kept their own
    // values.
    number.reset();
    text.reset();
    bytes.reset();
    EXPECT_EQ(selection.GetValue(), 16);
    EXPECT_STREQ(selection.GetText(), "Sixteen");
    EXPECT_STREQ(column.GetTitle(), "Sixteen");
    EXPECT_EQ(column.GetBytes(), 2);
    // The bits argument was null, which reads back as 0.
    EXPECT_EQ(column.GetBits(), 0);
    EXPECT_EQ(column.GetFormat(), 3);
}

// Records the order in which phrases die.
class Tracer : public Phrase {
public:
    Tracer(int id, std::vector<int>& log) : id_(id), log_(log) {}
    ~Tracer() override { log_.push_back(id_); }

private:
    int id_;
    std::vector<int>& log_;
};

TEST(Phrase_List, OwnsItsEntriesAndIgnoresNone)
{
    std::vector<int> died;
    {
        Phrase_List empty(nullptr);
        EXPECT_EQ(empty.GetCount(), 0u);
        empty.Append(nullptr);
        EXPECT_EQ(empty.GetCount(), 0u);

        auto* list = new Phrase_List(new Tracer(1, died));
        list->Append(new Tracer(2, died));
        list->Append(new Tracer(3, died));
        // A user moves entry 2 out and sets its slot to none.
        std::unique_ptr<Phrase> moved(list->Release(1));
        EXPECT_EQ(list->GetAt(1), nullptr);
        // Deleting through the base pointer reaches Phrase_List's destructor because Phrase's
        // destructor is virtual, as Tracer's override shows; the list deletes entries 1 and 3 and
        // skips the empty slot.
        delete static_cast<Phrase*>(list); // through the Phrase base
        EXPECT_EQ(died, (std::vector<int>{1, 3}));
    }
    // The released entry dies last, when its unique_ptr leaves the block.
    EXPECT_EQ(died, (std::vector<int>{1, 3, 2}));
}

TEST(StackElement, OwnsItsPhraseAndCountsReferences)
{
    std::vector<int> died;
    auto* element = new StackElement<Phrase>(new Tracer(1, died));
    // A new element starts at 0; in this sequence Retain adds one and Release takes one away.
    EXPECT_EQ(element->GetCount(), 0);
    element->Retain();
    element->Retain();
    element->Release();
    EXPECT_TRUE(died.empty());
    element->Release(false); // count 0, deletion suppressed: still alive
    EXPECT_TRUE(died.empty());
    try {
        // The count is already 0, so this Release would go below zero and throws instead; the
        // lines that follow expect the count to be left at 0.
        element->Release();
        FAIL();
    } catch (const ParseException& e) {
        EXPECT_EQ(e.GetCode(), ParseError_ReferenceCount);
        EXPECT_STREQ(e.GetMessage(), "SSRef0001e: Reference count less than zero");
    }
    element->Retain();
    // The count goes from 1 to 0 with deletion allowed, which deletes the element together with
    // its phrase and logs 1.
    element->Release();
    EXPECT_EQ(died, (std::vector<int>{1}));

    auto* empty = new StackElement<Phrase>(nullptr);
    empty->Retain();
    empty->Release();
}

TEST(StackElement, TakenPhraseOutlivesTheElement)
{
    std::vector<int> died;
    auto* element = new StackElement<Phrase>(new Tracer(7, died));
    element->Retain();
    // TakePhrase hands the phrase to the caller and empties the element, so the element's deletion
    // on Release leaves the phrase alive.
    std::unique_ptr<Phrase> taken(element->TakePhrase());
    EXPECT_EQ(element->GetPhrase(), nullptr);
    element->Release();
    EXPECT_TRUE(died.empty());
    taken.reset();
    EXPECT_EQ(died, (std::vector<int>{7}));
}

} // namespace
