#pragma once

// Helpers for writing rigs: parts drawn in bone space (y up) and key frames by movement name.

#include <functional>
#include <string>

#include "Armature.h"
#include "Draw.h"

namespace assetgen {

// Maps bone-space points (y up) into a part's image.
struct PartSpace {
    float x0, y1;
    V2 p(float x, float y) const { return {x - x0, y1 - y}; }
    V2 operator()(float x, float y) const { return p(x, y); }
};

class RigKit {
public:
    RigKit(const std::string& name, const Args& recipe);

    // A part image covering [x0, x1] x [y0, y1] of its bone's space.
    Display part(const std::string& frame, float x0, float y0, float x1, float y1, const std::function<void(Image&, const PartSpace&)>& draw) const;
    Bone& bone(const std::string& name, const std::string& parent, V2 pos, int z, std::vector<Display> displays, int display = 0);

    Movement* movement(const std::string& name);
    // Adds a key frame to a bone in a movement (does nothing if the recipe lacks the movement).
    void key(const std::string& movement, const std::string& bone, Key k);
    // Keys at the given frames with the given values (same length vectors or a single value).
    void wave(const std::string& movement, const std::string& bone, const std::vector<int>& frames, const std::vector<Key>& keys);

    Rig& rig() { return rig_; }
    Rig take() { return std::move(rig_); }
    std::string frameName(const std::string& part) const { return prefix_ + part + ".png"; }

private:
    Rig rig_;
    std::string prefix_;
};

Key K(int frame, float dx = 0.f, float dy = 0.f, float rot = 0.f, float sx = 1.f, float sy = 1.f);
Key KD(int frame, int display, float dx = 0.f, float dy = 0.f, float rot = 0.f, float sx = 1.f, float sy = 1.f);

// Drawing helpers for parts (white-bodied where the game tints).
void inkFill(Image& img, const SP& s, const Paint& p, float ow = 2.5f);
Paint furPaint(float y0, float y1);

}  // namespace assetgen
