/*
 * Keeps a bounded list of paths in memory, newest first, mirrors it to the application's profile
 * through AfxGetApp, and builds each entry's menu text. Add and Remove edit the vector. ReadList
 * replaces the vector from the profile values named by EntryName, and WriteList writes every slot
 * back. GetMenuText builds on GetDisplayName, which shortens a path to fit a length.
 */
#include "host/win/RecentFileList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/win/Application.h"
#include "host/win/FileSystemName.h"

// A null section becomes "" and a null format becomes "File%d". A negative size is clamped to 0,
// which turns Add and ReadList into no-ops.
CRecentFileList::CRecentFileList(UINT start, const char* section, const char* entryFormat, int size)
    : start_(start), section_(section ? section : ""), entryFormat_(entryFormat ? entryFormat : "File%d"),
      size_(std::max(size, 0))
{
}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path || size_ == 0)
        return;
    // Removing an equal path first keeps the entries unique. The comparison is exact, so paths
    // that differ only in letter case stay separate.
    std::erase(paths_, std::string(path));
    paths_.insert(paths_.begin(), path);
    // With size 4 and four entries, the insert makes five, and the resize drops the oldest.
    if (paths_.size() > static_cast<std::size_t>(size_))
        paths_.resize(static_cast<std::size_t>(size_));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        paths_.erase(paths_.begin() + index);
}

std::string CRecentFileList::GetDisplayName(int index, std::size_t maxLength, const std::string* currentFolder) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const std::string& path = paths_[static_cast<std::size_t>(index)];
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos)
        return path;
    const std::string name = path.substr(last + 1);
    std::error_code error;
    // The entries are model text; so is the current folder here.
    const std::string current =
        currentFolder ? *currentFolder : ModelPathOf(std::filesystem::current_path(error).string()).value_or("");
    if (!current.empty() && path.substr(0, last) == current)
        return name;
    if (path.size() <= maxLength)
        return path;
    const char separator = path[last];
    // The first folder (with a leading separator or drive), then "..." and the name.
    const std::size_t first = path.find_first_of("\\/", path.find_first_not_of("\\/"));
    if (first != std::string::npos && first < last) {
        std::string shortened = path.substr(0, first + 1) + "..." + separator + name;
        if (shortened.size() <= maxLength)
            return shortened;
    }
    // Reached when the shortened form is still too long, or when the path has a single separator
    // so that first is not below last.
    return name;
}

std::string CRecentFileList::GetMenuText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    std::string text = "&";
    text += std::to_string(index + 1);
    text += ' ';
    text += GetDisplayName(index);
    return text;
}

std::string CRecentFileList::EntryName(int index) const
{
    char name[64];
    // The format gets a 1-based number, so index 0 names "File1". snprintf cuts a name longer than
    // 63 characters.
    std::snprintf(name, sizeof name, entryFormat_.c_str(), index + 1);
    return name;
}

void CRecentFileList::ReadList()
{
    paths_.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < size_; ++i) {
        const std::string path = app->GetProfileString(section_.c_str(), EntryName(i).c_str(), "");
        // Empty values and repeats are skipped, so a gap in the profile moves later entries up.
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Every slot from 1 to the size is written; slots past GetCount() get nullptr instead of a
    // path.
    for (int i = 0; i < size_; ++i)
        app->WriteProfileString(section_.c_str(), EntryName(i).c_str(),
                                i < GetCount() ? paths_[static_cast<std::size_t>(i)].c_str() : nullptr);
}
