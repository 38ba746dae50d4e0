#pragma once
// One setting of a settings file that could not be applied: why (the error's description)
// and where (the file's last PAGE line, for some lines followed by the feature's symbol).

#include <string>

struct MissingSymbolEntry {
    std::string description;
    std::string location;
};
