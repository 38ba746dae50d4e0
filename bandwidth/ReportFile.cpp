/*
 * Keeps a report's new bytes in a temporary file created beside the target and moves them into
 * place by rename. The constructor creates and closes the temporary file, Write reopens it by name
 * and replaces its whole content, and Commit renames it over the target. An empty temporary path
 * marks both a failed creation and a finished commit, so later calls return false and the
 * destructor removes nothing.
 */
#include "bandwidth/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

ReportFile::ReportFile(const std::string& path) : path_(path)
{
    std::string pattern = path + ".XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    // Reports are ordinary files: readable by all, as the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    // mkstemp creates the file as 0600; with a umask of 022 this widens it to 0644.
    fchmod(fd, 0666 & ~mask);
    close(fd);
    temporary_ = name.data();
}

ReportFile::~ReportFile()
{
    if (!temporary_.empty())
        unlink(temporary_.c_str());
}

bool ReportFile::Write(const std::string& bytes)
{
    if (temporary_.empty())
        return false;
    const int fd = open(temporary_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (close(fd) != 0)
        ok = false;
    return ok;
}

bool ReportFile::Commit(bool readOnly)
{
    if (temporary_.empty())
        return false;
    if (readOnly) {
        struct stat status {};
        if (stat(temporary_.c_str(), &status) == 0)
            chmod(temporary_.c_str(), status.st_mode & ~static_cast<mode_t>(0222));
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
        return false;
    temporary_.clear();
    return true;
}
