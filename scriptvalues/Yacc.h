#pragma once
// The parser base through which a grammar action reads the values of the production it
// reduces, under the borrow-or-take rule:
//   GetPhrase(i)      borrows: the element keeps the value and the pop destroys it, so the
//                     action copies what it needs (or moves entries out of a borrowed list,
//                     setting each moved slot to none);
//   TakePhrase(i)     takes: the element's pointer is set to none and the action owns the value
//                     (appended to a list, stored in a new object, or handed on unchanged);
//   GetLexemeText(i)  the text of the lexeme at a terminal's position.
// GetPhrase and TakePhrase at a terminal's position, and GetLexemeText at a nonterminal's,
// raise ParseError_Position, as does any position outside the production.
// Reduce returns a new StackElement<T> holding the value built for the left-hand side
// (MakeValueElement makes it in the parser's pool), or none.

#include "scriptvalues/LRParser.h"
#include "scriptvalues/StackElement.h"

#include <cstdio>
#include <memory>
#include <typeinfo>

template <class T>
class Yacc : public LRParser {
public:
    T* GetPhrase(int position) const { return ValueElement(position).GetPhrase(); }
    T* TakePhrase(int position) { return ValueElement(position).TakePhrase(); }
    const char* GetLexemeText(int position) const
    {
        const ParseLexeme* lexeme = GetElement(position).GetLexeme();
        if (!lexeme)
            Misuse(position, "holds a value, not a lexeme");
        return lexeme->text.c_str();
    }
    ParseStackElement* MakeEmptyElement() override { return MakeValueElement(nullptr); }

    // The whole lexeme at a terminal's position.
    const ParseLexeme& GetLexeme(int position) const
    {
        GetLexemeText(position);
        return *GetElement(position).GetLexeme();
    }

protected:
    // The element for a reduce's value, from the parser's pool; it owns the value from now
    // on (also when no element can be made).
    StackElement<T>* MakeValueElement(T* value)
    {
        std::unique_ptr<T> owned(value);
        StackElement<T>* element = MakeElement<StackElement<T>>(owned.get());
        owned.release();
        return element;
    }

private:
    StackElement<T>& ValueElement(int position) const
    {
        ParseStackElement& element = GetElement(position);
        if (element.GetLexeme())
            Misuse(position, "holds a lexeme, not a value");
        const std::type_info* type = element.GetValueType();
        if (!type || *type != typeid(T))
            Misuse(position, "holds an element of another parser");
        return static_cast<StackElement<T>&>(element);
    }

    [[noreturn]] void Misuse(int position, const char* what) const
    {
        char message[96];
        std::snprintf(message, sizeof message, "position %d of the production %s", position, what);
        throw ParseException(ParseError_Position, message, GetLine());
    }
};
