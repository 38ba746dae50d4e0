// The grammar actions of the platform-data language: each calls the platform list or
// builds the value of its left-hand side.

#include "bandwidth/PDataYacc.h"

#include "PDataGrammarParser.h"
#include "bandwidth/PDataLex.h"
#include "bandwidth/PhraseListDisplay.h"
#include "base/HexDigit.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Kinds of the plain choice lists, by production.
int SelectionListKind(int production)
{
    switch (production) {
    case 9: return PLATFORM_LIST_OS;
    case 14: return PLATFORM_LIST_MEM_CHANNEL;
    case 15: return PLATFORM_LIST_MEM_FREQ;
    case 16: return PLATFORM_LIST_GFX_SPEED;
    case 17: return PLATFORM_LIST_ISOCH_SLOT;
    default: return PLATFORM_LIST_COLOR;
    }
}

// A value of the kind the grammar puts at that position.
template <class T>
T& As(Phrase* phrase, int production)
{
    T* value = dynamic_cast<T*>(phrase);
    if (value == nullptr) {
        const std::string message =
            "production " + std::to_string(production) + " has a value of another kind";
        throw ParseException(ParseError_Position, message);
    }
    return *value;
}

// Whether the digits after a number's prefix (the lexer's, all of the base) give a value of
// at most 32 bits.
bool FitsIn32Bits(const std::string& digits, unsigned base)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * base + static_cast<unsigned>(ParseHexDigit(c));
        if (value > 0xFFFFFFFFu)
            return false;
    }
    return true;
}

// A number of the platform data is an unsigned 32-bit value: a longer one is an error of the
// data at its line, as a syntax error is.
void CheckNumberRange(const ParseLexeme& number, unsigned base)
{
    const std::size_t prefix = base == 10 ? 0 : 2;
    if (!FitsIn32Bits(number.text.substr(std::min(prefix, number.text.size())), base))
        throw ParseException(ParseError_Syntax, "number out of range: " + number.text, number.line);
}

std::vector<SELECTION_STRUCT> Entries(const Phrase_List& list, int production)
{
    std::vector<SELECTION_STRUCT> entries;
    for (Phrase* element : list) {
        const auto& entry = As<PhraseListSelection>(element, production);
        entries.push_back(SELECTION_STRUCT{entry.GetValue(), entry.GetText()});
    }
    return entries;
}

DISPLAY_SELECTIONS DisplaySelection(const PhraseListDisplay& display, int production)
{
    DISPLAY_SELECTIONS selection;
    selection.value = display.GetEntry()->GetValue();
    selection.text = display.GetEntry()->GetText();
    selection.subList = Entries(*display.GetList(), production);
    return selection;
}

} // namespace

void PDataYacc::Parse(const char* text)
{
    PDataLex lexer(text != nullptr ? std::string(text) : std::string());
    SetLexer(&lexer);
    struct Unset {
        PDataYacc& parser;
        ~Unset() { parser.SetLexer(nullptr); }
    } unset{*this};
    Run<pdatagrammar::Tables>();
}

ParseStackElement* PDataYacc::Reduce(int production, int /*size*/)
{
    auto value = [](Phrase* phrase) { return new StackElement<Phrase>(phrase); };
    auto number = [&](int position) {
        return As<PhraseIntConst>(GetPhrase(position), production).GetValue();
    };
    auto string = [&](int position) -> const std::string& {
        return As<Phrase_String>(GetPhrase(position), production).Text();
    };

    switch (production) {
    case 2:
        platforms_.SetTitle(string(1));
        return nullptr;
    case 3:
        platforms_.SetVersion(string(1));
        return nullptr;
    case 7:
    case 8:
        platforms_.CommitPlatform(number(2), number(4), string(0));
        return nullptr;
    case 9:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        platforms_.AddSelectionList(SelectionListKind(production),
                                    Entries(As<Phrase_List>(GetPhrase(2), production), production));
        return nullptr;
    case 19:
    case 20: {
        As<PhraseListSelection>(GetPhrase(2), production);
        As<Phrase_List>(GetPhrase(4), production);
        const PhraseListDisplay display(static_cast<PhraseListSelection*>(TakePhrase(2)),
                                        static_cast<Phrase_List*>(TakePhrase(4)));
        if (production == 19)
            platforms_.AddDisplay(DisplaySelection(display, production));
        else
            platforms_.AddClocks(DisplaySelection(display, production));
        return nullptr;
    }
    case 21: {
        auto& list = As<Phrase_List>(GetPhrase(0), production);
        As<PhraseListSelection>(GetPhrase(2), production);
        list.Append(TakePhrase(2));
        return value(TakePhrase(0));
    }
    case 22:
        As<PhraseListSelection>(GetPhrase(0), production);
        return value(new Phrase_List(TakePhrase(0)));
    case 23:
        return value(new PhraseListSelection(As<PhraseIntConst>(GetPhrase(2), production),
                                             As<Phrase_String>(GetPhrase(0), production)));
    case 26:
        // The number is an unsigned 32-bit value on its way to the context.
        platforms_.SetDefault(string(0).c_str(),
                              static_cast<double>(static_cast<std::uint32_t>(number(2))));
        return nullptr;
    case 27:
        CheckNumberRange(GetLexeme(0), 16);
        return value(new PhraseHexInt(GetLexemeText(0)));
    case 28:
        CheckNumberRange(GetLexeme(0), 10);
        return value(new PhraseDecInt(GetLexemeText(0), DecimalRange::Unsigned));
    case 29:
        CheckNumberRange(GetLexeme(0), 2);
        return value(new PhraseBinInt(GetLexemeText(0)));
    case 30:
        return value(new Phrase_String(GetLexemeText(1)));
    case 31:
        return value(new Phrase_String(""));
    default:
        return nullptr; // productions that only group
    }
}
