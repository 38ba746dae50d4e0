// The registry's platform calls, over its store (RegistryStore.h).

#include "host/win/Registry.h"

#include "host/win/RegistryStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace registry;

namespace {

// A null name and "" both select the unnamed value.
std::string ValueName(const char* name) { return name ? name : ""; }

} // namespace

LSTATUS RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* /*keyClass*/,
                       DWORD /*options*/, REGSAM access, const void* /*security*/, PHKEY result,
                       DWORD* disposition)
{
    if (!result || reserved != 0)
        return ERROR_INVALID_PARAMETER;
    // The callback's third argument is the access of the handle the key was resolved from.
    // Creating a missing key needs KEY_CREATE_SUB_KEY there, but opening an existing one needs
    // none.
    return WithResolvedKey(key, subKey, true, [&](RegistryStore& store, OpenKey& target, REGSAM parentAccess) {
        const bool exists = FindKey(store.Tree(), target.root, target.path) != nullptr;
        if (!exists) {
            if (!(parentAccess & KEY_CREATE_SUB_KEY))
                return ERROR_ACCESS_DENIED;
            const LONG status = store.Modify([&](RegTree& tree) {
                RegKey* at = &tree.roots[target.root];
                // subKeys[step] inserts each missing step on the way, so every absent key between
                // the root and the target is created, not only the last.
                for (const std::string& step : target.path)
                    at = &at->subKeys[step];
                return ERROR_SUCCESS;
            });
            // A refused or failed Modify is passed on, and no handle is made.
            if (status != ERROR_SUCCESS)
                return status;
        }
        // The new handle carries the access asked for, not the parent's.
        target.access = access;
        *result = store.AddHandle(std::move(target));
        if (disposition)
            *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegOpenKeyEx(HKEY key, const char* subKey, DWORD /*options*/, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    return WithResolvedKey(key, subKey, false, [&](RegistryStore& store, OpenKey& target, REGSAM /*parentAccess*/) {
        if (!FindKey(store.Tree(), target.root, target.path))
            return ERROR_FILE_NOT_FOUND;
        target.access = access;
        *result = store.AddHandle(std::move(target));
        return ERROR_SUCCESS;
    });
}

LSTATUS RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                      const BYTE* data, DWORD size)
{
    // These checks run before any key is resolved. A zero size with null data is allowed and
    // stores an empty value.
    if (reserved != 0 || (size > 0 && !data) || size > MaxRegistryValueSize)
        return ERROR_INVALID_PARAMETER;
    const std::string name = ValueName(valueName);
    if (name.size() > MaxRegistryValueName)
        return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size != 4)
        return ERROR_INVALID_PARAMETER;
    RegValue value{type, std::vector<BYTE>(data, data + size)};
    // Text values always end with a NUL: "abc" given with size 3 is stored as 4 bytes, "abc\0"
    // with size 4 is kept as given, and an empty text becomes a single NUL.
    if (IsTextType(type) && (value.data.empty() || value.data.back() != 0))
        value.data.push_back(0);
    return WithOpenKey(key, KEY_SET_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        return store.Modify([&](RegTree& tree) {
            // The key is looked up again in the tree that Modify hands over, rather than through
            // an earlier pointer.
            FindKey(tree, target.root, target.path)->values[name] = std::move(value);
            return ERROR_SUCCESS;
        });
    });
}

LSTATUS RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                        BYTE* data, DWORD* size)
{
    if (reserved || (data && !size))
        return ERROR_INVALID_PARAMETER;
    return WithOpenKey(key, KEY_QUERY_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        const RegKey* at = FindKey(store.Tree(), target.root, target.path);
        auto it = at->values.find(ValueName(valueName));
        if (it == at->values.end())
            return ERROR_FILE_NOT_FOUND;
        const RegValue& value = it->second;
        const auto needed = static_cast<DWORD>(value.data.size());
        if (type)
            *type = value.type;
        // With a 10-byte value and *size 4, *size becomes 10 and ERROR_MORE_DATA is returned with
        // nothing copied; *type has already been set.
        if (data && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        // With data null but size given, only the needed size is returned.
        if (data)
            std::copy(value.data.begin(), value.data.end(), data);
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteTree(HKEY key, const char* subKey)
{
    return WithResolvedKey(key, subKey, true, [&](RegistryStore& store, OpenKey& target, REGSAM /*access*/) {
        // A registry that takes no change cannot tell that a key is gone either.
        if (const LONG refused = store.RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        if (!FindKey(store.Tree(), target.root, target.path))
            return ERROR_FILE_NOT_FOUND;
        // A null or empty subKey clears the values and sub-keys of the key itself but keeps the
        // key.
        if (!subKey || !*subKey) {
            return store.Modify([&](RegTree& tree) {
                *FindKey(tree, target.root, target.path) = RegKey{};
                return ERROR_SUCCESS;
            });
        }
        if (target.path.empty())
            return ERROR_ACCESS_DENIED; // a root cannot be deleted
        return store.Modify([&](RegTree& tree) {
            // A path of n steps is removed by erasing its last step from the key at the first n-1
            // steps.
            KeyPath parentPath(target.path.begin(), target.path.end() - 1);
            FindKey(tree, target.root, parentPath)->subKeys.erase(target.path.back());
            return ERROR_SUCCESS;
        });
    });
}

LSTATUS RegDeleteValue(HKEY key, const char* valueName)
{
    return WithOpenKey(key, KEY_SET_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        // As in RegDeleteTree, a refusal wins over ERROR_FILE_NOT_FOUND.
        if (const LONG refused = store.RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        const std::string name = ValueName(valueName);
        if (!FindKey(store.Tree(), target.root, target.path)->values.contains(name))
            return ERROR_FILE_NOT_FOUND;
        return store.Modify([&](RegTree& tree) {
            FindKey(tree, target.root, target.path)->values.erase(name);
            return ERROR_SUCCESS;
        });
    });
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                     char* keyClass, DWORD* classSize, void* lastWriteTime)
{
    if (!name || !nameSize || reserved || keyClass || classSize || lastWriteTime)
        return ERROR_INVALID_PARAMETER;
    return WithOpenKey(key, KEY_ENUMERATE_SUB_KEYS, [&](RegistryStore& store, const OpenKey& target) {
        const RegKey* at = FindKey(store.Tree(), target.root, target.path);
        if (index >= at->subKeys.size())
            return ERROR_NO_MORE_ITEMS;
        // std::next walks the sub-key map from its start, so each call costs time linear in index.
        const std::string& found = std::next(at->subKeys.begin(), index)->first;
        // The buffer needs room for the NUL: a 5-character name needs *nameSize of at least 6, and
        // on ERROR_MORE_DATA *nameSize is left as it was.
        if (*nameSize <= found.size())
            return ERROR_MORE_DATA;
        std::memcpy(name, found.c_str(), found.size() + 1);
        *nameSize = static_cast<DWORD>(found.size());
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCloseKey(HKEY key)
{
    const auto id = reinterpret_cast<std::uintptr_t>(key);
    // Root handles are never held in the store, so closing one succeeds without taking the lock.
    if (id >= RootBase && id < RootBase + RootCount)
        return ERROR_SUCCESS;
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::string RegistryFilePath()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Sync();
    return store.Path();
}

void ResetRegistry()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Reset();
}

void SetRegistryLockWait(std::chrono::milliseconds wait)
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.SetLockWait(wait);
}

std::string FirstRegistryRefusal()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.FirstRefusal();
}
