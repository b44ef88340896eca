#pragma once

#include <cstdint>

namespace Havlora {

// A view of a block of native memory; it owns nothing.
struct BufferView {
    BufferView() = default;
    BufferView(const void* start, std::int32_t length) : Start(start), Length(length) {}

    const void* Start = nullptr;
    std::int32_t Length = 0; // bytes
};

} // namespace Havlora
