#pragma once
// A file rewritten whole. The new bytes go to a temporary file beside the file, which takes
// the file's place by a rename only when everything was written, so that a failed write never
// destroys the old file. A symbolic link is followed to its target: the temporary file lies
// beside the target and replaces the target, so the link stays a link. The replaced file keeps
// its permission bits, its owner and group where the process may set them (also in a folder
// whose set-group-id bit gives new files the folder's group), its access list
// (system.posix_acl_access) and its user.* extended attributes; other extended attributes are
// copied where the file system permits, silently. New content never gets a set-user-id or
// set-group-id bit, nor file capabilities (security.capability), whatever the old file had.
// A file made anew gets the mode that creating it would give (or `newFileMode` less the
// umask's bits), also at the end of a link.
//
// The temporary file is created through a descriptor of the target's folder, under a fresh
// random hidden name (".name.XXXXXX", or only ".XXXXXX" where that name would not fit the
// kit's path limit, base/PathLimit.h), never over a name that is there already and never
// through a link, readable by this process's user alone. It is written, given its owner and
// mode, and synced through the one descriptor that created it; nothing is reopened or changed
// by name. Just before and just after the rename the names must still hold that very file
// (device and inode), else the save fails and nothing else is touched; the folder is synced
// after the rename. A temporary file that a killed run left behind is never reused.
//
// Links are followed only where the kernel's rule for links in sticky folders that everyone
// may write would follow them, whatever the system's setting of that rule: such a link is
// followed only when it belongs to this process's user or to the folder's owner.
//
// Refused, with nothing changed: a link that rule does not follow, a path whose target is not
// a regular file (a folder, a device, a FIFO), and a file that the process may not write (as
// opening it for writing would be; a process that may write any file, such as root, writes
// it and it keeps its mode). Writers whose file format marks files read-only themselves may
// ask to replace a read-only file of their own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/FileStamp.h"
#include "base/SameFile.h"

class FileReplacement {
public:
    struct Options {
        // Replace a file of this process's user even when its write bits are cleared.
        bool replaceReadOnly = false;
        // The replaced file gets no write bits.
        bool markReadOnly = false;
        // The permission bits of a file made anew, before the umask takes its bits away.
        unsigned newFileMode = 0666;
    };

    // Checks the target and creates the temporary file beside it; Ok() tells whether that
    // worked, Error() why not.
    explicit FileReplacement(const std::string& path) : FileReplacement(path, Options{}) {}
    FileReplacement(const std::string& path, Options options);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the temporary file is there to be written (false once committed).
    bool Ok() const { return file_ >= 0; }
    // What went wrong, as a sentence naming the file ("" while nothing did).
    const std::string& Error() const { return error_; }
    // The error number of the failure (0 while nothing failed).
    int ErrorNumber() const { return errorNumber_; }
    // The file that is replaced: the path, or the end of its chain of links.
    const std::string& TargetPath() const { return target_; }

    // Writes the bytes to the temporary file (replacing what it held); false on a failure.
    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::string_view bytes);
    // Writes the bytes after what the temporary file holds; false on a failure.
    bool Append(std::span<const std::uint8_t> bytes);
    // Gives the temporary file the target's owner, group, mode, access list and extended
    // attributes, syncs it and renames it into place.
    bool Commit();
    // The file that took the target's place, as this replacement wrote it (which file, its
    // size, when it last changed), taken through its descriptor; none before a commit.
    const std::optional<FileStamp>& Written() const { return written_; }

private:
    bool Fail(int number, const std::string& text);
    bool FollowLinks(const std::string& path);
    bool Check();
    bool CreateTemporary();
    bool HoldsTheTemporary(const std::string& name) const;
    void KeepOwner();
    bool CopyAttributes();
    bool KeepMode();

    Options options_;
    std::string target_;        // the replaced file's path
    std::string targetName_;    // its name in its folder
    std::string temporary_;     // the temporary file's path (for messages)
    std::string temporaryName_; // its name in the folder; "" once renamed
    std::string error_;
    int errorNumber_ = 0;
    int folder_ = -1;           // the target's folder
    bool folderSyncable_ = false;
    int file_ = -1;             // the temporary file
    bool exists_ = false;
    std::optional<FileStamp> written_;
    unsigned mode_ = 0; // permission bits to give the file
    unsigned owner_ = 0;
    unsigned group_ = 0;
    FileIdentity old_; // the old file's identity, to read its attributes
};

// Replaces the file at `path` with the bytes through a FileReplacement; "" on success, else
// the reason.
std::string ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                                FileReplacement::Options options = {});
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                FileReplacement::Options options = {});

// Why a file at `path` may not be written under the kit's path limit (base/PathLimit.h): the
// path, or the temporary file written beside it first, is longer than 259 characters; a
// sentence naming the path, "" when both fit. The path is taken as it is named (a link is not
// followed). For writers that hold to the limit, before they write anything.
std::string RefuseLongPath(const std::string& path);
