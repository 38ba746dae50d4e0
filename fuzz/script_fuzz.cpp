// zul's layout scripts over their images: the input is an image and its script (two parts:
// the first two bytes give the image's length). zul opens them as File Open does (the link
// file beside the image names the script), so that the preprocessor, whose conditions read
// the image, the grammar and the layout of every field against the image run; then every
// page of the tree is shown in the page view, as a user clicking through the tree sees them
// (the rows with their captions fitted, the values read from the image), the image is saved
// and its MBI module built from the saved file, both as the commands of the menu do.
//
// The saved image keeps its size; an MBI module, when one is written, is a whole module
// (its header, paragraphs of the table and the byte that makes its sum 0).

#include "ZulApplication.h"

#include "host/win/Application.h"
#include "host/win/DocTemplate.h"
#include "host/win/WindowApi.h"
#include "host/win/tests/DocumentFrame.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

// Selects every item of the page tree, parents before their children, as clicks do.
void ShowEveryPage(CTreeCtrl& tree)
{
    std::vector<HTREEITEM> pending;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
        pending.push_back(item);
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const HTREEITEM item = pending.back();
        pending.pop_back();
        tree.SelectItem(item);
        DrainMessages();
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// The command of a menu item, sent to the document window.
void Choose(CFrameWnd& frame, UINT command)
{
    frame.SendMessage(WM_COMMAND, command, 0);
    DrainMessages();
}

bool IsWholeModule(const std::string& module)
{
    constexpr std::size_t header = 32;
    constexpr std::size_t paragraph = 16;
    const unsigned sum = std::accumulate(module.begin(), module.end(), 0u,
                                         [](unsigned s, char c) { return s + static_cast<unsigned char>(c); });
    return module.size() >= header + paragraph + 1 && (module.size() - header - 1) % paragraph == 0 &&
           sum % 256 == 0 && module.compare(0, 4, "\xF0\xF6\x50\x97") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 32768)
        return -1;
    const fuzz::TwoParts input = fuzz::SplitTwoParts(data, size);
    const fuzz::ZulFiles& files = fuzz::Files();
    fuzz::ZulSession session;
    fuzz::WriteScratchFile("vga.dat", input.first);
    fuzz::WriteScratchFile("vga.zsf", input.second);
    std::remove(files.module.c_str());

    {
        CZulApp app;
        // The batch flag without its paths: the main window with no document, without the
        // splash (which reads the version block from the program's file, slow for the
        // large program a fuzz build makes).
        if (!fuzz::ZulSession::Start(app, {"-s"}))
            std::abort();
        // The Open dialog's choice: the link file beside the image names the script.
        if (!WriteLinkFile(files.image, files.script))
            std::abort();
        if (auto* document = dynamic_cast<CZulDoc*>(app.OpenDocumentFile(files.image.c_str()))) {
            auto* frame = dynamic_cast<CChildFrame*>(DocumentFrame(document));
            if (!frame)
                std::abort();
            ShowEveryPage(frame->GetTreeView().GetTreeCtrl());
            Choose(*frame, ID_FILE_SAVE);
            Choose(*frame, CZulDoc::ID_CREATE_MBI);
        }
        app.ExitInstance();
    }

    const std::optional<std::string> image = fuzz::ReadScratchFile(files.image);
    if (!image || image->size() != input.first.size())
        std::abort(); // saved whole, or left as it was
    if (const std::optional<std::string> module = fuzz::ReadScratchFile(files.module); module && !IsWholeModule(*module))
        std::abort();
    return 0;
}
