#include "imageeditor/app/CMainFrame.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/PathLimit.h"
#include "host/win/Application.h"
#include "host/win/FileSystemName.h"
#include "host/win/HtmlHelp.h"
#include "host/win/MessageBox.h"
#include "host/win/Module.h"
#include "imageeditor/app/ZulRegistry.h"
#include "imageeditor/document/ZulPaths.h"

namespace {
constexpr UINT StatusPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The format with its one "%s" replaced by the value, whole.
std::string Format(const std::string& format, const std::string& value)
{
    std::string text = format;
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}
} // namespace

int CMainFrame::OnCreate()
{
    if (!toolBar_.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                               CBRS_SIZE_DYNAMIC) ||
        !toolBar_.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!statusBar_.Create(this) || !statusBar_.SetIndicators(StatusPanes, 4))
        return -1;
    toolBar_.EnableDocking(CBRS_ALIGN_ANY);
    toolBar_.SetDocked(true);
    return 0;
}

void CMainFrame::SetStatusText(const std::string& text)
{
    if (statusBar_.m_hWnd)
        statusBar_.SetPaneText(0, text.c_str());
}

std::string CMainFrame::GetHelpFolder()
{
    char value[MaxPath] = {};
    if (ReadRegistryValue(HKEY_LOCAL_MACHINE, GetProgramRegistryKey(), "HelpPath", value, sizeof value))
        return std::string(value, strnlen(value, sizeof value));
    // A program path that fills the buffer may have been cut: no folder then.
    char program[MaxPath] = {};
    const DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    if (length == 0 || length >= sizeof program - 1)
        return {};
    // The program's path is the file system's; the help request is model text.
    std::string folder = ModelPathOf(program).value_or("");
    return StripFileName(folder) ? FindHelpFolder(folder) : std::string();
}

std::string CMainFrame::FindHelpFolder(const std::string& programFolder)
{
    // The build puts the help file beside the program; an installed program finds it in the
    // installation's share/display-kit, the kit's data folder. The folders are model text, converted to ask the file system.
    const auto holdsHelp = [](const std::filesystem::path& folder) {
        std::error_code error;
        return std::filesystem::exists(FileSystemName((folder / "zul.chm").string()), error);
    };
    if (holdsHelp(programFolder))
        return programFolder;
    const std::filesystem::path installed =
        std::filesystem::path(programFolder).parent_path() / "share" / "display-kit";
    if (holdsHelp(installed))
        return installed.string();
    return programFolder;
}

void CMainFrame::ShowHelp(UINT command)
{
    const std::string folder = GetHelpFolder();
    if (folder.empty()) {
        MessageBox(Format("Missing or Bad Registry Value ('%s')", "HelpPath").c_str(), "Error!");
        return;
    }
    std::string file = folder + "\\zul.chm";
    HWND viewer = nullptr;
    switch (command) {
    case ID_HELP_CONTENTS:
        viewer = HtmlHelp(nullptr, file.c_str(), HH_DISPLAY_TOC, 0);
        break;
    case ID_HELP_SCRIPTING:
        file += "::/html/zsf_ScriptingOverview.htm";
        viewer = HtmlHelp(nullptr, file.c_str(), HH_DISPLAY_TOC, 0);
        break;
    case ID_HELP_INDEX:
        viewer = HtmlHelp(nullptr, file.c_str(), HH_DISPLAY_INDEX, 0);
        break;
    case ID_HELP_SEARCH: {
        HH_FTS_QUERY query;
        viewer = HtmlHelp(nullptr, file.c_str(), HH_DISPLAY_SEARCH, reinterpret_cast<DWORD_PTR>(&query));
        break;
    }
    default:
        break;
    }
    if (!viewer)
        ::MessageBox(nullptr, Format("Missing help file ('%s')", file).c_str(), "Error!", MB_OK);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_HELP_CONTENTS:
    case ID_HELP_SCRIPTING:
    case ID_HELP_INDEX:
    case ID_HELP_SEARCH:
        ShowHelp(LOWORD(wParam));
        return TRUE;
    default:
        // The document window, this frame, then the application.
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    }
}

BOOL CMainFrame::OnCmdUpdate(CCmdUI* cmdUI)
{
    if (CMDIFrameWnd::OnCmdUpdate(cmdUI))
        return TRUE;
    // Without a document window the commands that need one have no owner.
    switch (cmdUI->m_nID) {
    case ID_FILE_SAVE:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
        if (MDIGetActive())
            return FALSE;
        cmdUI->Enable(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}
