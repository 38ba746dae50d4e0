#pragma once
// The editor's main window as its tests look at it: the application's main window (null
// before it is made), and the text of its status bar's first pane.

#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/CZulApp.h"

#include <string>

inline CMainFrame* MainFrameOf(const CZulApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }

inline std::string StatusText(CMainFrame& frame) { return frame.GetStatusBar().GetPaneText(0); }
