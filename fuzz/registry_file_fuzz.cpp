// The registry file of host/win: the input is the file that KIT_REGISTRY names. The tree is
// read through the registry calls (every key of the three roots and its default value), then
// one value is set. A file that reads must take the change and read back with it, unless the
// change would take it past the size its reader takes (it then reads on without it); a file
// that does not read must refuse the change and stay byte for byte as it was.

#include "FuzzSupport.h"

#include "host/win/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Walk(HKEY key, std::size_t depth)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, "", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + 1);
        DWORD room = size;
        if (RegQueryValueEx(key, "", nullptr, &type, data.data(), &room) != ERROR_SUCCESS || room != size)
            std::abort();
    }
    if (depth > MaxRegistryDepth)
        std::abort();
    for (DWORD index = 0;; ++index) {
        char name[MaxRegistryKeyName + 1];
        DWORD length = sizeof name;
        const LSTATUS status = RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        if (RegOpenKeyEx(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            continue;   // a name the path syntax cannot reach again (a backslash in it)
        Walk(sub, depth + 1);
        RegCloseKey(sub);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        const std::string file = fuzz::Scratch().File("registry");
        setenv("KIT_REGISTRY", file.c_str(), 1);
        return file;
    }();
    fuzz::WriteScratchFile("registry", data, size);
    ResetRegistry();
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        Walk(root, 0);

    HKEY key = nullptr;
    const LSTATUS created = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS) {
        // Refused: the file must be as it was.
        if (ReadWhole(path) != std::string(reinterpret_cast<const char*>(data), size))
            std::abort();
        ResetRegistry();
        return 0;
    }
    const DWORD probe = 0x1234ABCD;
    const LSTATUS set = RegSetValueEx(key, "probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&probe), sizeof probe);
    RegCloseKey(key);
    if (set == ERROR_DISK_FULL) {
        // Refused as it would take the file past the size its reader takes: the file was kept
        // and reads on.
        ResetRegistry();
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fuzz", 0, KEY_READ, &key) != ERROR_SUCCESS)
            std::abort();
        RegCloseKey(key);
        ResetRegistry();
        return 0;
    }
    if (set != ERROR_SUCCESS)
        std::abort();
    // Read again from the file that was written.
    ResetRegistry();
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fuzz", 0, KEY_READ, &key) != ERROR_SUCCESS)
        std::abort();
    DWORD value = 0;
    DWORD room = sizeof value;
    DWORD type = 0;
    if (RegQueryValueEx(key, "probe", nullptr, &type, reinterpret_cast<BYTE*>(&value), &room) != ERROR_SUCCESS ||
        type != REG_DWORD || value != probe)
        std::abort();
    RegCloseKey(key);
    ResetRegistry();
    return 0;
}
