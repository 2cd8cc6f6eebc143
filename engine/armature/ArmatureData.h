#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// Placement of a bone or a display: position (points, y up), scale, and skews in radians as the
// animation editor writes them (kX = -kY is a rotation by kY, counter-clockwise; see
// boneTransformMatrix).
struct BoneTransform {
    float x = 0.f;
    float y = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float skewX = 0.f;
    float skewY = 0.f;
};

enum class DisplayType { Sprite = 0, Armature = 1, Particle = 2 };

struct DisplayData {
    std::string name;  // the sprite frame's name
    DisplayType type = DisplayType::Sprite;
    std::string plist;  // particle displays: the particle file
    BoneTransform skin;  // relative to the bone
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    BoneTransform transform;
    int z = 0;
    int displayIndex = 0;  // -1: none shown
    BlendFunc blend;
    std::vector<DisplayData> displays;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
};

// Easing codes of key frames and movements.
enum class TweenEasing : int {
    None = -1,  // no tween: the value holds until the next key frame
    Linear = 0,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
};

struct FrameData {
    int frameIndex = 0;  // `fi`
    int displayIndex = 0;
    BoneTransform transform;  // added to (positions, skews) or multiplying (scales) the bone's own
    int z = 0;
    TweenEasing easing = TweenEasing::Linear;
    bool tweenFrame = true;
    Color4B color{255, 255, 255, 255};
    std::string event;  // empty: none
};

struct MovementBoneData {
    std::string name;
    float delay = 0.f;  // `dl`, a fraction of the movement's length
    std::vector<FrameData> frames;  // sorted by frameIndex
};

struct MovementData {
    std::string name;
    int duration = 0;       // `dr`, frames
    bool loop = true;       // `lp`
    int durationTo = 0;     // `to`, frames of blending from the previous pose
    int durationTween = 0;  // `drTW`, kept for completeness
    TweenEasing easing = TweenEasing::Linear;  // eases the blend
    float scale = 1.f;      // `sc`, multiplies the speed scale
    std::vector<MovementBoneData> bones;

    const MovementBoneData* boneData(const std::string& boneName) const;
};

struct AnimationData {
    std::string name;
    std::vector<MovementData> movements;

    // -1 when there is no movement of that name.
    int movementIndex(const std::string& movementName) const;
};

// `texture_data`: the size and pivot of a display image (named without its extension).
struct TextureData {
    std::string name;
    float width = 0.f;
    float height = 0.f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

// Everything one configuration file brings.
struct ArmatureFileData {
    // Where the configuration was read from (empty for data made in code): the files it names
    // are looked for next to it first.
    std::string sourcePath;
    float contentScale = 1.f;
    std::vector<ArmatureData> armatures;
    std::vector<AnimationData> animations;
    std::vector<TextureData> textures;
    std::vector<std::string> sheetPaths;  // `config_file_path`
    std::vector<std::string> imagePaths;  // `config_png_path`
};

// Applies an easing curve to progress t in [0, 1].
float applyTweenEasing(TweenEasing easing, float t);

}  // namespace engine
