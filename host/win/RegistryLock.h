#pragma once
// Serialises the processes that use one registry file: an exclusive lock on a lock file
// beside it (a lock on the registry file itself would stay on the old file once a writer has
// renamed a new one into place). Held from before the file is read until after it is
// rewritten, so that no change of another process is lost.
//
// The lock file is the user's own as the registry is (mode 0600), is never reached through a
// link (a link of its name, even a dangling one, would make the program create or lock the
// file the link names) and is opened without waiting. The wait for another process to give
// the lock up is bounded, so that nobody who holds it can hang the program.
//
// The lock belongs to the open file: a second lock of one registry in the same process waits
// for the first as another process's would.

#include <chrono>
#include <string>

class RegistryFileLock {
public:
    // Takes the lock of the registry at `registryPath` ("": none is needed), waiting at most
    // `wait` for another process to give it up (a zero wait tries once: what a caller does
    // after a whole wait was given up, and what Problem() then says).
    RegistryFileLock(const std::string& registryPath, std::chrono::milliseconds wait);
    ~RegistryFileLock();
    RegistryFileLock(const RegistryFileLock&) = delete;
    RegistryFileLock& operator=(const RegistryFileLock&) = delete;

    // The error number that kept the lock from being taken (0 when it is held or not needed).
    int Error() const { return error_; }
    // Why the lock was not taken ("" when it is held or not needed).
    const std::string& Problem() const { return problem_; }
    // The lock file's path ("" when no lock was needed).
    const std::string& Path() const { return path_; }
    // Whether the lock is held.
    bool Held() const { return fd_ >= 0; }
    // Whether another process held the lock for the whole wait.
    bool GaveUp() const { return gaveUp_; }

private:
    void WaitForLock(std::chrono::milliseconds wait);
    void Fail(int error, std::string problem);

    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    std::string problem_;
    bool gaveUp_ = false;
};
