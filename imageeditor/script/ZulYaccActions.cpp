// The actions of the main grammar (ZulGrammar.y), by production number. Actions only build
// script values and call the builder; values read at positions are borrowed unless taken.

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imageeditor/script/ZulYacc.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/PhraseColumn.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

namespace {

// The grammar's production numbers that Act tells apart, which must match the grammar's own
// numbering. Missing numbers are productions without a value or members of the ranges Act
// dispatches: ItemEditHex 27 through ItemEditBinEndHelp 36 are the ten EditNum productions,
// ColumnFirst 53 through ColumnLast 60 the eight Column ones.
enum Production : int {
    BodyOfPages = 3,
    PagesFirst = 4,
    PagesMore = 5,
    PageItems = 6,
    PageItemsPages = 7,
    PageItemsTable = 8,
    PageItemsTablePages = 9,
    PageTable = 10,
    PageTablePages = 11,
    VersionNumber = 14,
    VersionText = 15,
    ChecksumRange = 16,
    AddressNumber = 17,
    AddressSymbol = 18,
    ItemsFirst = 19,
    ItemsFirstIntern = 20,
    ItemsMore = 21,
    ItemsMoreIntern = 22,
    ItemTitle = 23,
    ItemTitleB = 24,
    ItemCombo = 25,
    ItemComboHelp = 26,
    ItemEditHex = 27,
    ItemEditBinEndHelp = 36,
    ItemEditText = 37,
    ItemEditTextHelp = 38,
    ItemMultiText = 39,
    ItemMultiTextHelp = 40,
    ItemLink = 41,
    ItemLinkHelp = 42,
    ItemStringTable = 43,
    ItemStringTableHelp = 44,
    TablesFirst = 45,
    ItemTable = 46,
    ItemTableHelp = 47,
    StringsFirst = 48,
    StringsMore = 49,
    StringEntry = 50,
    ColumnsFirst = 51,
    ColumnsMore = 52,
    ColumnFirst = 53,
    ColumnLast = 60,
    ListDefinition = 64,
    ChoicesFirst = 65,
    ChoicesMore = 66,
    ChoiceEntry = 67,
    HelpText = 68,
    SkipBytes = 72,
    SkipBits = 73,
    FindText = 74,
    PointerBaseText = 75,
    PointerBaseNumbers = 76,
    PointerBaseReset = 77,
    Align = 78,
    FieldBytes = 80,
    FieldBits = 81,
    IndirectSized = 82,
    IndirectSizedOffsetBytes = 83,
    IndirectSizedOffsetBits = 84,
    IndirectConstant = 85,
    IndirectConstantOffsetBytes = 86,
    IndirectConstantOffsetBits = 87,
    TextFirst = 88,
    TextMore = 89,
    NumbersFirst = 90,
    NumbersMore = 91,
    NumberDecimal = 92,
    NumberHex0x = 93,
    NumberBin0b = 94,
    NumberHexH = 95,
    NumberBinB = 96,
    NumberEof = 97,
};

// The literal kind of each number production, from NumberDecimal on (NumberEof aside).
constexpr IntLiteral NumberLiterals[] = {IntLiteral::Decimal, IntLiteral::Hex0x, IntLiteral::Bin0b, IntLiteral::HexH,
                                         IntLiteral::BinB};
// NumberDecimal 92 through NumberBinB 96 make five entries, indexed by production minus
// NumberDecimal, so the table must keep exactly this order.
static_assert(std::size(NumberLiterals) == NumberBinB - NumberDecimal + 1);

// EOF as a number: the image's last byte. The checksum range tells it from a number written
// out, because EOF for Image and Thru asks for the range found in the image.
class PhraseEofInt : public PhraseIntConst {
public:
    using PhraseIntConst::PhraseIntConst;
};

// EOF is told apart by dynamic type alone, so a written number equal to the EOF value still counts
// as written out.
bool IsEof(const PhraseIntConst& number)
{
    return dynamic_cast<const PhraseEofInt*>(&number) != nullptr;
}

// A number literal whose value does not fit in 32 bits. It holds the value its kind reads
// (wrapped or cut, as every number is) and the literal as written, so that an address, which
// must never wrap, can refuse it by name.
class PhraseWideInt : public PhraseIntConst {
public:
    // The value is what ReadIntLiteral produced, already wrapped or cut; the text is the literal
    // as written, kept only for the error message.
    PhraseWideInt(std::int32_t value, std::string text) : PhraseIntConst(value), text_(std::move(text)) {}
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};

// Whether the literal's digits, its prefix or suffix aside, make a value beyond 32 bits.
bool Beyond32Bits(IntLiteral kind, std::string_view text)
{
    // The min keeps a text shorter than its two-character prefix from being over-trimmed.
    if (kind == IntLiteral::Hex0x || kind == IntLiteral::Bin0b)
        text.remove_prefix(std::min<std::size_t>(2, text.size()));
    if ((kind == IntLiteral::HexH || kind == IntLiteral::BinB) && !text.empty())
        text.remove_suffix(1);
    // Leading zeros do not count: 0x000000001 has one digit left. An all-zero literal makes
    // find_first_not_of return npos, the min clamps it, and the empty rest is never beyond.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    switch (kind) {
    case IntLiteral::Hex0x:
    // Eight hex digits fill 32 bits, so 0x100000000 with nine digits left is beyond.
    case IntLiteral::HexH: return text.size() > 8;
    case IntLiteral::Bin0b:
    case IntLiteral::BinB: return text.size() > 32;
    // Decimal texts of equal length compare as strings the way their numbers do: "4294967296" is
    // greater than "4294967295", so it is beyond, while any eleven-digit text is beyond by length.
    default: return text.size() > 10 || (text.size() == 10 && text > "4294967295");
    }
}

// An address of the information block written as a literal beyond 32 bits is an error that
// names it, never the wrapped address.
void RefuseWideAddress(const PhraseIntConst& address, const char* part, const char* after)
{
    // Only a PhraseWideInt is refused. The message is part, a space, the literal, then the after
    // text: Thru written as 0x1FFFFFFFF gives "Invalid checksum address: Thru 0x1FFFFFFFF ".
    if (const auto* wide = dynamic_cast<const PhraseWideInt*>(&address))
        throw Except_Base("Script Error: ", "ZulYacc::Parse", "Invalid checksum address: %s %s%s", part,
                          wide->GetText().c_str(), after);
}

} // namespace

const Phrase_String& ZulYacc::Text(int position) const
{
    // The cast is unchecked, so the position must hold a Phrase_String in the production being
    // reduced.
    return *static_cast<const Phrase_String*>(GetPhrase(position));
}

const PhraseIntConst& ZulYacc::Number(int position) const
{
    return *static_cast<const PhraseIntConst*>(GetPhrase(position));
}

Phrase_List* ZulYacc::List(int position) const
{
    return static_cast<Phrase_List*>(GetPhrase(position));
}

Phrase_List* ZulYacc::TakeList(int position)
{
    return static_cast<Phrase_List*>(TakePhrase(position));
}

const Phrase_String* ZulYacc::Help(int position) const
{
    // A production with help and its twin without it differ only by the trailing help, so a
    // position past the production's size means the shorter one was reduced: Help(5) on a
    // five-element EditText yields none.
    if (position >= GetProductionSize())
        return nullptr;
    return &Text(position);
}

Phrase* ZulYacc::Act(int production)
{
    switch (production) {
    case BodyOfPages:
        // The list stays on the stack; AddPages moves its pages out and sets their slots to none,
        // so only the emptied list dies with its stack element.
        document_.AddPages(*List(1));
        return nullptr;
    case PagesFirst:
    case TablesFirst:
    case StringsFirst:
    case ColumnsFirst:
    case ChoicesFirst:
    case NumbersFirst:
        // Taking the first element out of its slot keeps its stack element from destroying it once
        // the list owns it.
        return new Phrase_List(TakePhrase(0));
    case PagesMore:
    case StringsMore:
    case ColumnsMore:
    case ChoicesMore: {
        Phrase_List* list = TakeList(0);
        list->Append(TakePhrase(1));
        return list;
    }
    case NumbersMore: {
        Phrase_List* list = TakeList(0);
        // The new number sits at position 2, past the token between the two numbers.
        list->Append(TakePhrase(2));
        return list;
    }
    case VersionNumber:
        document_.SetVersion(&Number(1), nullptr);
        return nullptr;
    case VersionText:
        document_.SetVersion(nullptr, &Text(1));
        return nullptr;
    case ChecksumRange:
        ActChecksumRange();
        return nullptr;
    case AddressNumber:
        return TakePhrase(0);
    case AddressSymbol:
        // Addresses above 0x7FFFFFFF turn negative as int32 here; ActChecksumRange casts them back
        // to uint32, which restores the same bits.
        return new PhraseIntConst(std::int32_t(document_.GetSymbolAddress(GetLexemeText(0))));
    case ItemsFirst:
        return new Phrase_List(TakePhrase(0));
    case ItemsFirstIntern:
        // The item was built and is dropped with its stack element.
        return new Phrase_List();
    case ItemsMore: {
        Phrase_List* list = TakeList(0);
        list->Append(TakePhrase(1));
        return list;
    }
    case ItemsMoreIntern:
        // The list at position 0 is passed on unchanged and the intern item at position 1 dies
        // with its stack element.
        return TakePhrase(0);
    case StringEntry:
    case HelpText:
        return TakePhrase(1);
    case ChoiceEntry:
        return new PhraseListSelection(Number(1), Text(3));
    case ListDefinition:
        // The list is taken before the call, so the document owns the selections even when AddList
        // raises.
        document_.AddList(GetLexemeText(1), std::unique_ptr<Phrase_List>(TakeList(2)));
        return nullptr;
    case TextFirst:
        return new Phrase_String(GetLexemeText(1));
    case TextMore: {
        // Each further string body's lexeme at position 2 is appended to the text taken from
        // position 0.
        auto* text = static_cast<Phrase_String*>(TakePhrase(0));
        text->Append(GetLexemeText(2));
        return text;
    }
    default:
        break;
    }
    // The remaining productions come in contiguous blocks, each dispatched to one helper; the
    // switch above has already returned for the single ones.
    if (production >= PageItems && production <= PageTablePages)
        return ActPage(production);
    if (production >= ItemTitle && production <= ItemTableHelp)
        return ActItem(production);
    if (production >= ColumnFirst && production <= ColumnLast)
        return ActColumn(production);
    if (production >= SkipBytes && production <= IndirectConstantOffsetBits)
        return ActDefinition(production);
    if (production >= NumberDecimal && production <= NumberEof)
        return ActNumber(production);
    return nullptr; // the productions without a value
}

Phrase* ZulYacc::ActPage(int production)
{
    // Page text [Items] [Tables] [Pages] EndPage; the parts present follow the name in order.
    const bool hasItems = production <= PageItemsTablePages;
    const bool hasTable = production == PageItemsTable || production == PageItemsTablePages ||
                          production >= PageTable;
    const bool hasPages = production == PageItemsPages || production == PageItemsTablePages ||
                          production == PageTablePages;
    int position = 2;
    Phrase_List* items = hasItems ? List(position++) : nullptr;
    Phrase_List* table = hasTable ? List(position++) : nullptr;
    Phrase_List* pages = hasPages ? List(position++) : nullptr;
    // release hands the page to the parse stack as a raw pointer; the lists stay borrowed, NewPage
    // moving their elements out.
    return document_.GetItemFactory().NewPage(Text(1), items, table, pages).release();
}

Phrase* ZulYacc::ActItem(int production)
{
    ScriptItemFactory& items = document_.GetItemFactory();
    if (production >= ItemEditHex && production <= ItemEditBinEndHelp) {
        // EditNum symbol , text , STYLE [, HelpSpec]: two productions per style, in the order
        // HEX, EHEX, DEC, BIN, EBIN.
        const char* symbol = GetLexemeText(1);
        const Phrase_String& title = Text(3);
        const Phrase_String* help = Help(7);
        // Production 33 gives (33 - 27) / 2 = 3, a binary item; Help(7) is none for the even,
        // shorter production.
        switch ((production - ItemEditHex) / 2) {
        case 0:
            return items.NewEditHexFeature(symbol, title, help).release();
        case 1:
            return items.NewEditHexEndFeature(symbol, title, help).release();
        case 2:
            return items.NewEditDecFeature(symbol, title, help).release();
        case 3:
            return items.NewEditBinFeature(symbol, title, help).release();
        default:
            return items.NewEditBinEndFeature(symbol, title, help).release();
        }
    }
    switch (production) {
    case ItemTitle:
        return items.NewStaticFeatures(Text(1).GetText(), 0).release();
    case ItemTitleB:
        return items.NewStaticFeatures(Text(1).GetText(), 1).release();
    case ItemCombo:
    case ItemComboHelp:
        // Combo positions: symbol 1, title 3, list name 5, help 7.
        return items.NewComboFeature(GetLexemeText(1), Text(3), GetLexemeText(5), Help(7))
            .release();
    case ItemEditText:
    case ItemEditTextHelp:
        return items.NewEditTextFeature(GetLexemeText(1), Text(3), Help(5)).release();
    case ItemMultiText:
    case ItemMultiTextHelp:
        return items.NewMultiTextFeature(GetLexemeText(1), Text(3), Help(5)).release();
    case ItemLink:
    case ItemLinkHelp:
        return items.NewLinkFeature(Text(1), Text(3).GetText(), Help(5)).release();
    case ItemStringTable:
    case ItemStringTableHelp:
        return items
            .NewStringTableFeature(GetLexemeText(1), std::unique_ptr<Phrase_List>(TakeList(3)),
                                   Help(5))
            .release();
    default: // ItemTable, ItemTableHelp
        // Unlike the other items, the table's title sits at position 2; the columns at 4 stay
        // borrowed.
        return items.NewTableFeature(GetLexemeText(1), Text(2), *List(4), Help(6)).release();
    }
}

Phrase* ZulYacc::ActColumn(int production)
{
    // Column text , number UNIT , FORMAT: byte and bit alternate, the formats follow in pairs.
    const int index = production - ColumnFirst;
    // Production 56 gives index 3: odd, so a width in bits, and format 3 / 2 = 1.
    const bool bits = index % 2 == 1;
    const PhraseIntConst& width = Number(3);
    return new PhraseColumn(Text(1), bits ? nullptr : &width, bits ? &width : nullptr, index / 2);
}

Phrase* ZulYacc::ActDefinition(int production)
{
    auto value = [this](int position) { return std::optional<std::int32_t>(Number(position).GetValue()); };
    const std::optional<std::int32_t> none;
    switch (production) {
    case SkipBytes:
        document_.SkipPosition(value(1), none);
        break;
    case SkipBits:
        document_.SkipPosition(none, value(1));
        break;
    case FindText:
        document_.FindPosition(Text(1).GetText());
        break;
    case PointerBaseText:
        document_.SetPointerBase(std::string_view(Text(1).GetText()), std::nullopt);
        break;
    case PointerBaseNumbers: {
        std::vector<std::int32_t> numbers;
        // The values are copied into a vector because the span must point at contiguous int32
        // storage that lives through the call.
        for (const Phrase* number : *List(1))
            numbers.push_back(static_cast<const PhraseIntConst*>(number)->GetValue());
        document_.SetPointerBase(std::nullopt, std::span<const std::int32_t>(numbers));
        break;
    }
    case PointerBaseReset:
        document_.SetPointerBase(std::nullopt, std::nullopt);
        break;
    case Align:
        document_.AlignPosition();
        break;
    case FieldBytes:
        document_.AddBiosSymbol(GetLexemeText(0), value(1), none);
        break;
    case FieldBits:
        document_.AddBiosSymbol(GetLexemeText(0), none, value(1));
        break;
    case IndirectSized:
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), GetLexemeText(4), none,
                                    none, none);
        break;
    case IndirectSizedOffsetBytes:
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), GetLexemeText(4), none,
                                    value(7), none);
        break;
    case IndirectSizedOffsetBits:
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), GetLexemeText(4), none,
                                    none, value(7));
        break;
    case IndirectConstant:
        // An empty size symbol goes with a constant size at position 4.
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), "", value(4), none,
                                    none);
        break;
    case IndirectConstantOffsetBytes:
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), "", value(4), value(8),
                                    none);
        break;
    case IndirectConstantOffsetBits:
        document_.AddIndirectSymbol(GetLexemeText(0), GetLexemeText(2), "", value(4), none,
                                    value(8));
        break;
    default:
        break;
    }
    return nullptr;
}

Phrase* ZulYacc::ActNumber(int production)
{
    if (production == NumberEof)
        return new PhraseEofInt(document_.GetEofValue());
    const char* text = GetLexemeText(0);
    const IntLiteral kind = NumberLiterals[production - NumberDecimal];
    std::unique_ptr<PhraseIntConst> number = ReadIntLiteral(kind, text);
    // The check reads the literal's text, not its value, because the value is already wrapped:
    // 0x100000000 reads as a 32-bit value but has nine digits.
    if (Beyond32Bits(kind, text))
        return new PhraseWideInt(number->GetValue(), text);
    return number.release();
}

void ZulYacc::ActChecksumRange()
{
    // Image Address Thru Address At Address
    const PhraseIntConst& image = Number(1);
    const PhraseIntConst& thru = Number(3);
    const PhraseIntConst& at = Number(5);
    // All three are refused before SetChecksumRange, so a wide literal never reaches the document.
    RefuseWideAddress(image, "Image", " ");
    RefuseWideAddress(thru, "Thru", " ");
    RefuseWideAddress(at, "At", "");
    ImageChecksum::EofFlags eof;
    // The range counts as EOF only when both Image and Thru were written as EOF; one of them alone
    // passes as a plain number.
    eof.range = IsEof(image) && IsEof(thru);
    eof.at = IsEof(at);
    document_.SetChecksumRange(std::uint32_t(image.GetValue()), std::uint32_t(thru.GetValue()),
                               std::uint32_t(at.GetValue()), eof);
}
