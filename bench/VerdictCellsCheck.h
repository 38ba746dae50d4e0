#pragma once
// What the report benchmark checks of every workbook it times: the verdict matrix of its
// worksheet, read back from the file (its XML through unzip, a real reader), holds a number
// in each of its cells, and each is the result the text report of the same choices gives the
// same pair (the reports list the pairs in the same order: display-1 modes down, display-2
// modes across).

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace bench_check {

// A cell's name ("C13") from its row and column, both from 0.
inline std::string CellName(int row, int col)
{
    std::string letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

// The row and column (from 0) of a cell's name; false when it is none.
inline bool ParseCellName(const std::string& name, int& row, int& col)
{
    std::size_t i = 0;
    col = 0;
    for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z'; ++i)
        col = col * 26 + (name[i] - 'A' + 1);
    if (i == 0 || i == name.size() || col > 16384)
        return false;
    const auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), row);
    if (error != std::errc() || end != name.data() + name.size() || row < 1)
        return false;
    --row;
    --col;
    return true;
}

// The value of the attribute `name` in the text of a start tag, "" when it has none.
inline std::string Attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + key.size();
    const std::size_t to = tag.find('"', from);
    return to == std::string::npos ? "" : tag.substr(from, to - from);
}

using SheetNumbers = std::map<std::pair<int, int>, double>;

// The number cells of a worksheet's XML (`<c r="C13" ...><v>1</v></c>`), by row and column;
// cells of another type (a shared or inline text, a truth value, an error) are left out.
inline SheetNumbers ReadSheetNumbers(const std::string& xml)
{
    SheetNumbers numbers;
    for (std::size_t at = xml.find("<c "); at != std::string::npos; at = xml.find("<c ", at + 1)) {
        const std::size_t tagEnd = xml.find('>', at);
        if (tagEnd == std::string::npos)
            break;
        const std::string tag = xml.substr(at, tagEnd - at);
        if (tag.back() == '/')
            continue;   // a cell with a format only
        const std::string type = Attribute(tag, "t");
        int row = 0, col = 0;
        if ((!type.empty() && type != "n") || !ParseCellName(Attribute(tag, "r"), row, col))
            continue;
        const std::size_t cellEnd = xml.find("</c>", tagEnd);
        const std::size_t value = xml.find("<v>", tagEnd);
        if (cellEnd == std::string::npos || value == std::string::npos || value > cellEnd)
            continue;
        const std::size_t valueEnd = xml.find("</v>", value);
        if (valueEnd == std::string::npos || valueEnd > cellEnd)
            continue;
        double number = 0;
        const auto [end, error] = std::from_chars(xml.data() + value + 3, xml.data() + valueEnd, number);
        if (error == std::errc() && end == xml.data() + valueEnd)
            numbers[{row, col}] = number;
    }
    return numbers;
}

// The results of a text report, in the order of its lines "Display 1: ..., Result: n".
inline std::vector<int> TextReportResults(const std::string& text)
{
    std::vector<int> results;
    const std::string key = ", Result: ";
    for (std::size_t line = 0; line < text.size();) {
        std::size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(line, 11, "Display 1: ") == 0) {
            const std::size_t at = text.rfind(key, end);
            int result = 0;
            if (at != std::string::npos && at > line &&
                std::from_chars(text.data() + at + key.size(), text.data() + end, result).ec == std::errc())
                results.push_back(result);
        }
        line = end + 1;
    }
    return results;
}

// Empty when the `rows` x `cols` cells from (row, col) all hold numbers, each the result of
// `results` (row-major) for its pair; else what is wrong.
inline std::string CheckVerdictCells(const SheetNumbers& numbers, int row, int col, int rows, int cols,
                                     const std::vector<int>& results)
{
    const std::size_t pairs = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (results.size() != pairs)
        return "the text report gives " + std::to_string(results.size()) + " results for the " +
               std::to_string(pairs) + " pairs of the matrix";
    std::size_t held = 0;
    for (const auto& [cell, value] : numbers)
        held += cell.first >= row && cell.first < row + rows && cell.second >= col && cell.second < col + cols;
    const std::string matrix = CellName(row, col) + ":" + CellName(row + rows - 1, col + cols - 1);
    if (held != pairs)
        return "the workbook's matrix " + matrix + " holds " + std::to_string(held) + " of its " +
               std::to_string(pairs) + " verdicts";
    for (std::size_t i = 0; i < pairs; ++i) {
        const int r = row + static_cast<int>(i) / cols;
        const int c = col + static_cast<int>(i) % cols;
        const double value = numbers.at({r, c});
        if (value != results[i]) {
            char text[120];
            std::snprintf(text, sizeof text, "the workbook's verdict at %s is %g, the text report's %d",
                          CellName(r, c).c_str(), value, results[i]);
            return text;
        }
    }
    return "";
}

// The XML of a workbook's first worksheet, as `unzip -p` prints it; empty with `error` set
// when it cannot be read.
inline std::string WorksheetXml(const std::string& workbook, std::string& error)
{
    int out[2];
    if (::pipe(out) != 0) {
        error = "no pipe for unzip";
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "unzip", print = "-p", file = workbook, member = "xl/worksheets/sheet1.xml";
    char* argv[] = {program.data(), print.data(), file.data(), member.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "unzip", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string xml;
    if (spawned == 0) {
        char buffer[65536];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            xml.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(out[0]);
    int status = 0;
    pid_t waited = -1;
    if (spawned == 0)
        while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
    if (spawned != 0 || waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "unzip could not read the worksheet of " + workbook;
        return "";
    }
    return xml;
}

} // namespace bench_check
