#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"

// What the player has noticed: a thing (a monster, a popup, a scene) counts as seen once it has
// been in view, unchanged, for the reaction time.
namespace autoplay {

class Attention {
public:
    explicit Attention(long reactionFrames) : reactionFrames_(reactionFrames < 0 ? 0 : reactionFrames) {}

    // Starts a look: sightings not renewed by `see` before `endLook` are forgotten.
    void beginLook(long frame);
    // True once `what` has shown `color` for the reaction time.
    bool see(const void* what, engine::Color3B color = {});
    void endLook();
    void forget() { sightings_.clear(); }
    long reactionFrames() const { return reactionFrames_; }

private:
    struct Sighting {
        const void* what;
        engine::Color3B color;
        long since;
        bool renewed;
    };

    long reactionFrames_;
    long frame_ = 0;
    std::vector<Sighting> sightings_;
};

}  // namespace autoplay
