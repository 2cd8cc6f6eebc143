// Pictures made from an armature pose (title-screen monsters and boss, the hostage card).
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "Armature.h"
#include "Draw.h"

namespace assetgen {

namespace {

// Building a rig draws all its parts; pictures reuse one build per armature.
std::shared_ptr<const Rig> cachedRig(const Json& entry)
{
    // Guards the map below. The lock is held for the lookup and again for the insert, but not
    // while a rig is built, so a slow build does not hold up threads asking for other rigs.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const Rig>> cache;
    // The name alone is the key, so two entries with the same name share whichever rig was stored
    // first.
    const std::string config = jstr(entry, "name");
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = cache.find(config);
        if (it != cache.end())
            return it->second;
    }
    auto& rigs = rigRegistry();
    auto builder = rigs.find(jstr(entry, "rig"));
    if (builder == rigs.end())
        return nullptr;
    auto rig = std::make_shared<const Rig>(builder->second(Args(entry, 0)));
    std::lock_guard<std::mutex> guard(lock);
    // Two threads can miss together and both build. emplace keeps an entry that is already there,
    // so both return the same rig and the later build is dropped.
    return cache.emplace(config, rig).first->second;
}

}  // namespace

ASSETGEN_PAINTER(paintRigPose, "rig_pose")
{
    const Json* entry = findEntry("armatures", a.str("rig"));
    if (!entry)
        return;
    const std::shared_ptr<const Rig> built = cachedRig(*entry);
    if (!built)
        return;
    const Rig& rig = *built;
    std::map<std::string, Col> tints;
    // `tintAll` goes in first and the per-bone `tint` object after it, so a bone named in both
    // takes its own colour.
    if (a.has("tintAll")) {
        std::vector<std::string> bones = a.strs("only");
        if (bones.empty())
            bones = Args(*entry, 0).strs("tinted");
        for (const std::string& b : bones)
            tints[b] = a.col("tintAll", pal::white);
    }
    if (const Json* t = jfind(a.raw(), "tint"))
        if (t->is_object())
            for (auto it = t->begin(); it != t->end(); ++it)
                if (const auto* s = it->get_ptr<const Json::string_t*>())
                    tints[it.key()] = parseColour(*s, pal::white);
    // Drawn large, then reduced into the picture: bottom centred, aspect kept.
    const Image pose = renderPose(rig, a.str("movement", "walk"), a.integer("frame", 0), 2.f, tints);
    // The smaller ratio keeps the whole pose inside. A 400x300 pose in a 200x200 picture gives
    // min(0.5, 0.67) = 0.5, so 200x150, placed 50 px down unless `align` is top.
    float k = std::min(static_cast<float>(img.width()) / static_cast<float>(pose.width()),
                       static_cast<float>(img.height()) / static_cast<float>(pose.height()));
    // Replaces the fit by height, so a tall pose may get a negative y and lose its top.
    if (a.has("fitWidth"))
        k = a.num("fitWidth", 1.f) * static_cast<float>(img.width()) / static_cast<float>(pose.width());
    const int w = std::max(1, static_cast<int>(static_cast<float>(pose.width()) * k));
    const int h = std::max(1, static_cast<int>(static_cast<float>(pose.height()) * k));
    Image small = resized(pose, w, h);
    if (a.flag("mirror"))
        flipHorizontal(small);
    const bool top = a.str("align") == "top";
    composite(img, small, static_cast<float>((img.width() - w) / 2), top ? 0.f : static_cast<float>(img.height() - h));
}

}  // namespace assetgen
