#pragma once
// Runs the preprocessor over a script text and collects what the walk hands out.

#include <map>
#include <string>
#include <vector>

#include "imageeditor/script/PreparserYacc.h"
#include "imageeditor/script/ScriptTerminal.h"

// Answers conditions from a table of field values and records every symbol it was asked
// for, with the number of tokens handed out before the question.
class RecordingConditions : public ConditionContext {
public:
    std::map<std::string, std::uint32_t> values;
    std::vector<std::string> asked;
    std::vector<std::size_t> askedAfter;
    std::size_t tokensOut = 0;

    std::uint32_t EvaluateSymbol(std::string_view name) override
    {
        asked.emplace_back(name);
        askedAfter.push_back(tokensOut);
        auto it = values.find(std::string(name));
        if (it == values.end())
            throw Except_Base("Script Error: ", "ZulYacc::Parse",
                              "Conditional expression %.*s did not evaluate", int(name.size()),
                              name.data());
        return it->second;
    }
};

struct WalkResult {
    std::string tokens;      // lexeme texts separated by blanks, "<EOD>" for end-of-definition
    std::string error;       // the description of the failure, if any
    std::vector<ParseLexeme> lexemes;
};

inline WalkResult Walk(const std::string& script, RecordingConditions& conditions)
{
    WalkResult result;
    PreparserYacc preparser;
    try {
        preparser.ParseText(script + "\n");
        while (auto lexeme = preparser.NextToken(conditions)) {
            ++conditions.tokensOut;
            if (!result.tokens.empty())
                result.tokens += ' ';
            result.tokens +=
                lexeme->token == ScriptTerminal::EndOfDefinition ? "<EOD>" : lexeme->text;
            result.lexemes.push_back(*lexeme);
        }
    } catch (const Except_Base& e) {
        result.error = e.GetDescription();
    }
    return result;
}

inline WalkResult Walk(const std::string& script)
{
    RecordingConditions conditions;
    return Walk(script, conditions);
}
