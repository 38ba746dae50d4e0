// Family detection of the chipset manager: the host bridge and the graphics device by the
// identifier tables, searched once when the manager is built.

#include "diagnostics/device/CMMgr.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/platform/ChipsetFamily.h"

void CMMgr::DetectFamilies()
{
    mchFamily = detect_family(mch_family_table(), &mchBus, &mchDevice);
    gfxFamily = detect_family(gfx_family_table(), &gfxBus, &gfxDevice);
}

uint32_t CMMgr::MchFamily(uint32_t code)
{
    return family_query(mchFamily, code, g_options.debug != 0);
}

uint32_t CMMgr::GfxFamily(uint32_t code)
{
    return family_query(gfxFamily, code, g_options.debug != 0);
}
