/*
 * Holds every global the option parse touches: the platform's family hook, g_options, g_file_names
 * and the DOS backend. SetUp sets them and TearDown restores them, so each test starts from the
 * supported family's defaults. The family is read from a global, so use_family can switch it in
 * the middle of a test; it also resets the option record. Tests add rows, write the INI file, then
 * call parse. State left by one parse carries over to the next parse in the same test.
 */
#pragma once
// A fixture for the option parse: a chosen chipset family, fresh option record and file
// names, a small test table, a fake DOS keyboard for the help pages' pauses, and an INI
// file in a temporary folder. `parse` runs the token reader and the parse as start-up does
// and keeps what they printed.

#include "diagnostics/framework/ChipsetGate.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionParser.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionTokens.h"
#include "diagnostics/framework/TestEntry.h"

#include "FakeDos.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Read through parse_test_family, which is the hook given to the platform, so changing this value
// switches the family without registering the platform again.
inline std::uint32_t g_parse_test_family = 0x80000;
inline std::uint32_t parse_test_family() { return g_parse_test_family; }

inline std::int32_t parse_test_handler(TestEntry*) { return 0; }

// result starts as OPTIONS_ERROR, so an outcome whose tokens could not be built reads as a failed
// parse.
struct ParseOutcome {
    bool tokens_built = false;
    int result = OPTIONS_ERROR;
    std::vector<std::string> tokens;
    std::string out; // standard output
    std::string err; // standard error
};

class OptionParseTest : public ::testing::Test {
protected:
    // The family with the widest gate, and the supported one that opens nothing.
    static constexpr std::uint32_t open_family = 0x20000;
    static constexpr std::uint32_t supported_family = 0x80000;

    void SetUp() override
    {
        g_parse_test_family = supported_family;
        set_framework_platform({parse_test_family, nullptr, nullptr});
        g_options = default_options(0);
        reset_file_names();
        // The INI name points into the temporary folder, so write_ini and the missing-file cases
        // both use that path.
        set_file_name(g_file_names.ini, folder_.file("PRAXOTEK.INI").c_str());
        // dos_ does not own the fake; the scoped backend does. dos_ stays valid until TearDown
        // resets backend_, which is why that reset comes first there.
        auto fake = std::make_unique<FakeDos>();
        dos_ = fake.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(fake));
        table_ = {};
        add_row("pci_info", 2);
        add_row("cpu_info", 2);
        add_row("memory_info", 2);
    }

    void TearDown() override
    {
        backend_.reset();
        reset_framework_platform();
        reset_file_names();
        g_options = default_options(0);
    }

    // Replaces the whole option record with the new family's defaults, so any option a test sets
    // by hand must come after this call.
    void use_family(std::uint32_t family)
    {
        g_parse_test_family = family;
        g_options = default_options(family_option_mask());
    }

    // Rows fill the table from the front. The table was zeroed, and copying at most TEST_NAME_SIZE
    // - 1 characters leaves the last name byte zero as a terminator.
    TestEntry& add_row(const char* name, std::uint16_t display_class, std::uint16_t order = 0)
    {
        TestEntry& row = table_[rows_++];
        row.enabled = 1;
        row.handler = parse_test_handler;
        std::strncpy(row.name, name, TEST_NAME_SIZE - 1);
        row.order = order;
        row.display_class = display_class;
        return row;
    }

    // Throws when no row has the name, so a misspelled name fails the test instead of matching
    // some other row.
    TestEntry& row(const char* name)
    {
        for (TestEntry& r : table_)
            if (std::strcmp(r.name, name) == 0)
                return r;
        throw std::runtime_error(name);
    }

    void write_ini(const std::string& text)
    {
        std::ofstream(folder_.file("PRAXOTEK.INI"), std::ios::binary) << text;
    }

    ParseOutcome parse(std::vector<std::string> args)
    {
        // argv[0] is the program name and the array ends with a null pointer, as main receives
        // them. The pointers stay valid because args lives until the function returns.
        args.insert(args.begin(), "praxotek");
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);

        ParseOutcome outcome;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        std::unique_ptr<OptionTokens> tokens = build_option_tokens(static_cast<int>(args.size()), argv.data());
        // When the reader returns no list, parse_options is skipped and the outcome keeps
        // OPTIONS_ERROR and no tokens.
        if (tokens) {
            outcome.tokens_built = true;
            for (int i = 0; i < tokens->count(); ++i)
                outcome.tokens.emplace_back((*tokens)[i]);
            // parse_options writes into g_options and table_, and nothing resets them between
            // calls. A later parse in the same test therefore starts from what the earlier one
            // left.
            outcome.result = parse_options(*tokens, table_);
        }
        outcome.err = ::testing::internal::GetCapturedStderr();
        outcome.out = ::testing::internal::GetCapturedStdout();
        return outcome;
    }

    TempFolder folder_;
    FakeDos* dos_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
    std::array<TestEntry, TEST_TABLE_ROWS> table_{};
    std::size_t rows_ = 0;
};
