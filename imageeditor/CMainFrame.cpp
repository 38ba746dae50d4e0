/*
 * Stores the text that GetStatusText returns; nothing here draws it.
 */
#include "imageeditor/CMainFrame.h"

void CMainFrame::SetStatusText(const std::string& text)
{
    statusText_ = text;
}
