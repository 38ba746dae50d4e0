/*
 * Installed() holds the newest ScopedHtmlHelpViewer, and each scope keeps the one it replaced in
 * previous_. This makes the viewers a stack: HtmlHelp asks only the top one, and scopes must end
 * in reverse order for the right viewer to be restored.
 */
#include "host/win/HtmlHelp.h"

#include <cstring>

namespace {
ScopedHtmlHelpViewer*& Installed()
{
    static ScopedHtmlHelpViewer* viewer = nullptr;
    return viewer;
}
} // namespace

ScopedHtmlHelpViewer::ScopedHtmlHelpViewer(HtmlHelpViewer viewer)
    : viewer_(std::move(viewer)), previous_(Installed())
{
    Installed() = this;
}

ScopedHtmlHelpViewer::~ScopedHtmlHelpViewer()
{
    Installed() = previous_;
}

HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    ScopedHtmlHelpViewer* viewer = Installed();
    if (!viewer)
        return nullptr;
    HtmlHelpRequest request{caller, file ? file : "", command, {}};
    // The record's bytes are copied into the request, so the viewer may keep the request after the
    // caller's record is gone.
    if (command == HH_DISPLAY_SEARCH && data) {
        const auto* query = reinterpret_cast<const HH_FTS_QUERY*>(data);
        request.query.resize(sizeof(HH_FTS_QUERY));
        std::memcpy(request.query.data(), query, sizeof(HH_FTS_QUERY));
    }
    // An installed but empty viewer answers null, as if none were installed.
    return viewer->viewer_ ? viewer->viewer_(request) : nullptr;
}
