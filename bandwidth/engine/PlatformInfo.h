#pragma once
// One platform of the platform data: its name and key, its choice lists and its
// calculation context with the data's defaults applied.

#include "bandwidth/engine/BwContext.h"
#include "bandwidth/engine/PlatformUi.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformInfo {
public:
    // An id argument of GetKey that asks for the platform's own key.
    static constexpr std::int32_t OwnKey = 16;

    PlatformInfo(std::int32_t id, std::int32_t revision, const std::string& name);
    ~PlatformInfo();
    PlatformInfo(const PlatformInfo&) = delete;
    PlatformInfo& operator=(const PlatformInfo&) = delete;

    // Stores id, revision and name; the id also goes into the context's iPlatformId.
    void Set(std::int32_t id, std::int32_t revision, const std::string& name);

    // Appends { value, text } to the list of that kind (0 to 5); other kinds add nothing.
    void AddSelection(int kind, const std::string& text, std::int32_t value);
    void AddDisplaySelection(const DISPLAY_SELECTIONS& entry);
    void AddClocksSelection(const DISPLAY_SELECTIONS& entry);

    // (16, 0): the own key id x 1000 + revision; (16, other): 0; a below 16:
    // a x 1000 + b; a above 16: 0.
    std::int32_t GetKey(std::int32_t a, std::int32_t b) const;
    // Key 0: the own id; otherwise key / 1000 when that is below 16, else 0.
    std::int32_t GetId(std::int32_t key) const;

    std::string GetName() const { return name_; }
    std::int32_t GetRevision() const { return revision_; }
    const PlatformUi& GetUi() const { return ui_; }
    BW_CONTEXT* GetContext() { return context_ ? &context_->Context() : nullptr; }

    // Builds the context anew with its start values (freeing the old one).
    void InitContext();
    // Frees the context and its records.
    void FreeContext();
    // Sets a context field by its dotted name; an unknown name shows a warning box
    // naming it and changes nothing.
    void SetContextField(const char* name, double value);

private:
    std::int32_t id_;
    std::int32_t revision_;
    std::string name_;
    PlatformUi ui_;
    std::unique_ptr<BwContextBlock> context_;
};
