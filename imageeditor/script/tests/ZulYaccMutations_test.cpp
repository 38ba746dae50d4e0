// Damaged scripts: every script made from a good one by dropping, doubling or swapping one
// token is either accepted or refused with an error record; nothing crashes or leaks.

#include <gtest/gtest.h>

#include <sstream>

#include "ScriptBuilderRecorder.h"

namespace {

// No string literal here contains a space, so splitting on whitespace keeps each token whole and
// Join rebuilds an equivalent script.
const char* Rich =
    "StructDef $a 1 byte $b 3 bits ALIGN $p , $a , 2 bytes , Offset 1 bit "
    "$q , $a , $b SKIP 2 bytes Find_Ptr_Ref 0x1, 0x2 $r , $a , 1 byte EndStruct "
    "List &l Selection 0 , \"off\" Selection 1 , \"on\" EndList "
    "BeginInfoBlock PPVer \"1.0\" Image 0 Thru EOF At EOF EndInfoBlock "
    "Page \"P\" Title \"t\" \"u\" Combo $a , \"A\" , &l , Help \"h\" EditNum $b , \"B\" , HEX Intern "
    "StringTable $a , String \"s\" Table $a \"T\" , Column \"c\" , 1 byte , DEC "
    "Page \"Q\" Link \"go\" , \"P\" EndPage EndPage";

std::vector<std::string> Tokens(const std::string& script)
{
    std::istringstream in(script);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::string Join(const std::vector<std::string>& tokens)
{
    std::string script;
    for (const std::string& token : tokens)
        script += (script.empty() ? "" : " ") + token;
    return script;
}

TEST(ZulYaccMutations, TheRichScriptIsAccepted)
{
    ScriptBuilderRecorder builder(64);
    EXPECT_EQ(builder.Parse(Rich), "");
    EXPECT_EQ(builder.pages.size(), 1u);
}

TEST(ZulYaccMutations, DamagedScriptsAreAcceptedOrRefusedCleanly)
{
    // Makes three variants for each token: dropped, doubled, and swapped with the next one. For
    // the last token, the swap variant stays the original script.
    const std::vector<std::string> tokens = Tokens(Rich);
    int refused = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::vector<std::vector<std::string>> variants(3, tokens);
        variants[0].erase(variants[0].begin() + std::ptrdiff_t(i));
        variants[1].insert(variants[1].begin() + std::ptrdiff_t(i), tokens[i]);
        if (i + 1 < tokens.size())
            std::swap(variants[2][i], variants[2][i + 1]);
        for (const auto& variant : variants) {
            // Uses a fresh builder for each variant, so no symbol, call or error carries over from
            // the one before.
            ScriptBuilderRecorder builder(64);
            const std::string error = builder.Parse(Join(variant));
            if (!error.empty()) {
                ++refused;
                // A refusal must come as an error record that has a name. When it does not, the
                // failing script is printed.
                EXPECT_STRNE(builder.lastError.GetName(), "") << Join(variant);
            }
        }
    }
    // With three variants per token, more refusals than tokens means more than a third of all
    // variants were refused.
    EXPECT_GT(refused, int(tokens.size()));
}

} // namespace
