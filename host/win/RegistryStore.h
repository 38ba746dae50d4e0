#pragma once
// The registry's store: the process's one tree, kept up to date with its file (read again
// when another process has replaced it), each change written back whole under the file's
// lock and undone when it cannot be; the table of open key handles; and the calls' way in
// (WithResolvedKey, WithOpenKey), which lock the store and bring it up to date first.

#include "host/win/Registry.h"
#include "host/win/RegistryFile.h"
#include "host/win/RegistryLock.h"
#include "host/win/RegistryPlace.h"
#include "host/win/RegistryTree.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace registry __attribute__((visibility("hidden"))) {

// An open key: its root, its path and the access its handle was opened for.
struct OpenKey {
    int root = 0;
    KeyPath path;
    REGSAM access = 0;
};

class RegistryStore {
public:
    std::mutex mutex;

    void Reset();

    // Where the registry is: the file KIT_REGISTRY names, as it is, when it is the user's own
    // (base/TrustedPath.h); else the default place (RegistryPlace.h), made ready once (its
    // folders, the old file moved there) until the place changes or ResetRegistry.
    RegistryPlace Place();

    // Brings the tree up to date with the file; a file replaced by another process is read
    // again.
    void Sync();

    RegTree& Tree() { return tree_; }

    // How long a call waits for the lock of the registry at `path`: the bound, or not at all
    // once another process has held it for a whole wait (the registry then takes changes
    // again as soon as the lock is free).
    std::chrono::milliseconds LockWait(const std::string& path) const;
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // The lock of the call being served, for the registry at `registryPath`; a wait given up
    // is said on standard error, once until the lock is taken again.
    void NoteLock(const RegistryFileLock& lock, const std::string& registryPath);

    // Whether the registry takes a change now: ERROR_SUCCESS, or why not (its file could not
    // be read, or its lock not taken), said on standard error and kept as a refusal.
    LONG RefuseChanges();

    // Runs `change` on the tree and writes the file; a failed write undoes the change. A
    // change without the lock on the file is refused, and so is one that would make the file
    // larger than its reader takes (RegistryFileLimit), which would lose the whole registry.
    template <class Change>
    LONG Modify(Change change)
    {
        if (const LONG refused = RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        RegTree before = tree_;
        const LONG result = change(tree_);
        if (result != ERROR_SUCCESS) {
            tree_ = std::move(before);
            return result;
        }
        return WriteChange(std::move(before));
    }

    const std::string& Path() const { return path_; }
    const std::string& FirstRefusal() const { return firstRefusal_; }

    HKEY AddHandle(OpenKey key);
    // The open key behind a handle (a root or an opened key), or null.
    const OpenKey* Lookup(HKEY key, OpenKey& rootScratch) const;
    bool Close(HKEY key) { return handles_.erase(reinterpret_cast<std::uintptr_t>(key)) == 1; }

private:
    // Writes the tree, changed from `before`, to the file (Modify); a change that cannot be
    // written is undone.
    LONG WriteChange(RegTree before);
    // A refused change: said on standard error (unless it was already), the first one kept.
    LONG Refuse(LONG status, const std::string& why, bool say = true);

    RegTree tree_;
    bool loaded_ = false;
    std::string path_;
    FileStamp stamp_;
    LONG failure_ = ERROR_SUCCESS;
    std::string failureReason_;
    int lockError_ = 0;
    std::string lockProblem_;
    std::string lockPath_;
    std::chrono::milliseconds lockWait_ = RegistryLockWait;
    std::string gaveUpOn_; // the registry whose lock was held for a whole wait
    std::string firstRefusal_;
    std::optional<RegistryPlace> defaultPlace_; // the default place, once made ready
    std::map<std::uintptr_t, OpenKey> handles_;
    std::uintptr_t nextHandle_ = 0x1000;
};

// The process's store.
RegistryStore& Store();

// Resolves a handle plus a sub-key path: the handle's key (ERROR_INVALID_HANDLE when
// unknown) and the full path of the sub-key.
LONG Resolve(RegistryStore& store, HKEY key, const char* subKey, OpenKey& target, REGSAM& access);

// Runs `use(store, target, access)` while the store is locked and up to date, with the path
// that a handle plus a sub-key name (see Resolve) and the handle's access; answers what `use`
// answers, or why the path cannot be resolved.
template <class Use>
LONG WithResolvedKey(HKEY key, const char* subKey, bool writes, Use&& use)
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    // A call that may change the file holds the lock from before it reads the file until
    // after it has written its change; readers need none (the file is replaced by a rename).
    // The place is made ready before (moving an old file there takes this same lock, which
    // one process cannot take twice); a place that cannot be used has no lock to take.
    const RegistryPlace place = store.Place();
    const std::string lockedPath = writes && place.problem.empty() ? place.path : std::string();
    const RegistryFileLock fileLock(lockedPath, store.LockWait(lockedPath));
    store.NoteLock(fileLock, lockedPath);
    store.Sync();
    OpenKey target;
    REGSAM access = 0;
    const LONG status = Resolve(store, key, subKey, target, access);
    if (status != ERROR_SUCCESS)
        return status;
    return use(store, target, access);
}

// Runs `use(store, target)` on the key behind the open handle `key`, for value calls, once the
// handle holds the `needed` access.
template <class Use>
LONG WithOpenKey(HKEY key, REGSAM needed, Use&& use)
{
    return WithResolvedKey(key, nullptr, (needed & KEY_SET_VALUE) != 0, [&](RegistryStore& store, OpenKey& target, REGSAM access) {
        if ((access & needed) != needed)
            return ERROR_ACCESS_DENIED;
        return use(store, target);
    });
}

} // namespace registry
