/*
 * Registers the tree and tab control window classes, in that order.
 */
#include "host/win/CommonControls.h"

#include "host/win/TabControl.h"
#include "host/win/TreeCtrl.h"

void InitCommonControls()
{
    RegisterTreeClass();
    RegisterTabControlClass();
}
