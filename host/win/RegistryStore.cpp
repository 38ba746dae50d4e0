/*
 * Keeps the process's registry tree in step with its file and holds the table of open handles.
 * Place picks the file, Sync rereads it only when its path or FileStamp changed, and NoteLock
 * records the file lock of the call being served. Modify asks RefuseChanges whether a read failure
 * or a lock failure forbids changes, then WriteChange writes the whole formatted tree and records
 * its new stamp. Resolve turns a handle plus a sub-key into a full key path.
 */
#include "host/win/RegistryStore.h"

#include "base/TrustedPath.h"
#include "host/win/RegistryFormat.h"

#include <cstdio>
#include <cstdlib>

namespace registry __attribute__((visibility("hidden"))) {

// The lock fields are left alone, since NoteLock sets them on every call. nextHandle_ keeps
// counting, so handle numbers from before a reset are never given out again.
void RegistryStore::Reset()
{
    handles_.clear();
    tree_ = RegTree{};
    loaded_ = false;
    path_.clear();
    stamp_ = FileStamp{};
    failure_ = ERROR_SUCCESS;
    failureReason_.clear();
    lockWait_ = RegistryLockWait;
    gaveUpOn_.clear();
    firstRefusal_.clear();
    // The next Place() prepares the default place again, including the move of the old file.
    defaultPlace_.reset();
}

RegistryPlace RegistryStore::Place()
{
    // A non-empty KIT_REGISTRY is used as given and is never prepared or cached. When it is not
    // trusted, its problem makes Sync refuse every change.
    if (const char* named = std::getenv("KIT_REGISTRY"); named && *named) {
        RegistryPlace place;
        place.path = named;
        if (const PathTrust trust = CheckTrustedPath(named, TrustedOwners::User); !trust.Trusted()) {
            place.problem = trust.problem;
            place.errorNumber = trust.errorNumber;
        }
        return place;
    }
    const std::string path = DefaultRegistryPath();
    // The place is prepared again only when the default path differs from the cached one, so its
    // note is printed once per preparation.
    if (!defaultPlace_ || defaultPlace_->path != path) {
        defaultPlace_ = PrepareRegistryPlace(path, OldRegistryPath(), LockWait(path));
        if (!defaultPlace_->note.empty())
            std::fprintf(stderr, "registry: %s\n", defaultPlace_->note.c_str());
    }
    return *defaultPlace_;
}

void RegistryStore::Sync()
{
    const RegistryPlace place = Place();
    const std::string& path = place.path;
    FileStamp stamp;
    struct stat st {};
    // A place with a problem keeps an empty stamp (exists false), and so does a missing file.
    if (place.problem.empty() && !path.empty() && stat(path.c_str(), &st) == 0)
        stamp = StampOf(st);
    // Because WriteChange records the stamp of its own write, this process's own writes do not
    // cause a reread.
    if (loaded_ && path == path_ && stamp == stamp_)
        return;
    // newPath limits the messages below to once per path, not once per call.
    const bool newPath = !loaded_ || path != path_;
    loaded_ = true;
    path_ = path;
    stamp_ = stamp;
    tree_ = RegTree{};
    failure_ = ERROR_SUCCESS;
    failureReason_.clear();
    if (path.empty() && newPath)
        std::fprintf(stderr, "registry: no file to keep it in (KIT_REGISTRY and HOME are not set, and the user "
                             "database has no home folder for this user): it lives in memory and what is "
                             "written to it ends with the program\n");
    if (!place.problem.empty()) {
        // Nothing is read or made there: the registry reads as empty and takes no change.
        failure_ = ErrorFromErrno(place.errorNumber);
        failureReason_ = place.problem;
        if (newPath)
            std::fprintf(stderr, "registry: cannot use '%s' (%s); changes are refused\n", path.c_str(),
                         place.problem.c_str());
        return;
    }
    // With no file yet, the empty tree stands and changes are taken. The first write creates the
    // file.
    if (!stamp.exists)
        return;
    std::string text;
    std::string error;
    // A partly parsed tree is dropped. ERROR_REGISTRY_CORRUPT then blocks changes until the file's
    // stamp changes.
    if (!ReadWhole(path, text, error) || !ParseTree(text, tree_, error)) {
        tree_ = RegTree{};
        failure_ = ERROR_REGISTRY_CORRUPT;
        failureReason_ = "it cannot be read (" + error + ")";
        std::fprintf(stderr, "registry: cannot read '%s' (%s); changes are refused\n",
                     path.c_str(), error.c_str());
    }
}

std::chrono::milliseconds RegistryStore::LockWait(const std::string& path) const
{
    // After a given-up wait on this path, each later call tries the lock once without waiting.
    return path == gaveUpOn_ ? std::chrono::milliseconds(0) : lockWait_;
}

void RegistryStore::NoteLock(const RegistryFileLock& lock, const std::string& registryPath)
{
    lockError_ = lock.Error();
    lockProblem_ = lock.Problem();
    lockPath_ = lock.Path();
    // Taking the lock clears gaveUpOn_, so a later give-up is reported again.
    if (lock.Held())
        gaveUpOn_.clear();
    if (!lock.GaveUp() || gaveUpOn_ == registryPath)
        return;
    gaveUpOn_ = registryPath;
    std::fprintf(stderr, "registry: cannot lock '%s': %s; the registry's changes are refused\n",
                 lock.Path().c_str(), lock.Problem().c_str());
}

LONG RegistryStore::RefuseChanges()
{
    // Sync already printed this failure, so it is kept as a refusal but not printed again.
    if (failure_ != ERROR_SUCCESS) // said when the file was read
        return Refuse(failure_, "cannot change '" + path_ + "': " + failureReason_, false);
    // A memory-only registry needs no lock. Reader calls note an empty lock, so lockError_ is 0
    // for them.
    if (!path_.empty() && lockError_ != 0)
        return Refuse(ErrorFromErrno(lockError_),
                      "cannot write '" + path_ + "': cannot lock '" + lockPath_ + "' (" + lockProblem_ + ")");
    return ERROR_SUCCESS;
}

LONG RegistryStore::WriteChange(RegTree before)
{
    if (path_.empty())
        return ERROR_SUCCESS;
    const std::string text = FormatTree(tree_);
    // The limit is checked on the formatted text before anything is written, and an oversized
    // change is undone.
    if (text.size() > RegistryFileLimit) {
        tree_ = std::move(before);
        return Refuse(ERROR_DISK_FULL, "cannot write '" + path_ + "': the change would make it " +
                                           std::to_string(text.size()) + " bytes, more than the " +
                                           std::to_string(RegistryFileLimit) +
                                           " it may hold; it is kept as it was");
    }
    if (!stamp_.exists)
        MakePrivateFile(path_);
    std::string why;
    const LONG written = WriteFileWhole(path_, text, why);
    if (written != ERROR_SUCCESS) {
        tree_ = std::move(before);
        return Refuse(written, "cannot write '" + path_ + "': " + why);
    }
    struct stat st {};
    // If stat fails, the stamp is empty, so the next Sync reads the file again.
    stamp_ = stat(path_.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
    return ERROR_SUCCESS;
}

HKEY RegistryStore::AddHandle(OpenKey key)
{
    const std::uintptr_t id = nextHandle_++;
    handles_[id] = std::move(key);
    return reinterpret_cast<HKEY>(id);
}

const OpenKey* RegistryStore::Lookup(HKEY key, OpenKey& rootScratch) const
{
    const auto id = reinterpret_cast<std::uintptr_t>(key);
    // Root handles are the fixed numbers from RootBase to RootBase+RootCount-1 and are not in the
    // map. They get an empty path and full access, built in the caller's scratch, so the returned
    // pointer lives only as long as that scratch does.
    if (id >= RootBase && id < RootBase + RootCount) {
        rootScratch = OpenKey{static_cast<int>(id - RootBase), {}, KEY_ALL_ACCESS};
        return &rootScratch;
    }
    auto it = handles_.find(id);
    return it == handles_.end() ? nullptr : &it->second;
}

LONG RegistryStore::Refuse(LONG status, const std::string& why, bool say)
{
    if (say)
        std::fprintf(stderr, "registry: %s\n", why.c_str());
    if (firstRefusal_.empty())
        firstRefusal_ = why;
    return status;
}

RegistryStore& Store()
{
    static RegistryStore store;
    return store;
}

LONG Resolve(RegistryStore& store, HKEY key, const char* subKey, OpenKey& target, REGSAM& access)
{
    OpenKey scratch;
    const OpenKey* base = store.Lookup(key, scratch);
    if (!base)
        return ERROR_INVALID_HANDLE;
    // The key behind the handle was deleted after the handle was opened.
    if (!FindKey(store.Tree(), base->root, base->path))
        return ERROR_KEY_DELETED;
    KeyPath steps;
    const LONG split = SplitPath(subKey, steps);
    if (split != ERROR_SUCCESS)
        return split;
    // The check covers the combined depth: a handle 3 keys deep plus a 2-step sub-key counts as 5.
    if (base->path.size() + steps.size() > MaxRegistryDepth)
        return ERROR_INVALID_PARAMETER;
    target.root = base->root;
    target.path = base->path;
    target.path.insert(target.path.end(), steps.begin(), steps.end());
    // The sub-key inherits the access of the handle it was reached through.
    access = base->access;
    return ERROR_SUCCESS;
}

} // namespace registry
