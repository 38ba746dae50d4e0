#pragma once
// CRecentFileList: the framework's list of the files opened last, newest first, kept in the
// application's profile (a section with one value "File1", "File2", ... per entry). Its
// commands are ID_FILE_MRU_FILE1 onwards, one per entry.

#include <string>
#include <vector>

#include "host/win/WinTypes.h"

class CRecentFileList {
public:
    // `size` entries at most; `section` and `entryFormat` ("File%d") name the profile values.
    CRecentFileList(UINT start, const char* section, const char* entryFormat, int size);

    int GetSize() const { return size_; }
    // The entries held (at most GetSize()).
    int GetCount() const { return static_cast<int>(paths_.size()); }
    const std::string& operator[](int index) const { return paths_.at(static_cast<std::size_t>(index)); }
    UINT GetStartId() const { return start_; }

    // Puts the path first; the same path further down and an entry beyond the size go.
    void Add(const char* path);
    void Remove(int index);
    // The entry shown in a menu: the file name alone when the file lies in `currentFolder`
    // (by default the current folder), else the path when it is short, otherwise its first
    // folder, "...", and the file name; empty for an entry that does not exist.
    std::string GetDisplayName(int index, std::size_t maxLength = 30, const std::string* currentFolder = nullptr) const;
    // The menu text of an entry: "&<n> " and its display name.
    std::string GetMenuText(int index) const;

    // Reads and writes the entries in the application's profile.
    void ReadList();
    void WriteList() const;

private:
    std::string EntryName(int index) const;

    UINT start_;
    std::string section_;
    std::string entryFormat_;
    int size_;
    std::vector<std::string> paths_;
};
