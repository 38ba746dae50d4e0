// Reading settings files into the document's image: every line kind, line ends, failures
// collected and shown, the TABLE size warning and the settings-failed flag.

#include "SettingsTestSupport.h"

namespace {

// One line applied under PAGE One, and the bytes it should leave: count bytes from offset, as
// blank-separated upper-case hex.
struct LineCase {
    const char* name;
    const char* text;
    std::uint32_t offset;
    std::uint32_t count;
    const char* bytes;
};

class SettingsLineKinds : public SettingsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SettingsLineKinds, EachKindWritesItsField)
{
    const LineCase& c = GetParam();
    ApplyAll(std::string("\r\nPAGE One\r\n") + c.text + "\r\n");
    EXPECT_EQ(Bytes(c.offset, c.count), c.bytes);
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_TRUE(user.dialogs.empty());
}

// Lower-case and single-digit values read back as two upper-case digits. In StringWithBlanks, the
// five characters A, tab, B, blank and c take five of $s's six bytes and a zero ends them.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineKinds,
    ::testing::Values(LineCase{"Value", "$a 7F", 0, 1, "7F"},
                      LineCase{"ValueInLowerCase", "$b 0c", 1, 1, "0C"},
                      LineCase{"ValueOfASingleDigit", "$b c", 1, 1, "0C"},
                      LineCase{"Table", "TABLE $t 10 20 30 40", 2, 4, "10 20 30 40"},
                      LineCase{"StringTable", "STRINGTABLE $t 41 00 42 00", 2, 4, "41 00 42 00"},
                      // Escapes are decoded and blanks in the text stay: the whole rest of the line.
                      LineCase{"StringWithBlanks", "STRING $s A\\tB c", 6, 6, "41 09 42 20 63 00"},
                      // A text as long as its field is written without a terminator.
                      LineCase{"StringFillingTheField", "STRING $s abcdef", 6, 6, "61 62 63 64 65 66"}),
    [](const auto& info) { return std::string(info.param.name); });

// Data that is not blank-separated hexadecimal digits is refused: listed, the field unchanged,
// settings failed.
struct BadValueCase {
    // listed is the single line the failure list must show, naming the page, the symbol and the
    // data as written.
    const char* name;
    const char* line;
    const char* listed;
};

class SettingsBadValues : public SettingsTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(SettingsBadValues, AreListedAndLeaveTheFieldUnchanged)
{
    const BadValueCase& c = GetParam();
    // The good $a line before the bad one is still applied, so bytes 0 and 1 read 7F and an
    // unchanged 02.
    ApplyAll(std::string("\r\nPAGE One\r\n$a 7F\r\n") + c.line + "\r\n");
    EXPECT_EQ(Bytes(0, 2), "7F 02");
    EXPECT_TRUE(doc->IsSettingsFailed());
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].lines, std::vector<std::string>{c.listed});
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsBadValues,
    ::testing::Values(BadValueCase{"NotHex", "$b zz", "PAGE One: $b has not a valid value zz"},
                      BadValueCase{"CPrefix", "$b 0x44", "PAGE One: $b has not a valid value 0x44"},
                      BadValueCase{"HexAmongOthers", "$b zz 0c", "PAGE One: $b has not a valid value zz 0c"},
                      BadValueCase{"NothingAfterTheBlank", "$b ", "PAGE One: $b has not a valid value "},
                      BadValueCase{"StringTable", "STRINGTABLE $t 41 g2", "PAGE One: $t has not a valid value 41 g2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, LfAndCrLfFilesReadTheSame)
{
    const std::string lines[] = {"", "PAGE One", "$a 11", "TABLE $t 01 02 03 04", "STRING $s xy"};
    // Bytes 0 to 11 are zeroed before each pass, so each line-end form must write 11, 01 02 03 04
    // and 78 79 00 itself. Byte 1 stays 00 because no $b line is given.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const auto& line : lines)
            text += line + end;
        doc->GetImage().SetHex(BitAddress(0, 0), BitAddress(12, 0), "00 00 00 00 00 00 00 00 00 00 00 00");
        ApplyAll(text);
        EXPECT_EQ(Bytes(0, 12), "11 00 01 02 03 04 78 79 00 00 00 00") << "line end " << int(end[0]);
    }
    // The last line needs no line end.
    ApplyAll("PAGE One\n$b 2A");
    EXPECT_EQ(Bytes(1, 1), "2A");
}

TEST_F(SettingsTest, SkippedLinesChangeNothing)
{
    const std::string before = Bytes(0, 12);
    // No blank; keyword lines without a symbol and data; an empty line.
    ApplyAll("$a\nTABLE $t\nSTRING $s\nSTRINGTABLE x\n\nPAGE\n");
    EXPECT_EQ(Bytes(0, 12), before);
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_TRUE(user.dialogs.empty());
}

TEST_F(SettingsTest, UnknownSymbolsAreListedAndTheRestIsApplied)
{
    // $z comes before any page line, so its entry has an empty page name. The page name Panel Two
    // keeps its blank, and $b 66, read after the failures, is still applied.
    ApplyAll("$z 01\n\nPAGE Panel Two\n$a 55\n$missing 02\n"
             // Keywords in another letter case are value lines named by that word.
             "Table $t 01 02 03 04\n"
             // A value the image refuses: the text does not fit its field.
             "STRING $s much too long\n$b 66\n");
    EXPECT_EQ(Bytes(0, 2), "55 66");
    EXPECT_TRUE(doc->IsSettingsFailed());
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].caption, "Apply Settings - Unable to apply the following symbols:");
    // The list box sorts its lines.
    EXPECT_EQ(user.dialogs[0].lines,
              (std::vector<std::string>{":  $z : Unable to find symbol.",
                                        "PAGE Panel Two, feature $s: Not a valid length",
                                        "PAGE Panel Two:  $missing : Unable to find symbol.",
                                        "PAGE Panel Two:  Table : Unable to find symbol."}));
}

TEST_F(SettingsTest, AFailedApplyBlocksSavingAndACleanOneClearsIt)
{
    // A symbol that is not found sets the flag, and saving the document is then refused with a
    // box. A later clean apply lets it save without one.
    ApplyAll("PAGE One\n$nothere 01\n");
    ASSERT_TRUE(doc->IsSettingsFailed());
    {
        ScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(doc->OnSaveDocument(imagePath.c_str()));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please appply the correct settings.");
    }
    ApplyAll("PAGE One\n$a 01\n");
    EXPECT_FALSE(doc->IsSettingsFailed());
    ScopedMessageBoxAnswerer boxes;
    EXPECT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

struct TableAnswer {
    const char* name;
    int answer;
    const char* table;  // $t afterwards
    const char* after;  // $b afterwards: the line after the TABLE line
};

class SettingsTableSize : public SettingsTest, public ::testing::WithParamInterface<TableAnswer> {};

TEST_P(SettingsTableSize, TheWarningDecidesAndTheFlagIsSetWhateverTheAnswer)
{
    const TableAnswer& c = GetParam();
    user.answer = [&](const MessageBoxRecord&) { return c.answer; };
    // $t holds four bytes and the TABLE line gives five. Yes writes the first four; No leaves $t
    // unchanged and reads on to $b 99; Cancel stops the reading, so $b keeps 02. The flag ends set
    // in all three cases.
    ApplyAll("PAGE One\n$a 77\nTABLE $t 0A 0B 0C 0D 0E\n$b 99\n$gone 01\n");
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, "Apply Settings Warning");
    EXPECT_EQ(user.boxes[0].text, "The size of the data in the settings file (5), does not\n\rmatch the "
                                  "table size for $t, (4).  Apply setting anyway?");
    EXPECT_EQ(user.boxes[0].style & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(Bytes(0, 1), "77");
    EXPECT_EQ(Bytes(2, 4), c.table);
    EXPECT_EQ(Bytes(1, 1), c.after);
    EXPECT_TRUE(doc->IsSettingsFailed());
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsTableSize,
                         ::testing::Values(TableAnswer{"Yes", IDYES, "0A 0B 0C 0D", "99"},
                                           TableAnswer{"No", IDNO, "03 04 05 06", "99"},
                                           TableAnswer{"Cancel", IDCANCEL, "03 04 05 06", "02"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, CancelAtTheWarningStillShowsWhatFailedBefore)
{
    user.answer = [](const MessageBoxRecord&) { return IDCANCEL; };
    // Cancel at the TABLE line stops the reading before $a 09, so byte 0 keeps 01, but $gone, read
    // earlier, is still listed.
    ApplyAll("PAGE One\n$gone 01\nTABLE $t 01\n$a 09\n");
    EXPECT_EQ(Bytes(0, 1), "01");
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].lines, (std::vector<std::string>{"PAGE One:  $gone : Unable to find symbol."}));
}

TEST_F(SettingsTest, ChosenNamesApplyAllTheirLinesUnderEveryPage)
{
    const std::vector<std::string> chosen = {"$a", "$t"};
    // With chosen names, the $a lines under both pages apply in turn, so the last value, 02, wins.
    // $b and $gone are not chosen, so byte 1 keeps 02 and nothing is reported.
    std::istringstream in("PAGE One\n$a 01\n$b 0F\nPAGE Two\nTABLE $t 09 08 07 06\n$a 02\n$gone 00\n");
    ScopedUserAnswerer answering(user);
    doc->ReadSettings(in, nullptr, false, &chosen);
    EXPECT_EQ(Bytes(0, 6), "02 02 09 08 07 06");
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_TRUE(user.dialogs.empty());
}

TEST_F(SettingsTest, ReadingClearsTheFlagThatAPageSet)
{
    // Even an empty file clears a flag that was set before reading.
    doc->SetSettingsFailed(true);
    ApplyAll("");
    EXPECT_FALSE(doc->IsSettingsFailed());
}

} // namespace
