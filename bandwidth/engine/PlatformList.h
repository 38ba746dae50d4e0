#pragma once
// All platforms of the platform data, with the data's title and version. The grammar
// actions fill it while the data is parsed: list and default statements act on a platform
// under construction, which CommitPlatform names and appends.

#include "bandwidth/engine/PlatformIds.h"
#include "bandwidth/engine/PlatformInfo.h"
#include "bandwidth/engine/SelectionStruct.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class PlatformList {
public:
    // Revisions a committed platform may have (its id is at most MaxPlatformId); their keys
    // never collide.
    static constexpr std::int32_t MaxRevision = 999;

    PlatformList() = default;
    PlatformList(const PlatformList&) = delete;
    PlatformList& operator=(const PlatformList&) = delete;

    void SetTitle(const std::string& text) { title_ = text; }
    void SetVersion(const std::string& text) { version_ = text; }
    std::string GetTitle() const { return title_; }
    std::string GetVersion() const { return version_; }

    // On the platform under construction: appends every entry to the list of that kind.
    void AddSelectionList(int kind, const std::vector<SELECTION_STRUCT>& entries);
    // On the platform under construction: appends to the displays or the clocks list.
    void AddDisplay(const DISPLAY_SELECTIONS& display);
    void AddClocks(const DISPLAY_SELECTIONS& clocks);
    // On the platform under construction: sets a context field by name.
    void SetDefault(const char* name, double value);

    // Names the platform under construction and appends it. An id outside 0 to 15 or a
    // revision outside 0 to 999 discards it with everything it holds.
    void CommitPlatform(std::int32_t id, std::int32_t revision, const std::string& name);

    std::size_t Count() const { return platforms_.size(); }
    // The platform at a position in data order; null past the end.
    PlatformInfo* GetPlatform(std::size_t index) const;
    // The first platform whose own key equals GetKey(key / 1000, key % 1000) computed on
    // it; null when none matches.
    PlatformInfo* FindById(std::int32_t key) const;

private:
    PlatformInfo& UnderConstruction();

    std::vector<std::unique_ptr<PlatformInfo>> platforms_;
    std::string version_;
    std::string title_;
    std::unique_ptr<PlatformInfo> building_;
};
