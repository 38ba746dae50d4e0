#pragma once
// Reader of one module's version block, which fills the About boxes. Values are asked for
// by name ("InternalName", "FILEVERSION", "LegalTrademarks") under the translation set,
// by default language 0409 and code page 04B0.

#include "host/win/WinTypes.h"

#include <cstdint>
#include <memory>

class VersionInfo {
public:
    // Reads the block of the module's file.
    explicit VersionInfo(HMODULE module);
    VersionInfo(const VersionInfo&) = delete;
    VersionInfo& operator=(const VersionInfo&) = delete;

    // Reads the block of a file; a file without one leaves the block as none.
    void Load(const char* fileName);
    // The prefix "\StringFileInfo\LLLLCCCC\" of the queries (language's low 16 bits).
    void SetTranslation(unsigned language, unsigned codePage);
    void SetDefaultTranslation() { SetTranslation(1033, 1200); }

    // The value's text (valid while this object lives), or none: without a block, for a name
    // the block lacks, and for a name too long for the query text.
    const char* GetValue(const char* name);
    std::uint32_t GetValueLength() const { return valueLength_; }
    bool HasBlock() const { return block_ != nullptr; }

private:
    static constexpr std::size_t QuerySize = 256;

    std::unique_ptr<std::uint8_t[]> block_;
    std::uint16_t prefixLength_ = 0;
    char query_[QuerySize] = {};
    std::uint32_t valueLength_ = 0;
};
