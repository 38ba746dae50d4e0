#pragma once
// The help viewer, a platform service outside this machine: HtmlHelp hands it a request (a
// compiled help file, perhaps with "::/topic" after it, and a command) and gets back the
// viewer's window, or null when the file or topic cannot be shown. Tests and hosts install a
// viewer that answers the requests (a test's viewer keeps those it wants to look at); with
// none installed there is no viewer, and every request answers null.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/win/WinTypes.h"

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_DISPLAY_INDEX = 0x0002;
constexpr UINT HH_DISPLAY_SEARCH = 0x0003;

// The full-text query of HH_DISPLAY_SEARCH as the viewer reads it: eight 32-bit fields, the
// first the record's size (32). The text fields are offsets the viewer does not use here.
struct HH_FTS_QUERY {
    std::int32_t cbStruct = 32;
    std::uint32_t fUniCodeStrings = 0;
    std::uint32_t pszSearchQuery = 0;
    std::int32_t iProximity = 0;
    std::uint32_t fStemmedSearch = 0;
    std::uint32_t fTitleOnly = 0;
    std::uint32_t fExecute = 0;
    std::uint32_t pszWindow = 0;
};
static_assert(sizeof(HH_FTS_QUERY) == 32);

// One request as the viewer got it; for HH_DISPLAY_SEARCH `query` is a copy of the record.
struct HtmlHelpRequest {
    HWND caller = nullptr;
    std::string file;
    UINT command = 0;
    std::vector<std::uint8_t> query;
};

using HtmlHelpViewer = std::function<HWND(const HtmlHelpRequest&)>;

// `data` is the address of an HH_FTS_QUERY for HH_DISPLAY_SEARCH, otherwise unused here.
HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data);

// Installs a viewer for as long as the scope lasts.
class ScopedHtmlHelpViewer {
public:
    explicit ScopedHtmlHelpViewer(HtmlHelpViewer viewer);
    ~ScopedHtmlHelpViewer();
    ScopedHtmlHelpViewer(const ScopedHtmlHelpViewer&) = delete;
    ScopedHtmlHelpViewer& operator=(const ScopedHtmlHelpViewer&) = delete;

private:
    friend HWND HtmlHelp(HWND, const char*, UINT, DWORD_PTR);
    HtmlHelpViewer viewer_;
    ScopedHtmlHelpViewer* previous_;
};
