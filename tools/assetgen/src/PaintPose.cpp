// Pictures made from an armature pose (title-screen monsters and boss, the hostage card).
#include <algorithm>
#include <map>

#include "Armature.h"
#include "Draw.h"

namespace assetgen {

ASSETGEN_PAINTER(paintRigPose, "rig_pose")
{
    const Json* entry = findEntry("armatures", a.str("rig"));
    if (!entry)
        return;
    const std::string rigName = jstr(*entry, "rig");
    auto& rigs = rigRegistry();
    if (rigs.count(rigName) == 0)
        return;
    const Rig rig = rigs[rigName](Args(*entry, 0));
    std::map<std::string, Col> tints;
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
    float k = std::min(static_cast<float>(img.width()) / static_cast<float>(pose.width()),
                       static_cast<float>(img.height()) / static_cast<float>(pose.height()));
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
