#pragma once
// Conversion between 8-bit text in code page 1252 (the ANSI code page of the window
// programs, also CP_ACP) and UTF-16. Other code pages are refused (result 0).

#include "host/com/ComTypes.h"

#include <string>
#include <string_view>

constexpr UINT CP_ACP = 0;
constexpr UINT CP_1252 = 1252;

// Converts `sourceSize` characters of `source` (-1: up to and with its NUL) into `target`.
// With `targetSize` 0 returns the number of bytes needed; otherwise the number written, or
// 0 when `target` is too small (nothing is written then). 0 also for an empty or null
// source and for an unknown code page. `flags` is accepted and ignored. A character the
// code page lacks becomes `defaultChar` (or '?' when null) and sets *usedDefault.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceSize,
                        char* target, int targetSize, const char* defaultChar, BOOL* usedDefault);

// The same conversions for whole strings.
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);
