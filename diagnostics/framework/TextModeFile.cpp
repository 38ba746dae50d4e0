/*
 * Wraps an output file from OpenOutputFile so that each LF written to it goes out as CR LF. open
 * and open_kept check their arguments and choose the OutputFileMode. The shared opened helper then
 * opens the file, reports status and reason, and builds the object. The destructor calls close, so
 * a file is closed when its pointer goes away. close clears file_, so later write, flush and empty
 * return false and a second close returns true.
 */
#include "diagnostics/framework/TextModeFile.h"

std::unique_ptr<TextModeFile> TextModeFile::open(const char* name, const char* mode, std::string* reason,
                                                 OutputFileStatus* status)
{
    // Only the first character of the mode is read, so "wb" counts as "w" and "a+" as "a". Any
    // other mode, or a null argument, returns null and leaves reason and status untouched.
    if (!name || !mode || (mode[0] != 'w' && mode[0] != 'a'))
        return nullptr;
    return opened(name, mode[0] == 'a' ? OutputFileMode::Append : OutputFileMode::Replace, reason, status);
}

std::unique_ptr<TextModeFile> TextModeFile::open_kept(const char* name, std::string* reason, OutputFileStatus* status)
{
    if (!name)
        return nullptr;
    return opened(name, OutputFileMode::Keep, reason, status);
}

std::unique_ptr<TextModeFile> TextModeFile::opened(const char* name, OutputFileMode mode, std::string* reason,
                                                   OutputFileStatus* status)
{
    const OutputFileOpen opened = OpenOutputFile(name, mode);
    // status is written before the success check, so the caller gets it on success too; reason is
    // written only on failure.
    if (status)
        *status = opened.status;
    if (!opened.Ok()) {
        if (reason)
            *reason = DescribeOutputFileStatus(name, opened.status, opened.errorNumber);
        return nullptr;
    }
    return std::unique_ptr<TextModeFile>(new TextModeFile(opened.file, opened.stream));
}

TextModeFile::~TextModeFile() { close(); }

bool TextModeFile::write(std::string_view text)
{
    if (!file_)
        return false;
    while (!text.empty()) {
        // Each pass writes the text up to the next '\n' and then CR LF in its place. For "ab\ncd"
        // that is "ab", "\r\n", "cd". Text ending in '\n' leaves an empty view after its CR LF, so
        // the loop ends.
        const std::size_t end = text.find('\n');
        const std::string_view part = text.substr(0, end);
        // An empty part, as with a leading newline or two in a row, skips the fwrite and writes
        // only the CR LF.
        if (!part.empty() && std::fwrite(part.data(), 1, part.size(), file_) != part.size())
            return false;
        if (end == std::string_view::npos)
            break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2)
            return false;
        text.remove_prefix(end + 1);
    }
    return true;
}

bool TextModeFile::flush() { return file_ && std::fflush(file_) == 0; }

bool TextModeFile::close()
{
    if (!file_)
        return true;
    const bool closed = std::fclose(file_) == 0;
    // file_ is cleared even when fclose fails, because the FILE cannot be used after fclose either
    // way.
    file_ = nullptr;
    return closed;
}

bool TextModeFile::empty()
{
    OutputFileOpen opened;
    opened.status = file_ ? OutputFileStatus::Ok : OutputFileStatus::CannotOpen;
    opened.file = file_;
    opened.stream = stream_;
    // With no file this returns false without calling EmptyOutputFile.
    return file_ && EmptyOutputFile(opened);
}

// A stream gets -1 even while it is open.
int TextModeFile::file_descriptor() const { return file_ && !stream_ ? ::fileno(file_) : -1; }
