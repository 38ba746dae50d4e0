#pragma once
// Whether two paths name one file: the same device and inode, whatever the spelling ("./a",
// an absolute path, "../folder/a", a link to it). Each path is looked at when asked, never
// through an identity kept from earlier: a file rewritten whole is a new inode under the old
// name.

#include <optional>
#include <string>

// A file's identity on this machine.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the path names, links followed; none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// True when both paths name an existing file and it is the same one.
bool SameFile(const std::string& first, const std::string& second);

// True when both paths name the same entry of the same folder, whether or not anything is
// there: their folders are one (device and inode, links followed) and their last names are
// equal ("a/b.log" and "./a/../a/b.log"). False when a folder is not there, or a path ends in
// "/", "." or "..".
bool SameFolderEntry(const std::string& first, const std::string& second);
