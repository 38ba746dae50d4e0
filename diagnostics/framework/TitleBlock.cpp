#include "diagnostics/framework/TitleBlock.h"

#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/Output.h"

#include <cstring>

namespace {

constexpr int hash_row_length = 77;  // line 0: columns 0-76, the newline at column 77
constexpr int framed_line_end = 78;  // lines 1-4: the newline's column
constexpr int text_first_column = 2; // the text stays between the frames
constexpr int text_last_column = 74;
constexpr int text_centre = 38;

constexpr int block_order[] = {0, 1, 2, 3, 4, 0};

const char* line_text(int line)
{
    switch (line) {
    case 1:
        return platform_name(framework_platform().host_bridge_family());
    case 2:
        return PROGRAM_TITLE;
    case 3:
        return PROGRAM_VERSION;
    case 4:
        return TITLE_NOTICE;
    default:
        return "";
    }
}

void copy_cut(const char* built, char* buffer, std::size_t size)
{
    std::memset(buffer, 0, size);
    const std::size_t length = std::strlen(built);
    std::memcpy(buffer, built, length < size ? length : size - 1);
}

// Builds a framed line around `text` into `out`, which holds TITLE_LINE_SIZE bytes.
void build_framed(const char* text, char* out)
{
    std::memset(out, 0, TITLE_LINE_SIZE);
    std::memset(out, ' ', framed_line_end);
    out[0] = out[1] = out[75] = out[76] = '#';
    out[framed_line_end] = '\n';

    const int length = static_cast<int>(std::strlen(text));
    const int room = text_last_column - text_first_column + 1;
    // A text that fits is centred on column 38; a longer one starts at column 2 and is cut
    // at column 74.
    const int shown = length < room ? length : room;
    int column = text_centre - length / 2;
    if (column < text_first_column || column + shown - 1 > text_last_column)
        column = text_first_column;
    std::memcpy(out + column, text, static_cast<std::size_t>(shown));
}

// Builds line `line` (0-4) into `out`, which holds TITLE_LINE_SIZE bytes.
void build_line(int line, char* out)
{
    if (line != 0) {
        build_framed(line_text(line), out);
        return;
    }
    std::memset(out, 0, TITLE_LINE_SIZE);
    std::memset(out, '#', hash_row_length);
    out[hash_row_length] = '\n';
}

} // namespace

const char* platform_name(std::uint32_t family)
{
    switch (family) {
    case 0x40000:
        return "Mobile Quarn(R) Brennock Chipset Family";
    case 0x20000:
        return "Quarn (R) Brennock Chipset Family";
    case 0x80000:
        return "Dunmere Platfrom";
    default:
        return "Unknown Platform";
    }
}

void format_title_line(int line, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    std::memset(buffer, 0, size);
    if (line < 0 || line >= TITLE_LINES)
        return;
    char built[TITLE_LINE_SIZE];
    build_line(line, built);
    copy_cut(built, buffer, size);
}

void log_title_block()
{
    char line[TITLE_LINE_SIZE];
    for (int number : block_order) {
        format_title_line(number, line, sizeof line);
        LogPrint("%s", line);
    }
}

void show_title_block()
{
    char line[TITLE_LINE_SIZE];
    for (int number : block_order) {
        format_title_line(number, line, sizeof line);
        ScrPrint("%s", line);
    }
}
