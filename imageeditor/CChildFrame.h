#pragma once
// One document's window inside the main window; its caption is the document's title text.

#include "host/win/FrameWnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    void OnUpdateFrameTitle(BOOL addToTitle) override;
};
