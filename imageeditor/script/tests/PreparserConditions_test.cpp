/*
 * Checks how the preprocessor's walk handles #if, #elif, #else and #endif: the precedence of
 * operators and unsigned comparisons, which branch's tokens come out, stray and missing
 * directives, and when a symbol in a condition is asked of the condition context. Each case runs a
 * script through Walk and compares the blank-separated token texts and the failure's description.
 */
#include <gtest/gtest.h>

#include "PreparserTestSupport.h"

namespace {

// A script and the token texts the walk must hand out for it, joined by single blanks.
struct ConditionCase {
    const char* script;
    const char* tokens;
};

TEST(PreparserConditions, PrecedenceAndUnsignedValues)
{
    // Traced from the expectations: "1 || 1 && 0" gives $No, so || binds tighter than && here; "!
    // 0 == 2" gives $Yes, so ! applies to the whole comparison; "3 > 2 > 1" gives $No because 3 >
    // 2 yields 1 and 1 > 1 is false; 0xFFFFFFFF > 1 holds, so values compare as unsigned 32-bit
    // numbers.
    const ConditionCase cases[] = {
        {"#if 1 || 1 && 0\n$Yes\n#else\n$No\n#endif", "$No"},
        {"#if ! 0 == 2\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 0 == ! 2\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 1 && 2 == 2\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 3 > 2 > 1\n$Yes\n#else\n$No\n#endif", "$No"},
        {"#if 0xFFFFFFFF > 1\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 4294967295 == 0xFFFFFFFF\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if (1 || 1) && (0 || 2)\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 1 || (1 && 0)\n$Yes\n#else\n$No\n#endif", "$Yes"},
        {"#if 0b101 == 5 && 101b == 5 && 0Fh == 15 && 2 <= 2 && 3 >= 4 == 0 && 1 != 2\n$Yes\n#endif",
         "$Yes"},
        {"#IF 1 < 2\n$Yes\n#ELSE\n$No\n#ENDIF", "$Yes"},
    };
    // Each case must pass with no error as well as with its tokens; streaming the script names the
    // failing case.
    for (const ConditionCase& c : cases) {
        WalkResult r = Walk(c.script);
        EXPECT_EQ(r.error, "") << c.script;
        EXPECT_EQ(r.tokens, c.tokens) << c.script;
    }
}

TEST(PreparserConditions, BranchesAndStrayDirectives)
{
    // An #endif, #else or #elif with no open #if is passed over without tokens and without an
    // error, as the last two cases show.
    const ConditionCase cases[] = {
        {"$A\n#if 1\n$B\n#elif 1\n$C\n#else\n$D\n#endif\n$E", "$A $B $E"},
        {"#if 0\n$B\n#elif 1\n$C\n#elif 1\n$X\n#else\n$D\n#endif", "$C"},
        {"#if 0\n$B\n#elif 0\n$C\n#else\n$D\n#endif", "$D"},
        {"#if 1\n#if 0\n$B\n#else\n$C\n#endif\n$D\n#endif", "$C $D"},
        {"#if 0\n#if 1\n$B\n#else\n$C\n#endif\n$D\n#else\n$E\n#endif", "$E"},
        {"$A\n#endif\n#else\n#elif 1\n$B", "$A $B"},
        {"#if 1\n$A\n#endif\n#endif\n$B", "$A $B"},
    };
    for (const ConditionCase& c : cases) {
        WalkResult r = Walk(c.script);
        EXPECT_EQ(r.error, "") << c.script;
        EXPECT_EQ(r.tokens, c.tokens) << c.script;
    }
}

TEST(PreparserConditions, MissingEndifAfterAllTokens)
{
    // The nested #if 0 is closed, the outer #if is not: its error comes only after $A and $B were
    // handed out.
    WalkResult r = Walk("#if 1\n$A $B\n#if 0\n$C\n#endif");
    EXPECT_EQ(r.tokens, "$A $B");
    EXPECT_EQ(r.error, "Missing matching #endif");
}

// asked lists the symbols the condition context must be asked for, in order; error is the expected
// description, "" for none.
struct EvaluationCase {
    const char* script;
    std::vector<std::string> asked;
    const char* error;
};

TEST(PreparserConditions, ConditionsAreEvaluatedOnlyWhenReached)
{
    // An #elif after a taken branch and any condition inside a skipped group are never asked; &&
    // and || stop after their left side decides; "$x < $one" asks $one first and "$a == $b" fails
    // on $b, so a comparison asks its right side first, while && asks its left side first.
    const EvaluationCase cases[] = {
        {"#if 1\n$A\n#elif $x\n$B\n#endif", {}, ""},
        {"#if 0\n$A\n#elif $x == 2\n$B\n#endif", {"$x"}, ""},
        {"#if 0\n#if $undefined\n$A\n#endif\n#endif", {}, ""},
        {"#if 0 && $u\n#endif\n#if 1 || $u\n#endif", {}, ""},
        {"#if $one && $x\n#endif", {"$one", "$x"}, ""},
        {"#if $a == $b\n#endif", {"$b"}, "Conditional expression $b did not evaluate"},
        {"#if $x < $one\n#endif", {"$one", "$x"}, ""},
    };
    for (const EvaluationCase& c : cases) {
        RecordingConditions conditions;
        // Only $x (2) and $one (1) have values; asking for any other symbol makes
        // RecordingConditions throw.
        conditions.values = {{"$x", 2}, {"$one", 1}};
        WalkResult r = Walk(c.script, conditions);
        EXPECT_EQ(conditions.asked, c.asked) << c.script;
        EXPECT_EQ(r.error, c.error) << c.script;
    }
}

TEST(PreparserConditions, TheWalkReachesAConditionAfterTheTokensAboveIt)
{
    RecordingConditions conditions;
    conditions.values = {{"$x", 2}};
    // askedAfter holds tokensOut at the moment of the question, so 2 proves $x was asked only
    // after $A and $B had come out.
    WalkResult r = Walk("$A $B\n#if 0\n$C\n#elif $x == 2\n$D\n#endif", conditions);
    EXPECT_EQ(r.tokens, "$A $B $D");
    ASSERT_EQ(conditions.askedAfter.size(), 1u);
    EXPECT_EQ(conditions.askedAfter[0], 2u);
}

// Groups nested 10,000 deep: a false group far down skips everything inside it, and a line
// inside every true group comes out.
TEST(PreparserConditions, DeeplyNestedGroupsKeepTheirBranches)
{
    constexpr int Depth = 10000;
    struct DeepCase {
        int falseLevel; // 0: every group is true
        const char* tokens;
    } const cases[] = {{0, "$Top $Deepest $Bottom"}, {Depth / 2, "$Top $Bottom"}, {Depth, "$Top $Bottom"}, {1, ""}};
    for (const DeepCase& c : cases) {
        std::string script;
        for (int level = 1; level <= Depth; ++level) {
            // Every level opens its own #if; $Top follows the first one, so it sits in level 1
            // only.
            script += level == c.falseLevel ? "#if 0\n" : "#if 1\n";
            if (level == 1)
                script += "$Top\n";
        }
        script += "$Deepest\n";
        for (int level = Depth; level >= 1; --level) {
            script += "#endif\n";
            // Emitted right after the #endif that closes level 2, so $Bottom is inside level 1's
            // group alone.
            if (level == 2)
                script += "$Bottom\n";
        }
        WalkResult r = Walk(script.c_str());
        EXPECT_EQ(r.error, "") << c.falseLevel;
        EXPECT_EQ(r.tokens, c.tokens) << c.falseLevel;
    }
}

} // namespace
