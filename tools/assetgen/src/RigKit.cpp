/*
 * Turns drawing callbacks and key lists into a Rig held in rig_. The constructor loads the
 * recipe's movements first, since key and wave drop keys for names that are not there. Parts
 * become displays, which bone stores, and take finally moves the result out.
 */
#include "RigKit.h"

#include <cmath>

namespace assetgen {

RigKit::RigKit(const std::string& name, const Args& recipe)
{
    rig_.name = name;
    prefix_ = name + "_";
    if (const Json* moves = jfind(recipe.raw(), "movements"))
        if (moves->is_array())
            for (const Json& m : *moves)
                rig_.movements.push_back(movementFromRecipe(m));
}

Display RigKit::part(const std::string& frame, float x0, float y0, float x1, float y1,
                     const std::function<void(Image&, const PartSpace&)>& draw) const
{
    Display d;
    d.frame = frameName(frame);
    d.image = Image(static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0)));
    // The image may be a fraction larger than the box; its centre is what the engine places.
    const float w = static_cast<float>(d.image.width()), h = static_cast<float>(d.image.height());
    // The box -20..12 by -62..6, for example, gives a 32 by 68 image and the offset (-4, -28), its
    // centre in bone space.
    d.offset = {x0 + w * 0.5f, y1 - h * 0.5f};
    draw(d.image, PartSpace{x0, y1});
    return d;
}

Bone& RigKit::bone(const std::string& name, const std::string& parent, V2 pos, int z, std::vector<Display> displays, int display)
{
    Bone b;
    b.name = name;
    b.parent = parent;
    b.pos = pos;
    b.z = z;
    b.displays = std::move(displays);
    b.display = b.displays.empty() ? -1 : display;
    rig_.bones.push_back(std::move(b));
    return rig_.bones.back();
}

Movement* RigKit::movement(const std::string& name)
{
    for (Movement& m : rig_.movements)
        if (m.name == name)
            return &m;
    return nullptr;
}

void RigKit::key(const std::string& movementName, const std::string& boneName, Key k)
{
    Movement* m = movement(movementName);
    if (!m)
        return;
    // Keys past the end are pulled back to the last frame. They are appended unsorted, so callers
    // pass frames in rising order.
    k.frame = std::min(k.frame, m->duration);
    rig_.track(*m, boneName).keys.push_back(k);
}

void RigKit::wave(const std::string& movementName, const std::string& boneName, const std::vector<int>& frames, const std::vector<Key>& keys)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A short list repeats its last key for the remaining frames. It must not be empty, as
        // size() - 1 would wrap.
        Key k = keys[std::min(i, keys.size() - 1)];
        k.frame = frames[i];
        key(movementName, boneName, k);
    }
}

Key K(int frame, float dx, float dy, float rot, float sx, float sy)
{
    Key k;
    k.frame = frame;
    k.pos = {dx, dy};
    k.rot = rot;
    k.sx = sx;
    k.sy = sy;
    return k;
}

Key KD(int frame, int display, float dx, float dy, float rot, float sx, float sy)
{
    Key k = K(frame, dx, dy, rot, sx, sy);
    k.display = display;
    return k;
}

void inkFill(Image& img, const SP& s, const Paint& p, float ow)
{
    // The grown ink copy must come first; the shape then covers all but a rim ow wide.
    fill(img, grow(s, ow), pal::ink);
    fill(img, s, p);
}

Paint furPaint(float y0, float y1)
{
    // Near-white with soft grey shading: the tint shows the monster's colour.
    Paint p = Paint::linear({0, y0}, {0, y1}, {{0.f, hex(0xffffff)}, {0.55f, hex(0xf1f2f6)}, {1.f, hex(0xc4c7d4)}});
    return p;
}

}  // namespace assetgen
