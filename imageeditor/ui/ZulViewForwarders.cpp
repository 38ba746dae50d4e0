/*
 * Finds a row window's page view: its parent, but only when the window has a handle and the parent
 * is a ZulViewForwarders.
 */
#include "imageeditor/ui/ZulViewForwarders.h"

#include "host/win/Wnd.h"

ZulViewForwarders* ViewForwardersOf(const CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    return dynamic_cast<ZulViewForwarders*>(window->GetParent());
}
