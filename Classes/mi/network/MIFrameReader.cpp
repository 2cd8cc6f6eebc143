/*
 * Gathers a length prefix and then its payload over as many feed calls as needed, keeping its
 * progress in prefixBytes_ and frame_. feed stops at the end of a frame and uses no more bytes
 * until takeFrame resets that state, so a caller takes the frame and then feeds the rest.
 */
#include "mi/network/MIFrameReader.h"

#include <algorithm>

MIFrameReader::Status MIFrameReader::feed(const std::uint8_t* data, std::size_t size, std::size_t& used)
{
    used = 0;
    if (frameReady_) return Status::FrameReady;
    while (prefixBytes_ < 4) {
        if (used == size) return Status::NeedMore;
        prefix_[prefixBytes_++] = data[used++];
    }
    if (!frame_) {
        // Prefix bytes 00 00 01 02 give 258. A refused length leaves the prefix in place, so later
        // calls return TooLarge again.
        frameLength_ = (std::uint32_t{prefix_[0]} << 24) | (std::uint32_t{prefix_[1]} << 16) |
                       (std::uint32_t{prefix_[2]} << 8) | std::uint32_t{prefix_[3]};
        if (frameLength_ > maxPayload_) return Status::TooLarge;
        frame_ = engine::makeRef<MISocketBuffer>(static_cast<int>(frameLength_));
    }
    const std::uint32_t missing = frameLength_ - static_cast<std::uint32_t>(frame_->getDataLength());
    const std::size_t count = std::min<std::size_t>(missing, size - used);
    frame_->write(data + used, static_cast<int>(count));
    used += count;
    // A length of 0 is complete at once, without any payload byte.
    if (static_cast<std::uint32_t>(frame_->getDataLength()) < frameLength_) return Status::NeedMore;
    frameReady_ = true;
    return Status::FrameReady;
}

engine::RefPtr<MISocketBuffer> MIFrameReader::takeFrame()
{
    if (!frameReady_) return nullptr;
    frameReady_ = false;
    prefixBytes_ = 0;
    return std::move(frame_);
}

std::uint32_t MIFrameReader::getReceivedLength() const
{
    return frame_ ? static_cast<std::uint32_t>(frame_->getDataLength()) : 0;
}
