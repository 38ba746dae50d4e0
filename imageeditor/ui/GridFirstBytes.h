#pragma once
// The bytes that a table item's field held when the item read it for the first time after
// the script was parsed; absent until then. The grids keep them across page openings, so
// that changed cells can be shown in blue.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class GridFirstBytes {
public:
    bool Has() const { return bytes_.has_value(); }
    // Empty while absent.
    std::span<const std::uint8_t> Get() const
    {
        return bytes_ ? std::span<const std::uint8_t>(*bytes_) : std::span<const std::uint8_t>();
    }
    void Set(std::span<const std::uint8_t> bytes) { bytes_.emplace(bytes.begin(), bytes.end()); }
    void Clear() { bytes_.reset(); }

private:
    std::optional<std::vector<std::uint8_t>> bytes_;
};
