#pragma once
// Golden files under tests/data. Set KIT_REGENERATE_GOLDEN=1 to rewrite them from the
// current output (on purpose only, then review the difference).

#include "TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <string>

inline void expect_golden(const std::string& actual, const char* name)
{
    const std::string path = std::string(KIT_TEST_DATA) + "/" + name;
    if (std::getenv("KIT_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, read_file(path)) << "golden file " << path;
}
