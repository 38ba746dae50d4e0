#pragma once
// The parser run time's LR parser: the hooks a program overrides and the positional access
// its actions use. The LALR(1) tables and loop come from GNU bison; this class is what the
// generated parser talks to.
//
// How a grammar plugs in
// ----------------------
// A grammar is a bison file (C++ skeleton) whose rules are listed in the order of their
// production numbers, so that bison's rule numbers are the production numbers (bison's rule 0
// is the accept production), with no mid-rule actions. Every rule has exactly one action, which
// hands the rule to the program's reduce hook by production number:
//
//   %skeleton "lalr1.cc"
//   %require "3.8"
//   %define api.namespace {tinygrammar}
//   %define api.parser.class {Tables}
//   %define api.value.type {ParseElementRef}
//   %parse-param {LRParser& host}
//   %lex-param {LRParser& host}
//   %destructor { } <>                       // lets bison check that every $n is passed on
//   %code requires { #include "scriptvalues/LRParser.h" }
//   %code { KIT_GRAMMAR_GLUE(tinygrammar::Tables) }
//   %token NUMBER 52                          // token numbers are the lexemes' token numbers
//   %%
//   List: List "," Item   { $$ = KIT_REDUCE(1, $1, $2, $3); }   // production 1
//       | Item            { $$ = KIT_REDUCE(2, $1); }           // production 2
//       ;
//   Item: NUMBER          { $$ = KIT_REDUCE(3, $1); }           // production 3
//       | %empty          { $$ = KIT_REDUCE(4); }               // production 4
//       ;
//
// A nonterminal's rules may be split into several groups to keep the numbering. KIT_REDUCE
// passes the right-hand side in order ($1 is position 0); it checks that the number written
// is bison's rule number. kit_grammar() in cmake/Kit.cmake runs bison with -Wall -Werror, so
// a rule without an action or an action that leaves out one of its $n fails the build.
//
// The program's parser derives from Yacc<Phrase> (which derives from this class), overrides
// Reduce, optionally NextLexeme (tokens from elsewhere) or SetLexer (a FlexLexer over a text),
// and parses with Run<tinygrammar::Tables>(). Each shift pushes the element that
// MakeLexemeElement makes for the lexeme; each reduce pushes the element that Reduce returns;
// popped elements are released (also when a parse is abandoned by an exception). Elements
// made with MakeElement (and Yacc's MakeValueElement) come from the parser's own pool; an
// element made with new works the same, at the cost of a heap call.

#include "scriptvalues/ParseElementPool.h"
#include "scriptvalues/ParseElementRef.h"
#include "scriptvalues/ParseException.h"
#include "scriptvalues/ParseLexer.h"
#include "scriptvalues/ParseStackElement.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

class LRParser {
public:
    LRParser() = default;
    LRParser(const LRParser&) = delete;
    LRParser& operator=(const LRParser&) = delete;
    virtual ~LRParser() = default;

    // Hooks.
    // The next lexeme; none means the end of the input. By default, from the lexer set.
    virtual std::optional<ParseLexeme> NextLexeme();
    // The element pushed when a lexeme is shifted.
    virtual ParseStackElement* MakeLexemeElement(ParseLexeme&& lexeme);
    // The action of one production: the elements of its right-hand side are readable by
    // position; returns the new element for the left-hand side (count 0).
    virtual ParseStackElement* Reduce(int production, int size) = 0;
    // The element pushed when Reduce returns none.
    virtual ParseStackElement* MakeEmptyElement() { return MakeElement<ParseStackElement>(); }

    // Positional access during a reduce; position 0 is the leftmost symbol of the right-hand
    // side. A position outside the production raises ParseError_Position.
    ParseStackElement& GetElement(int position) const
    {
        if (!elements_ || position < 0 || position >= size_)
            RefusePosition(position);
        return *elements_[position].Get();
    }
    int GetProductionSize() const { return size_; }
    // The line of the last lexeme read (1 before the first).
    int GetLine() const { return line_; }

    // Called by the generated parser (see KIT_GRAMMAR_GLUE and KIT_REDUCE).
    int ShiftToken(ParseElementRef& value);
    ParseElementRef Reduced(int production, int bisonRule, std::initializer_list<ParseElementRef> rightHandSide);
    void SyntaxError(const std::string& message);

protected:
    // An element of type E made in the parser's pool (count 0, as the hooks return it).
    template <class E, class... Args>
    E* MakeElement(Args&&... args)
    {
        return pool_.Make<E>(std::forward<Args>(args)...);
    }

    // The lexer that the default NextLexeme reads; not owned.
    void SetLexer(ParseLexer* lexer) { lexer_ = lexer; }

    // Parses the whole input with the generated tables. A syntax error raises ParseError_Syntax
    // with the line of the lexeme it was found at.
    template <class Tables>
    void Run()
    {
        line_ = 1;
        syntaxError_.clear();
        Tables tables(*this);
        if (tables.parse() != 0)
            throw ParseException(ParseError_Syntax, syntaxError_.empty() ? "syntax error" : syntaxError_, errorLine_);
    }

private:
    [[noreturn]] void RefusePosition(int position) const;

    // First, so that it goes last: every element is gone before it.
    ParseElementPool pool_;
    ParseLexer* lexer_ = nullptr;
    const ParseElementRef* elements_ = nullptr;  // the right-hand side being reduced
    int size_ = 0;
    int line_ = 1;
    int errorLine_ = 0;
    std::string syntaxError_;
};

// The lexer and error functions a generated parser needs; place in the grammar's %code block.
#define KIT_GRAMMAR_GLUE(Tables)                                                     \
    static int yylex(Tables::value_type* value, LRParser& host)                    \
    {                                                                                \
        return host.ShiftToken(*value);                                              \
    }                                                                                \
    void Tables::error(const std::string& message) { host.SyntaxError(message); }

// The action of one rule: hands production N and its right-hand side to the reduce hook.
// (yyn - 1 is the number of the rule bison reduces, checked against N.)
#define KIT_REDUCE(N, ...) host.Reduced((N), yyn - 1, {__VA_ARGS__})
