/*
 * Links the LR tables to the lexer and the element stack. ShiftToken pulls lexemes and wraps them
 * as stack elements. Reduced exposes a production's right-hand side while Reduce builds its value,
 * and SyntaxError keeps the first message. line_ follows the lexeme last shifted and is attached
 * to each ParseException thrown here.
 */
#include "scriptvalues/LRParser.h"

#include <climits>
#include <cstdio>

std::optional<ParseLexeme> LRParser::NextLexeme()
{
    if (!lexer_)
        return std::nullopt;
    return lexer_->NextLexeme();
}

ParseStackElement* LRParser::MakeLexemeElement(ParseLexeme&& lexeme)
{
    return MakeElement<ParseStackElement>(std::move(lexeme));
}

void LRParser::RefusePosition(int position) const
{
    char message[96];
    std::snprintf(message, sizeof message, "position %d outside the production (size %d)", position, size_);
    throw ParseException(ParseError_Position, message, line_);
}

int LRParser::ShiftToken(ParseElementRef& value)
{
    std::optional<ParseLexeme> lexeme = NextLexeme();
    if (!lexeme) {
        value = ParseElementRef();
        // With no lexer, or once the lexer is used up, ShiftToken returns token 0, the tables' end
        // of input, with an empty value.
        return 0;
    }
    line_ = lexeme->line;
    // Token numbers 0 and below mean the end to the tables; a lexeme that carries one is a
    // token no rule accepts, never a silent end of the input.
    const int token = lexeme->token > 0 ? lexeme->token : INT_MAX;
    value = ParseElementRef(MakeLexemeElement(std::move(*lexeme)));
    return token;
}

ParseElementRef LRParser::Reduced(int production, int bisonRule, std::initializer_list<ParseElementRef> rightHandSide)
{
    if (production != bisonRule) {
        char message[96];
        std::snprintf(message, sizeof message, "production %d is rule %d of the grammar", production, bisonRule);
        throw ParseException(ParseError_Table, message, line_);
    }
    // Scope clears elements_ and size_ however Reduce ends, by return or by throw. They point into
    // the initializer_list, which lives only for this call.
    struct Scope {
        LRParser& parser;
        ~Scope()
        {
            parser.elements_ = nullptr;
            parser.size_ = 0;
        }
    } scope{*this};
    elements_ = rightHandSide.begin();
    size_ = static_cast<int>(rightHandSide.size());
    ParseStackElement* element = Reduce(production, size_);
    // If Reduce yields null, the result is an empty element, never a null reference.
    return ParseElementRef(element ? element : MakeEmptyElement());
}

void LRParser::SyntaxError(const std::string& message)
{
    // Only the first message is kept, along with the line of the lexeme shifted last at that time.
    if (syntaxError_.empty()) {
        syntaxError_ = message;
        errorLine_ = line_;
    }
}
