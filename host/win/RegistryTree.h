#pragma once
// The registry's keys in memory: three roots, each key with its sub-keys and its typed values
// by name (names compare without regard to ASCII letter case), and the paths that lead to them.

#include "base/AsciiCase.h"
#include "host/win/Registry.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The registry's parts are host/win's own: hidden in libhostwin.so, so that none of them (nor
// the containers of their types) joins the names the library exports.
namespace registry __attribute__((visibility("hidden"))) {

struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareAsciiNoCase(a, b) < 0; }
};

struct RegValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const RegValue&) const = default;
};

struct RegKey {
    std::map<std::string, RegKey, NameLess> subKeys;
    std::map<std::string, RegValue, NameLess> values;
};

// The roots, in the order of their handles (HKEY_CLASSES_ROOT is RootBase).
inline constexpr int RootCount = 3;
inline constexpr std::uintptr_t RootBase = 0x80000000;
inline constexpr const char* RootNames[RootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                     "HKEY_LOCAL_MACHINE"};

struct RegTree {
    RegKey roots[RootCount];
};

// The steps of a key's path below its root.
using KeyPath = std::vector<std::string>;

// The key at `path` below the root, or null.
RegKey* FindKey(RegTree& tree, int root, const KeyPath& path);
// Splits a sub-key path at its backslashes into `steps`; one final backslash is allowed.
LONG SplitPath(const char* subKey, KeyPath& steps);
// Whether values of the type hold text (a string ending with a NUL).
inline bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

} // namespace registry
