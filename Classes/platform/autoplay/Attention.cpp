#include "platform/autoplay/Attention.h"

#include <algorithm>

namespace autoplay {

void Attention::beginLook(long frame)
{
    frame_ = frame;
    for (Sighting& s : sightings_) s.renewed = false;
}

bool Attention::see(const void* what, engine::Color3B color)
{
    for (Sighting& s : sightings_) {
        if (s.what != what) continue;
        if (!(s.color == color)) {
            s.color = color;
            s.since = frame_;
        }
        s.renewed = true;
        return frame_ - s.since >= reactionFrames_;
    }
    sightings_.push_back({what, color, frame_, true});
    return reactionFrames_ == 0;
}

void Attention::endLook()
{
    // A thing gone from view is forgotten, so that a new one at the same address starts afresh.
    sightings_.erase(std::remove_if(sightings_.begin(), sightings_.end(), [](const Sighting& s) { return !s.renewed; }),
                     sightings_.end());
}

}  // namespace autoplay
