#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/RefPtr.h"
#include "mi/network/MISocketBuffer.h"

// Cuts a received byte stream into frames: a 4-byte big-endian payload length, then the
// payload. Bytes may arrive split anywhere. A length above the limit is refused before
// anything is allocated for it.
class MIFrameReader {
public:
    enum class Status {
        NeedMore,    // every byte given was used; the frame is not complete yet
        FrameReady,  // a frame is complete; takeFrame() hands it over
        TooLarge     // the length prefix exceeds the limit; the stream cannot go on
    };

    explicit MIFrameReader(std::uint32_t maxPayload) : maxPayload_(maxPayload) {}

    // Consumes bytes up to the end of the current frame at most; `used` tells how many.
    Status feed(const std::uint8_t* data, std::size_t size, std::size_t& used);
    // The completed frame's payload, positioned at its first byte; null when none is ready.
    engine::RefPtr<MISocketBuffer> takeFrame();

    // The length prefix of the frame being read (valid once its 4 bytes are in).
    std::uint32_t getFrameLength() const { return frameLength_; }
    // Payload bytes of the current frame received so far.
    std::uint32_t getReceivedLength() const;
    bool isBetweenFrames() const { return prefixBytes_ == 0 && !frame_; }

private:
    std::uint32_t maxPayload_;
    std::uint8_t prefix_[4] = {};
    int prefixBytes_ = 0;
    std::uint32_t frameLength_ = 0;
    engine::RefPtr<MISocketBuffer> frame_;
    bool frameReady_ = false;
};
