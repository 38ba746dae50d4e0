#include "diagnostics/device/CMMgr.h"

#include "diagnostics/framework/ProgramAbort.h"

#include "host/dos/Backend.h"
#include "host/dos/Dpmi.h"

uint16_t mchBus = 0;
uint16_t mchDevice = 0;
uint16_t gfxBus = 0;
uint16_t gfxDevice = 0;

namespace {

constexpr uint32_t KEEP_BASE_AND_ENABLE = ~0x00000FFEu;

// Holds the global; the object is destroyed when the program's statics are, or by a test.
struct GlobalHolder {
    CMMgr* manager = nullptr;
    ~GlobalHolder() { destroy_global_cmmgr(); }
};

GlobalHolder& holder()
{
    static GlobalHolder instance;
    return instance;
}

} // namespace

CMMgr::CMMgr()
{
    DetectFamilies();
}

CMMgr::CMMgr(uint16_t bus, uint16_t device) : CMMgr()
{
    Init(bus, device);
}

CMMgr::~CMMgr()
{
    if (!dos::backend_installed())
        return;
    // The register was written only when the table was set up; put back the base and
    // enable bit found at start, which leaves translation off when it was off.
    // After an abnormal end the engine is what failed (or is not there): the register is
    // put back without the flush that would drive it, so that the exit ends the program
    // once and with its own message.
    if (gtt != 0)
        WritePageTableControl(savedPageTableControl & KEEP_BASE_AND_ENABLE, !abnormal_end_under_way());
    if (gtt != 0) {
        dos::dpmi_unlock_linear_region(gtt, GttSize() + 4096);
        dos::dpmi_free_memory(gtt);
        gtt = 0;
    }
    aperture.Unmap();
    mmio.Unmap();
}

uint32_t CMMgr::TableBase() const
{
    return gtt == 0 ? 0 : (gtt + 4095) & ~4095u;
}

void init_global_cmmgr()
{
    if (holder().manager == nullptr)
        holder().manager = new CMMgr();
}

CMMgr& g_cmmgr()
{
    init_global_cmmgr();
    return *holder().manager;
}

void destroy_global_cmmgr()
{
    // The pointer stays valid while the destructor runs: the flush it makes reaches the
    // manager through g_cmmgr.
    delete holder().manager;
    holder().manager = nullptr;
}

void reset_global_cmmgr()
{
    destroy_global_cmmgr();
    init_global_cmmgr();
}
