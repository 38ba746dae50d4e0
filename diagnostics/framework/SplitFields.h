#pragma once
// Splits a text into fields at a separator character.

#include <initializer_list>
#include <span>

inline constexpr std::size_t MAX_SPLIT_FIELDS = 10;

// Copies the fields of `text`, split at `separator` (empty fields are skipped), into the
// buffers in order; fields beyond the last buffer are ignored, and a buffer for which no
// field is left gets "0". The text is plain text. Returns 0 (buffers untouched) for a null
// text, a text that begins with the separator, no buffer or more than 10, a buffer of no
// size, or a field that does not fit its buffer with its NUL; else 1.
int split_fields(const char* text, char separator, std::initializer_list<std::span<char>> buffers);
