#pragma once

// Skeletal animations: a rig (bones with sprite displays, movements with key frames) written as
// an ExportJson document with its sheet, and drawn in a pose for previews and illustrations.
// Rig units are points with y up; a bone's display image has its joint where the skin offset
// says, so rotations turn a part about its joint.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"
#include "Recipe.h"

namespace assetgen {

struct Display {
    std::string frame;   // sprite-frame name in the sheet
    Image image;
    V2 offset;           // centre of the image relative to the bone (y up)
};

struct Bone {
    std::string name;
    std::string parent;  // "" for the root
    V2 pos;              // in the parent's space, y up
    int z = 0;
    int display = 0;     // -1 none
    std::vector<Display> displays;
};

struct Key {
    int frame = 0;
    V2 pos;              // added to the bone's
    float rot = 0.f;     // degrees, added (positive turns counter-clockwise, y up)
    float sx = 1.f, sy = 1.f;
    int display = -2;    // -2 keeps the bone's
    int z = -1000;       // -1000 keeps the bone's
    float alpha = -1.f;  // -1 leaves the colour out
    bool tween = true;
};

struct MovementBone {
    std::string bone;
    std::vector<Key> keys;
};

struct Movement {
    std::string name;
    int duration = 60;   // frames at 60 fps
    bool loop = true;
    int blend = 6;       // frames of blending from the previous movement
    std::vector<MovementBone> bones;
};

struct Rig {
    std::string name;
    std::vector<Bone> bones;
    std::vector<Movement> movements;

    Bone* bone(const std::string& n);
    MovementBone& track(Movement& m, const std::string& boneName);
};

// Rig builders register by name; they receive the recipe entry (movement names, lengths, loops).
using RigBuilder = std::function<Rig(const Args& entry)>;
std::map<std::string, RigBuilder>& rigRegistry();
struct RegisterRig {
    RegisterRig(const char* name, RigBuilder b) { rigRegistry()[name] = std::move(b); }
};

// The recipe's movement list shapes the rig: every listed movement exists, in order, with its
// length and loop flag; a builder adds key frames to movements it finds by name.
Movement movementFromRecipe(const Json& entry);

Json exportJson(const Rig& rig, const std::string& png, const std::string& plist);
std::vector<Frame> rigFrames(const Rig& rig);

// Draws the rig at a frame of a movement; `tints` colour bones by name (multiplied).
Image renderPose(const Rig& rig, const std::string& movement, int frame, float scale, const std::map<std::string, Col>& tints,
                 V2* originOut = nullptr);
// Union of the visible displays at rest, in rig units (x0, y0 bottom-left; y up).
Box restBounds(const Rig& rig);
// The same at a frame of a movement.
Box poseBounds(const Rig& rig, const std::string& movement, int frame);

}  // namespace assetgen
