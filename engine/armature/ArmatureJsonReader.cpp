/*
 * Turns the text of an armature document into an ArmatureFileData. The text is checked for nesting
 * depth, parsed into a JSON tree, and walked from armatures to bones to displays, and from
 * animations to movements to bone tracks and key frames. The small getters at the top absorb
 * missing or mistyped values by returning a fallback, so the readers above them need no error
 * paths of their own. Readers that return bool report a missing name, and the caller then drops
 * that entry and carries on.
 */
#include "engine/armature/ArmatureJsonReader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Null covers both a missing key and a parent that is not an object, so the getters can be used on
// array items of whatever type.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float getFloat(const Json& object, const char* key, float fallback)
{
    const Json* v = member(object, key);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    if (!std::isfinite(d)) return fallback;
    // Clamped as a double first, so that a huge value such as 1e300 becomes 1e9 instead of
    // overflowing the float.
    return static_cast<float>(std::clamp(d, -1e9, 1e9));
}

int getInt(const Json& object, const char* key, int fallback)
{
    const Json* v = member(object, key);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    if (!std::isfinite(d)) return fallback;
    // Rounds down, not towards zero: 2.7 gives 2 and -0.5 gives -1. The clamp comes before the
    // cast because converting an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(std::floor(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Accepts numbers as well as JSON booleans, with 0 as false and other numbers as true. A string
// such as "true" gives the fallback.
bool getBool(const Json& object, const char* key, bool fallback)
{
    const Json* v = member(object, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    return fallback;
}

// A missing value and a mistyped one both come back empty, so the callers' empty-name tests catch
// the two cases alike.
std::string getString(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The array under `key`, or an empty one.
const Json& getArray(const Json& object, const char* key)
{
    // Static because the function returns a reference, which must still be valid while the caller
    // loops over it.
    static const Json empty = Json::array();
    const Json* v = member(object, key);
    return v && v->is_array() ? *v : empty;
}

// A missing channel counts as 255, and values outside the byte range are pinned before the
// narrowing cast: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap.
std::uint8_t getChannel(const Json& object, const char* key)
{
    return static_cast<std::uint8_t>(std::clamp(getInt(object, key, 255), 0, 255));
}

// Scales default to 1 and the rest to 0, so an absent value changes nothing, whether the transform
// places a bone or is a key frame combined with the bone's own.
BoneTransform readTransform(const Json& json)
{
    BoneTransform t;
    t.x = getFloat(json, "x", 0);
    t.y = getFloat(json, "y", 0);
    t.scaleX = getFloat(json, "cX", 1);
    t.scaleY = getFloat(json, "cY", 1);
    t.skewX = getFloat(json, "kX", 0);
    t.skewY = getFloat(json, "kY", 0);
    return t;
}

TweenEasing readEasing(const Json& json)
{
    int code = getInt(json, "twE", 0);
    // Accepted codes run from -1 (None) to 30 (BounceInOut). A code of 31 or -2 would be no
    // enumerator, so it falls back to Linear. The test depends on the enumerators staying
    // contiguous.
    if (code < static_cast<int>(TweenEasing::None) || code > static_cast<int>(TweenEasing::BounceInOut)) {
        return TweenEasing::Linear;  // an easing we do not know still moves
    }
    return static_cast<TweenEasing>(code);
}

DisplayData readDisplay(const Json& json)
{
    DisplayData d;
    d.name = getString(json, "name");
    int type = getInt(json, "displayType", 0);
    d.type = (type == 1) ? DisplayType::Armature : (type == 2) ? DisplayType::Particle : DisplayType::Sprite;
    d.plist = getString(json, "plist");
    const Json& skins = getArray(json, "skin_data");
    // Just the first skin is used; without one the display keeps the identity placement.
    if (!skins.empty()) d.skin = readTransform(skins.front());
    return d;
}

bool readBone(const Json& json, BoneData& bone)
{
    bone.name = getString(json, "name");
    if (bone.name.empty()) return false;
    bone.parent = getString(json, "parent");
    bone.transform = readTransform(json);
    bone.z = getInt(json, "z", 0);
    bone.displayIndex = getInt(json, "dI", 0);
    // Negative factors are raised to 0 before the cast, since -1 would otherwise turn into a very
    // large unsigned value.
    bone.blend.src = static_cast<unsigned int>(std::max(0, getInt(json, "bd_src", BlendFunc::kSrcAlpha)));
    bone.blend.dst = static_cast<unsigned int>(std::max(0, getInt(json, "bd_dst", BlendFunc::kOneMinusSrcAlpha)));
    for (const Json& display : getArray(json, "display_data")) bone.displays.push_back(readDisplay(display));
    return true;
}

FrameData readFrame(const Json& json)
{
    FrameData f;
    f.frameIndex = std::max(0, getInt(json, "fi", 0));
    f.displayIndex = getInt(json, "dI", 0);
    f.transform = readTransform(json);
    f.z = getInt(json, "z", 0);
    f.easing = readEasing(json);
    f.tweenFrame = getBool(json, "tweenFrame", true);
    // Without a colour object the frame keeps the opaque white of FrameData, which leaves the
    // bone's tint unchanged when multiplied in.
    if (const Json* color = member(json, "color"); color && color->is_object()) {
        f.color = Color4B(getChannel(*color, "r"), getChannel(*color, "g"), getChannel(*color, "b"),
                          getChannel(*color, "a"));
    }
    f.event = getString(json, "evt");
    return f;
}

bool readMovement(const Json& json, MovementData& movement)
{
    movement.name = getString(json, "name");
    if (movement.name.empty()) return false;
    movement.duration = std::max(0, getInt(json, "dr", 0));
    movement.loop = getBool(json, "lp", true);
    movement.durationTo = std::max(0, getInt(json, "to", 0));
    // Falls back to the movement's own duration, so `dr` has to be read before this line.
    movement.durationTween = std::max(0, getInt(json, "drTW", movement.duration));
    movement.easing = readEasing(json);
    movement.scale = getFloat(json, "sc", 1);
    // Zero and negative scales are replaced by 1, so the speed factor stays positive.
    if (!(movement.scale > 0)) movement.scale = 1;
    for (const Json& boneJson : getArray(json, "mov_bone_data")) {
        MovementBoneData bone;
        bone.name = getString(boneJson, "name");
        if (bone.name.empty()) continue;
        bone.delay = getFloat(boneJson, "dl", 0);
        for (const Json& frame : getArray(boneJson, "frame_data")) bone.frames.push_back(readFrame(frame));
        // MovementBoneData promises frames in index order, whatever order the document has. The
        // stable sort keeps frames that share an index in document order, so duplicates give the
        // same result on each load.
        std::stable_sort(bone.frames.begin(), bone.frames.end(),
                         [](const FrameData& a, const FrameData& b) { return a.frameIndex < b.frameIndex; });
        movement.bones.push_back(std::move(bone));
    }
    return true;
}

// The file names an armature document gives for its sheets and images: only those that stay
// inside the content are kept.
void readFileNames(const Json& array, const std::string& sourceName, std::vector<std::string>& out)
{
    for (const Json& item : array) {
        if (!item.is_string()) continue;
        std::string name = item.get<std::string>();
        if (!isContentFileName(name)) {
            log("armature file %s names %s, which lies outside the content folders; ignored", sourceName.c_str(),
                name.c_str());
            continue;
        }
        out.push_back(std::move(name));
    }
}

}  // namespace

bool parseArmatureJson(const std::string& text, const std::string& sourceName, ArmatureFileData& out)
{
    // Cleared before the checks, so a failed read leaves empty data rather than what the caller
    // had in it.
    out = ArmatureFileData();
    // Runs on the raw text, before a tree is built from it.
    if (!jsonNestingWithin(text)) {
        log("armature file %s nests deeper than %d levels; not read", sourceName.c_str(), kMaxDocumentNesting);
        return false;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next test handles together with valid JSON that is not an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log("armature file is not a JSON object: %s", sourceName.c_str());
        return false;
    }
    out.contentScale = getFloat(root, "content_scale", 1);

    for (const Json& armatureJson : getArray(root, "armature_data")) {
        ArmatureData armature;
        armature.name = getString(armatureJson, "name");
        // An unnamed armature is skipped with its bones, since lookups go by name.
        if (armature.name.empty()) continue;
        for (const Json& boneJson : getArray(armatureJson, "bone_data")) {
            BoneData bone;
            if (readBone(boneJson, bone)) armature.bones.push_back(std::move(bone));
        }
        out.armatures.push_back(std::move(armature));
    }
    for (const Json& animationJson : getArray(root, "animation_data")) {
        AnimationData animation;
        animation.name = getString(animationJson, "name");
        if (animation.name.empty()) continue;
        for (const Json& movementJson : getArray(animationJson, "mov_data")) {
            MovementData movement;
            if (readMovement(movementJson, movement)) animation.movements.push_back(std::move(movement));
        }
        out.animations.push_back(std::move(animation));
    }
    for (const Json& textureJson : getArray(root, "texture_data")) {
        TextureData texture;
        texture.name = getString(textureJson, "name");
        if (texture.name.empty()) continue;
        texture.width = getFloat(textureJson, "width", 0);
        texture.height = getFloat(textureJson, "height", 0);
        texture.pivotX = getFloat(textureJson, "pX", 0.5f);
        texture.pivotY = getFloat(textureJson, "pY", 0.5f);
        out.textures.push_back(std::move(texture));
    }
    readFileNames(getArray(root, "config_file_path"), sourceName, out.sheetPaths);
    readFileNames(getArray(root, "config_png_path"), sourceName, out.imagePaths);
    return true;
}

}  // namespace engine
