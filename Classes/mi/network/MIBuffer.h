#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"

// One chunk of a socket buffer: `size` bytes that sit at stream position `start`.
class MIBuffer : public engine::Ref {
public:
    // The bytes start zeroed, so reading a chunk's unwritten tail never sees stale memory.
    MIBuffer(int start, int size);

    std::uint8_t* getData() { return data_.get(); }
    const std::uint8_t* getData() const { return data_.get(); }
    int getSize() const { return size_; }
    int getStart() const { return start_; }
    int getEnd() const { return start_ + size_; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    int size_;
    int start_;
};
