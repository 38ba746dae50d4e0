// One platform: lists, key arithmetic and context.

#include "bandwidth/engine/PlatformInfo.h"

#include "bandwidth/engine/BwContextFieldMap.h"
#include "host/win/MessageBox.h"

#include <cstdio>

namespace {

// a x 1000 + b on 32-bit words, wrapping instead of overflowing.
std::int32_t Key(std::int32_t a, std::int32_t b)
{
    // The multiply and add wrap modulo 2^32 before the conversion back to int32; ids 0 to 15 with
    // revisions 0 to 999 never wrap, and for example Key(7, 3) = 7003.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * 1000u +
                                     static_cast<std::uint32_t>(b));
}

} // namespace

PlatformInfo::PlatformInfo(std::int32_t id, std::int32_t revision, const std::string& name)
    : id_(id), revision_(revision), name_(name)
{
    // The constructor does not write the id into the context's iPlatformId, which keeps its start
    // value until Set runs.
    InitContext();
}

PlatformInfo::~PlatformInfo()
{
    FreeContext();
}

void PlatformInfo::Set(std::int32_t id, std::int32_t revision, const std::string& name)
{
    id_ = id;
    revision_ = revision;
    name_ = name;
    // After FreeContext there is no context, and only the members change.
    if (BW_CONTEXT* context = GetContext())
        context->pPlatformParameters->iPlatformId = id;
}

void PlatformInfo::AddSelection(int kind, const std::string& text, std::int32_t value)
{
    if (kind < 0 || kind >= PLATFORM_LIST_KINDS)
        return;
    ui_.selections[static_cast<std::size_t>(kind)].push_back(SELECTION_STRUCT{value, text});
}

void PlatformInfo::AddDisplaySelection(const DISPLAY_SELECTIONS& entry)
{
    ui_.displays.push_back(entry);
}

void PlatformInfo::AddClocksSelection(const DISPLAY_SELECTIONS& entry)
{
    ui_.clocks.push_back(entry);
}

std::int32_t PlatformInfo::GetKey(std::int32_t a, std::int32_t b) const
{
    if (a == OwnKey)
        return b == 0 ? Key(id_, revision_) : 0;
    if (a < OwnKey)
        return Key(a, b);
    return 0;
}

std::int32_t PlatformInfo::GetId(std::int32_t key) const
{
    if (key == 0)
        return id_;
    // Division truncates toward zero: 15999 gives 15, 16000 gives 0 because 16 is out of range,
    // and a negative key gives a negative id.
    const std::int32_t id = key / 1000;
    return id < 16 ? id : 0;
}

void PlatformInfo::InitContext()
{
    context_ = std::make_unique<BwContextBlock>();
}

void PlatformInfo::FreeContext()
{
    context_.reset();
}

void PlatformInfo::SetContextField(const char* name, double value)
{
    BW_CONTEXT* context = GetContext();
    // A missing context, as after FreeContext, gets the same warning as an unknown name.
    if (context != nullptr && BwSetContextField(*context, name, value))
        return;
    char text[512];
    // snprintf cuts the message to fit 511 characters, and a null name shows as ''.
    std::snprintf(text, sizeof text, "'%s' is not a member of BW_CONTEXT", name ? name : "");
    MessageBox(nullptr, text, "ERROR", MB_OK | MB_ICONWARNING);
}
