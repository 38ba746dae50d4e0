// The platform list and the platform under construction.

#include "bandwidth/engine/PlatformList.h"

PlatformInfo& PlatformList::UnderConstruction()
{
    // The placeholder id, revision and name are replaced by CommitPlatform through Set.
    if (!building_)
        building_ = std::make_unique<PlatformInfo>(0, 0, "");
    return *building_;
}

void PlatformList::AddSelectionList(int kind, const std::vector<SELECTION_STRUCT>& entries)
{
    PlatformInfo& platform = UnderConstruction();
    for (const SELECTION_STRUCT& entry : entries)
        platform.AddSelection(kind, entry.text, entry.value);
}

void PlatformList::AddDisplay(const DISPLAY_SELECTIONS& display)
{
    UnderConstruction().AddDisplaySelection(display);
}

void PlatformList::AddClocks(const DISPLAY_SELECTIONS& clocks)
{
    UnderConstruction().AddClocksSelection(clocks);
}

void PlatformList::SetDefault(const char* name, double value)
{
    UnderConstruction().SetContextField(name, value);
}

void PlatformList::CommitPlatform(std::int32_t id, std::int32_t revision, const std::string& name)
{
    if (id < 0 || id > MaxPlatformId || revision < 0 || revision > MaxRevision) {
        // Because of the reset, the next list or default statement starts a fresh platform instead
        // of adding to the rejected one.
        building_.reset();
        return;
    }
    // A platform with no earlier list or default statement is created here directly.
    if (!building_)
        building_ = std::make_unique<PlatformInfo>(id, revision, name);
    building_->Set(id, revision, name);
    // The move leaves building_ null, so the next statement begins a new platform.
    platforms_.push_back(std::move(building_));
}

PlatformInfo* PlatformList::GetPlatform(std::size_t index) const
{
    return index < platforms_.size() ? platforms_[index].get() : nullptr;
}

PlatformInfo* PlatformList::FindById(std::int32_t key) const
{
    for (const auto& platform : platforms_)
        if (platform->GetKey(PlatformInfo::OwnKey, 0) == platform->GetKey(key / 1000, key % 1000))
            return platform.get();
    return nullptr;
}
