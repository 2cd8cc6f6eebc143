/*
 * Turns a rig, made of bones with images, parent names and keyed movements, into an armature
 * document in JSON, and measures or draws it in a single pose. For a pose, sample() works out each
 * bone's state at a frame, worldTransforms() chains those states through the parents, and
 * displayToBone() places the image pixels; poseBounds() and renderPose() both take this path.
 * exportJson() does not sample: it writes the keys themselves and leaves the steps between them to
 * whoever plays the file. Bones, parents and tracks are linked by name, so names must be unique
 * within a rig. Rig space has y pointing up, images have it pointing down.
 */
#include "Armature.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Values written to the document, rounded so the file reads as authored (0.94, not 0.9399999976).
double tidy(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

// Cuts at the last dot, so "a.b.png" becomes "a.b" and a name without a dot stays whole. The
// export lists textures by this short name, while displays keep the full one.
std::string stem(const std::string& frame)
{
    const std::size_t dot = frame.rfind('.');
    return dot == std::string::npos ? frame : frame.substr(0, dot);
}

// One bone at one frame, relative to its parent. The defaults are the rest pose: no turn, full
// size, opaque.
struct BoneState {
    V2 pos;
    float rot = 0.f, sx = 1.f, sy = 1.f;
    int display = 0, z = 0;
    float alpha = 1.f;
};

// Starts from the bone's rest values and lays the movement's key over them. Without a movement, a
// track or any keys, the rest values are returned as they are.
BoneState sample(const Bone& bone, const Movement* mv, int frame)
{
    BoneState st;
    st.pos = bone.pos;
    st.display = bone.display;
    st.z = bone.z;
    if (!mv)
        return st;
    const MovementBone* track = nullptr;
    for (const MovementBone& t : mv->bones)
        if (t.bone == bone.name)
            track = &t;
    if (!track || track->keys.empty())
        return st;
    const std::vector<Key>& keys = track->keys;
    std::size_t i = 0;
    // Stops at the last key whose frame is not after the one asked for, which relies on keys in
    // ascending order. Before the first key, i stays 0 and that key applies.
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame)
        ++i;
    const Key& k0 = keys[i];
    Key k = k0;
    // The test on frame keeps t from going negative before the first key. With keys at 10 and 20,
    // frame 15 gives t = 0.5. Position, rotation and scale are blended; display, z and alpha hold
    // the earlier key's value until the next key.
    if (i + 1 < keys.size() && k0.tween && frame > k0.frame) {
        const Key& k1 = keys[i + 1];
        const float t = static_cast<float>(frame - k0.frame) / static_cast<float>(std::max(1, k1.frame - k0.frame));
        k.pos = lerp(k0.pos, k1.pos, t);
        k.rot = k0.rot + (k1.rot - k0.rot) * t;
        k.sx = k0.sx + (k1.sx - k0.sx) * t;
        k.sy = k0.sy + (k1.sy - k0.sy) * t;
    }
    // A key's position is an offset from the bone's rest position, whereas its rotation and scale
    // are taken as they are.
    st.pos = st.pos + k.pos;
    st.rot = k.rot;
    st.sx = k.sx;
    st.sy = k.sy;
    // -2 means the key does not set a display. -1 is a value of its own and hides the bone,
    // because the callers skip negative indices.
    if (k.display != -2)
        st.display = k.display;
    if (k.z != -1000)
        st.z = k.z;
    if (k.alpha >= 0.f)
        st.alpha = k.alpha;
    return st;
}

// World transform (y up) of every bone for one frame.
std::vector<Affine> worldTransforms(const Rig& rig, const std::vector<BoneState>& states)
{
    std::vector<Affine> world(rig.bones.size());
    std::vector<bool> done(rig.bones.size(), false);
    // Bones may be listed before their parents, so the list is walked repeatedly and a bone is
    // settled once its parent is. A chain of three listed child first takes three passes, and no
    // order needs more passes than there are bones. A bone whose parent name matches nothing keeps
    // its initial transform.
    for (std::size_t pass = 0; pass < rig.bones.size(); ++pass) {
        for (std::size_t i = 0; i < rig.bones.size(); ++i) {
            if (done[i])
                continue;
            const Bone& b = rig.bones[i];
            const Affine local = affineTRS(states[i].pos, states[i].rot, states[i].sx, states[i].sy);
            if (b.parent.empty()) {
                world[i] = local;
                done[i] = true;
                continue;
            }
            for (std::size_t p = 0; p < rig.bones.size(); ++p)
                if (rig.bones[p].name == b.parent && done[p]) {
                    // The bone's own transform applies first and the parent's second; swapping
                    // them would turn the child about the wrong point.
                    world[i] = local.then(world[p]);
                    done[i] = true;
                }
        }
    }
    return world;
}

// Maps display image pixels (y down) into bone space (y up).
Affine displayToBone(const Display& d)
{
    const float w = static_cast<float>(d.image.width()), h = static_cast<float>(d.image.height());
    // Puts the centre of the image on the display's offset and flips y. For a 40 x 20 image with
    // no offset, pixel (0, 0) lands on (-20, 10) and pixel (40, 20) on (20, -10).
    return Affine{1, 0, 0, -1, d.offset.x - w * 0.5f, d.offset.y + h * 0.5f};
}

}  // namespace

// The pointer leads into the bones vector, so adding a bone can invalidate it. Returns null for an
// unknown name.
Bone* Rig::bone(const std::string& n)
{
    for (Bone& b : bones)
        if (b.name == n)
            return &b;
    return nullptr;
}

// Finds the bone's track or appends an empty one. The reference points into m.bones, so asking for
// another new track may leave it dangling.
MovementBone& Rig::track(Movement& m, const std::string& boneName)
{
    for (MovementBone& t : m.bones)
        if (t.bone == boneName)
            return t;
    m.bones.push_back({boneName, {}});
    return m.bones.back();
}

// Built on the first call, so code that registers builders during static initialisation finds the
// map ready, whatever order the files are initialised in.
std::map<std::string, RigBuilder>& rigRegistry()
{
    static std::map<std::string, RigBuilder> registry;
    return registry;
}

// Duration, loop and blend keep the defaults of Movement when the recipe leaves them out, and an
// entry that is no object gives a default movement.
Movement movementFromRecipe(const Json& entry)
{
    Movement m;
    if (!entry.is_object())
        return m;
    m.name = jstr(entry, "name");
    m.duration = jint(entry, "dr", m.duration);
    m.loop = jbool(entry, "lp", m.loop);
    m.blend = jint(entry, "to", m.blend);
    return m;
}

Json exportJson(const Rig& rig, const std::string& png, const std::string& plist)
{
    Json bones = Json::array();
    Json textures = Json::array();
    for (const Bone& b : rig.bones) {
        Json displays = Json::array();
        for (const Display& d : b.displays) {
            displays.push_back({{"name", d.frame},
                                {"displayType", 0},
                                {"skin_data", Json::array({{{"x", tidy(d.offset.x)}, {"y", tidy(d.offset.y)}, {"cX", 1.0}, {"cY", 1.0}, {"kX", 0.0}, {"kY", 0.0}}})}});
            textures.push_back({{"name", stem(d.frame)}, {"width", d.image.width()}, {"height", d.image.height()}, {"pX", 0.5}, {"pY", 0.5}});
        }
        // A bone without images gets dI -1, since index 0 would point at a display that does not
        // exist.
        bones.push_back({{"name", b.name}, {"parent", b.parent}, {"dI", b.displays.empty() ? -1 : b.display},
                         {"x", tidy(b.pos.x)}, {"y", tidy(b.pos.y)}, {"z", b.z}, {"cX", 1.0}, {"cY", 1.0}, {"kX", 0.0}, {"kY", 0.0},
                         {"bd_src", 770}, {"bd_dst", 771}, {"display_data", displays}});
    }
    Json movements = Json::array();
    for (const Movement& m : rig.movements) {
        Json tracks = Json::array();
        for (const Bone& b : rig.bones) {
            // Every bone gets explicit frames, so a movement never inherits another's display.
            std::vector<Key> keys;
            for (const MovementBone& t : m.bones)
                if (t.bone == b.name)
                    keys = t.keys;
            if (keys.empty())
                keys.push_back(Key{});
            // Ensures ascending frames in the file whatever order the rig builder added the keys
            // in. Two keys on the same frame may end up either way round, as std::sort is not
            // stable.
            std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.frame < y.frame; });
            // Makes each track start at frame 0 by repeating its first key there: a first key at
            // frame 5 yields frames 0 and 5 in the same pose, much as sample() holds the first key
            // before its time.
            if (keys.front().frame > 0) {
                Key first = keys.front();
                first.frame = 0;
                keys.insert(keys.begin(), first);
            }
            // Display and z live outside the key loop, so a key that leaves them unset repeats the
            // values of the key before it.
            int display = b.displays.empty() ? -1 : b.display;
            int z = b.z;
            Json frames = Json::array();
            for (const Key& k : keys) {
                if (k.display != -2)
                    display = k.display;
                if (k.z != -1000)
                    z = k.z;
                // The animation editor's form of a rotation: kY turns the x axis, kX = -kY the y axis
                // (0 - r: no "-0" in the file for a bone at rest).
                const double r = tidy(k.rot * kDegToRad);
                const double kx = 0.0 - r;
                Json f = {{"fi", k.frame}, {"dI", display}, {"x", tidy(k.pos.x)}, {"y", tidy(k.pos.y)}, {"z", z},
                          {"cX", tidy(k.sx)}, {"cY", tidy(k.sy)}, {"kX", kx}, {"kY", r}, {"twE", 0}, {"tweenFrame", k.tween}, {"evt", nullptr}};
                // A negative alpha means the key sets none, and no colour is written. Otherwise 0
                // to 1 maps to 0 to 255, so 0.5 becomes 128.
                if (k.alpha >= 0.f)
                    f["color"] = {{"a", static_cast<int>(std::lround(k.alpha * 255.f))}, {"r", 255}, {"g", 255}, {"b", 255}};
                frames.push_back(f);
            }
            tracks.push_back({{"name", b.name}, {"dl", 0}, {"frame_data", frames}});
        }
        movements.push_back({{"name", m.name}, {"dr", m.duration}, {"lp", m.loop}, {"to", m.blend}, {"drTW", m.duration},
                             {"twE", 0}, {"sc", 1.0}, {"mov_bone_data", tracks}});
    }
    return {{"content_scale", 1.0},
            {"armature_data", Json::array({{{"name", rig.name}, {"strVersion", "1.0"}, {"version", 1.0}, {"bone_data", bones}}})},
            {"animation_data", Json::array({{{"name", rig.name}, {"mov_data", movements}}})},
            {"texture_data", textures},
            {"config_file_path", Json::array({plist})},
            {"config_png_path", Json::array({png})}};
}

std::vector<Frame> rigFrames(const Rig& rig)
{
    std::vector<Frame> frames;
    for (const Bone& b : rig.bones)
        for (const Display& d : b.displays)
            frames.push_back({d.frame, d.image});
    return frames;
}

// Finds the box, in rig space, around the images shown at that frame. A movement name that matches
// nothing leaves mv null and gives the rest pose.
Box poseBounds(const Rig& rig, const std::string& movement, int frame)
{
    const Movement* mv = nullptr;
    for (const Movement& m : rig.movements)
        if (m.name == movement)
            mv = &m;
    std::vector<BoneState> states;
    for (const Bone& b : rig.bones)
        states.push_back(sample(b, mv, frame));
    const std::vector<Affine> world = worldTransforms(rig, states);
    Box box;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        const int di = states[i].display;
        if (di < 0 || di >= static_cast<int>(b.displays.size()))
            continue;
        const Display& d = b.displays[static_cast<std::size_t>(di)];
        const Affine m = displayToBone(d).then(world[i]);
        const float w = static_cast<float>(d.image.width()), h = static_cast<float>(d.image.height());
        // All four corners are needed, because after a rotation any of them can be the outermost.
        // Each goes in as a tiny box instead of a point, so it has a size above zero.
        for (V2 c : {V2{0, 0}, V2{w, 0}, V2{0, h}, V2{w, h}}) {
            const V2 p = m.apply(c);
            box = unite(box, Box{p.x, p.y, p.x + 0.001f, p.y + 0.001f});
        }
    }
    return box;
}

// Relies on no movement having an empty name, so that the lookup fails and the rest pose is
// measured.
Box restBounds(const Rig& rig) { return poseBounds(rig, "", 0); }

// Places the bones as poseBounds() does, sizes the image to fit them, then draws from the lowest z
// to the highest.
Image renderPose(const Rig& rig, const std::string& movement, int frame, float scale, const std::map<std::string, Col>& tints,
                 V2* originOut)
{
    const Movement* mv = nullptr;
    for (const Movement& m : rig.movements)
        if (m.name == movement)
            mv = &m;
    std::vector<BoneState> states;
    for (const Bone& b : rig.bones)
        states.push_back(sample(b, mv, frame));
    const std::vector<Affine> world = worldTransforms(rig, states);
    struct Item {
        int z;
        std::size_t bone;
        Affine m;
    };
    std::vector<Item> items;
    Box box;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        const int di = states[i].display;
        if (di < 0 || di >= static_cast<int>(b.displays.size()))
            continue;
        const Display& d = b.displays[static_cast<std::size_t>(di)];
        const Affine m = displayToBone(d).then(world[i]);
        const float w = static_cast<float>(d.image.width()), h = static_cast<float>(d.image.height());
        for (V2 c : {V2{0, 0}, V2{w, 0}, V2{0, h}, V2{w, h}}) {
            const V2 p = m.apply(c);
            box = unite(box, Box{p.x, p.y, p.x + 0.001f, p.y + 0.001f});
        }
        items.push_back({states[i].z, i, m});
    }
    // The sort is stable, so bones with equal z are drawn in the rig's own order, later ones on
    // top.
    std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.z < y.z; });
    const float pad = 2.f;
    // The padding is added after scaling, so it stays 2 pixels a side: a box 10 wide at scale 2
    // gives 24 pixels.
    const int w = static_cast<int>(std::ceil((box.x1 - box.x0) * scale + 2 * pad));
    const int h = static_cast<int>(std::ceil((box.y1 - box.y0) * scale + 2 * pad));
    // A pose that shows nothing still yields an image of at least 1 x 1.
    Image out(std::max(1, w), std::max(1, h));
    // Rig space (y up) to image space (y down).
    const Affine toImage{scale, 0, 0, -scale, pad - box.x0 * scale, pad + box.y1 * scale};
    for (const Item& it : items) {
        const Bone& b = rig.bones[it.bone];
        const Display& d = b.displays[static_cast<std::size_t>(states[it.bone].display)];
        Col tint{1, 1, 1, states[it.bone].alpha};
        auto t = tints.find(b.name);
        // A tint replaces the colour channels alone; alpha still comes from the movement, so a
        // tinted bone fades as usual.
        if (t != tints.end())
            tint = {t->second.r, t->second.g, t->second.b, tint.a};
        compositeAffine(out, d.image, it.m.then(toImage), 1.f, tint);
    }
    // Tells the caller which pixel the rig's origin falls on, so images of different sizes can be
    // lined up. It can lie outside the image when no part is near the origin.
    if (originOut)
        *originOut = toImage.apply({0, 0});
    return out;
}

}  // namespace assetgen
