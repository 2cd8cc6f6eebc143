// The monster: a round, white-furred creature the game tints through its eight coloured bones;
// "Layer1" is its shadow. It faces left (the way it walks). At rest its displays span
// x -102..63, y -135..92, so the origin sits at (0.617, 0.594) of the 165x227 box.
#include <cmath>

#include "RigKit.h"

namespace assetgen {

namespace {

// Draws a furry ball: an ellipse ringed with bumps. The margin of 6 holds the outline, since a
// bump centred 9 inside the radius with at most 11 of its own reaches 2 beyond it, and the ink
// adds 2.5, making 4.5. The seed fixes the bumps, so a rebuild gives the same picture.
Display furBlob(const RigKit& kit, const std::string& frame, float cx, float cy, float rx, float ry, int bumps, std::uint32_t seed)
{
    return kit.part(frame, cx - rx - 6.f, cy - ry - 6.f, cx + rx + 6.f, cy + ry + 6.f, [=](Image& img, const PartSpace& P) {
        Rng rng(seed);
        std::vector<SP> parts{ellipse(P(cx, cy), rx - 3.f, ry - 3.f)};
        for (int i = 0; i < bumps; ++i) {
            // The jitter is a fifth of a step either way, so the bumps stay in order. With 14
            // bumps a step is about 25.7 degrees and the jitter about 5.1.
            const float a = 6.28318f * (static_cast<float>(i) + rng.range(-0.2f, 0.2f)) / static_cast<float>(bumps);
            parts.push_back(circle(P(cx + std::cos(a) * (rx - 9.f), cy + std::sin(a) * (ry - 9.f)), rng.range(8.f, 11.f)));
        }
        const SP shape = unite(parts);
        inkFill(img, shape, furPaint(P(0, cy + ry).y, P(0, cy - ry).y));
        // Soft belly light and a rim shadow.
        fill(img, intersect(shape, ellipse(P(cx - rx * 0.2f, cy + ry * 0.15f), rx * 0.55f, ry * 0.5f)), withAlpha(pal::white, 0.55f));
        fill(img, intersect(shape, ring(ellipse(P(cx, cy - ry * 0.08f), rx, ry), 10.f)), withAlpha(hex(0xa9adbf), 0.25f));
    });
}

}  // namespace

// The body "Layer81" carries head, arms, tail and vines, while both legs, the shadow and the burst
// are roots. So the body can bob without lifting the legs, and a movement that affects the whole
// monster has to key the roots as well.
static Rig buildMonster(const Args& recipe)
{
    RigKit kit("monster", recipe);
    const Paint fur = furPaint(0, 1);
    (void)fur;

    kit.bone("Layer1", "", {-20.f, -128.f}, -1,
             {kit.part("shadow", -62.f, -7.f, 62.f, 7.f, [](Image& img, const PartSpace& P) {
                 fill(img, ellipse(P(0, 0), 60.f, 6.f), withAlpha(pal::ink, 0.38f));
             })});
    // The leg hangs from its origin, so keys turn it at the top. The foot and its toe lines lean
    // left, the walking direction.
    auto leg = [&](const std::string& name) {
        return kit.part(name, -24.f, -46.f, 16.f, 6.f, [](Image& img, const PartSpace& P) {
            const SP limb = capsule(P(0, 0), P(-2, -30), 12.f);
            const SP foot = ellipse(P(-6, -37), 17.f, 9.f);
            inkFill(img, unite(limb, foot), furPaint(P(0, 6).y, P(0, -46).y));
            for (float x : {-16.f, -8.f})
                fill(img, capsule(P(x, -44), P(x, -38), 1.5f), withAlpha(pal::ink, 0.6f));
        });
    };
    kit.bone("Layer52", "", {-2.f, -86.f}, 1, {leg("leg_back")});
    kit.bone("Layer73", "", {-48.f, -86.f}, 4, {leg("leg_front")});
    kit.bone("Layer81", "", {-22.f, -50.f}, 3, {furBlob(kit, "body", 0.f, 0.f, 62.f, 52.f, 14, 7u)});
    kit.bone("Layer33", "Layer81", {40.f, 4.f}, 0,
             {kit.part("arm_back", -14.f, -42.f, 32.f, 14.f, [](Image& img, const PartSpace& P) {
                 inkFill(img, unite(capsule(P(0, 0), P(12, -22), 10.f), circle(P(16, -27), 12.f)), furPaint(P(0, 14).y, P(0, -42).y));
             })});
    kit.bone("Layer40", "Layer81", {52.f, -20.f}, 2,
             {kit.part("tail", -10.f, -14.f, 32.f, 46.f, [](Image& img, const PartSpace& P) {
                 const SP tail = unite(unite(capsule(P(0, 0), P(16, 8), 8.f), capsule(P(16, 8), P(22, 26), 7.f)), circle(P(20, 34), 10.f));
                 inkFill(img, tail, furPaint(P(0, 46).y, P(0, -14).y));
             })});
    kit.bone("Layer66", "Layer81", {-10.f, 62.f}, 5, {furBlob(kit, "head", 0.f, 10.f, 57.f, 55.f, 12, 11u)});
    // Depth 4 is below the head's 5, so the fur hides the horn bases. Both horns are one image and
    // turn together.
    kit.bone("Layer58", "Layer66", {-2.f, 50.f}, 4,
             {kit.part("horns", -52.f, -8.f, 44.f, 28.f, [](Image& img, const PartSpace& P) {
                 const SP left = unite(taper(P(-24, 0), P(-38, 18), 11.f, 5.f), circle(P(-42, 22), 5.f));
                 const SP right = unite(taper(P(16, 0), P(28, 18), 10.f, 4.5f), circle(P(31, 22), 4.5f));
                 inkFill(img, unite(left, right), furPaint(P(0, 28).y, P(0, -8).y));
             })});
    // The face is not tinted, so it reads on every colour.
    kit.bone("face", "Layer66", {0.f, 0.f}, 7,
             {kit.part("face", -52.f, -26.f, 22.f, 44.f, [](Image& img, const PartSpace& P) {
                  // The order matters, as each smaller disc covers the one before. The pupil sits
                  // 4 left of the eye's centre, so the monster looks the way it walks.
                  for (V2 e : {V2{-30, 22}, V2{0, 24}}) {
                      fill(img, circle(P(e.x, e.y), 15.f), pal::ink);
                      fill(img, circle(P(e.x, e.y), 12.5f), pal::white);
                      fill(img, circle(P(e.x - 4, e.y - 1), 7.f), pal::ink);
                      fill(img, circle(P(e.x - 6, e.y + 2), 2.5f), pal::white);
                  }
                  // Grin with two fangs.
                  const SP mouth = intersect(ellipse(P(-18, -6), 20.f, 13.f), rect(0, P(0, -6).y, 400.f, 400.f));
                  fill(img, grow(mouth, 2.f), pal::ink);
                  fill(img, mouth, hex(0x8a2a4a));
                  fill(img, ellipse(P(-18, -14), 9.f, 4.f), hex(0xff7a9a));
                  fill(img, polygon({P(-30, -6), P(-24, -6), P(-27, -13)}), pal::white);
                  fill(img, polygon({P(-12, -6), P(-6, -6), P(-9, -13)}), pal::white);
              }),
              kit.part("face_hurt", -52.f, -26.f, 22.f, 44.f, [](Image& img, const PartSpace& P) {
                  for (V2 e : {V2{-30, 22}, V2{0, 24}}) {
                      fill(img, capsule(P(e.x - 8, e.y + 8), P(e.x + 8, e.y - 8), 3.f), pal::ink);
                      fill(img, capsule(P(e.x - 8, e.y - 8), P(e.x + 8, e.y + 8), 3.f), pal::ink);
                  }
                  fill(img, grow(ellipse(P(-18, -8), 9.f, 7.f), 2.f), pal::ink);
                  fill(img, ellipse(P(-18, -8), 9.f, 7.f), hex(0x8a2a4a));
              })});
    kit.bone("Layer32", "Layer81", {-46.f, 0.f}, 8,
             {kit.part("arm_front", -34.f, -44.f, 14.f, 14.f, [](Image& img, const PartSpace& P) {
                 inkFill(img, unite(capsule(P(0, 0), P(-12, -22), 10.f), circle(P(-18, -28), 12.f)), furPaint(P(0, 14).y, P(0, -44).y));
                 // The angles are in degrees, and 0.01745 converts them to radians. Each line runs
                 // from 11 to 5 units from the fist's centre, so its end points stay inside the
                 // radius of 12.
                 for (float a : {-40.f, -10.f})
                     fill(img, capsule(P(-18 + std::cos(a * 0.01745f) * 11.f, -28 + std::sin(a * 0.01745f) * 11.f), P(-18 + std::cos(a * 0.01745f) * 5.f, -28 + std::sin(a * 0.01745f) * 5.f), 1.4f),
                          withAlpha(pal::ink, 0.6f));
             })});
    // Vines for the binding prop, hidden until "tengman".
    kit.bone("vine", "Layer81", {0.f, 0.f}, 9,
             {kit.part("vine", -80.f, -70.f, 80.f, 70.f, [](Image& img, const PartSpace& P) {
                 std::vector<SP> strands;
                 // Three wavy strands with middle heights -40, -6 and 28, each built from 30 short
                 // capsules. Point 0 only sets prev, because a segment needs two points; the
                 // shared round ends close the bends.
                 for (int s = 0; s < 3; ++s) {
                     V2 prev{};
                     for (int i = 0; i <= 30; ++i) {
                         const float t = static_cast<float>(i) / 30.f;
                         const float x = -70.f + 140.f * t;
                         const float y = -40.f + 34.f * static_cast<float>(s) + 12.f * std::sin(t * 9.f + static_cast<float>(s) * 2.f);
                         const V2 p = P(x, y);
                         if (i > 0)
                             strands.push_back(capsule(prev, p, 4.5f));
                         prev = p;
                     }
                 }
                 const SP vines = unite(strands);
                 fill(img, grow(vines, 2.f), pal::ink);
                 fill(img, vines, Paint::vertical(0, 140, hex(0x5fc24a), hex(0x2f7a2a)));
                 Rng rng(17u);
                 for (int i = 0; i < 12; ++i) {
                     const V2 p = P(rng.range(-65.f, 65.f), rng.range(-45.f, 35.f));
                     // A leaf more than 3 pixels from the vines is dropped, so twelve is an upper
                     // limit and the real number depends on the seed.
                     if (vines->dist(p) > 3.f)
                         continue;
                     fill(img, grow(rotate(ellipse(p, 9.f, 4.5f), rng.range(0.f, 180.f), p), 1.5f), pal::ink);
                     fill(img, rotate(ellipse(p, 9.f, 4.5f), rng.range(0.f, 180.f), p), hex(0x9be05a));
                 }
             })},
             -1);
    // The burst of the death.
    std::vector<Display> puffs;
    // The four frames grow with k: 0.45, 0.63, 0.81 and 0.99. The blobs reach at most (46 + 24) *
    // k, about 69 in the last frame, which with the ink fits the half-width of 80. Each frame has
    // its own seed, so the outlines differ.
    for (int i = 0; i < 4; ++i)
        puffs.push_back(kit.part("burst_" + std::to_string(i), -80.f, -80.f, 80.f, 80.f, [i](Image& img, const PartSpace& P) {
            const float k = 0.45f + 0.18f * static_cast<float>(i);
            Rng rng(40u + static_cast<std::uint32_t>(i));
            std::vector<SP> blobs{circle(P(0, 0), 40.f * k)};
            for (int j = 0; j < 8; ++j) {
                const float a = 0.785f * static_cast<float>(j) + rng.range(-0.2f, 0.2f);
                blobs.push_back(circle(P(std::cos(a) * 46.f * k, std::sin(a) * 46.f * k), rng.range(16.f, 24.f) * k));
            }
            const SP cloud = unite(blobs);
            const float alpha = i == 3 ? 0.6f : 1.f;
            fill(img, grow(cloud, 2.5f), withAlpha(pal::ink, alpha));
            fill(img, cloud, Paint::radial(P(0, 0), 80.f * k, {{0.f, withAlpha(hex(0xffffff), alpha)}, {0.6f, withAlpha(hex(0xfff2b0), alpha)}, {1.f, withAlpha(hex(0xffb84a), alpha)}}));
            for (int j = 0; j < 6; ++j) {
                const float a = 1.047f * static_cast<float>(j) + 0.5f;
                const V2 p = P(std::cos(a) * 70.f * k, std::sin(a) * 70.f * k);
                fill(img, star(p, 12.f * k, 3.5f * k, 4, 0.f), withAlpha(pal::white, alpha));
            }
        }));
    // A root bone, independent of the body that "ddf" shrinks to 0.05. It stays hidden until a key
    // selects one of its four displays.
    kit.bone("burst", "", {-22.f, -40.f}, 10, std::move(puffs), -1);

    // Walking: two steps per cycle, the body bobbing on the legs.
    const std::vector<int> f5{0, 10, 20, 30, 40};
    // Frame 0 is the rest pose (the game measures the monster there); steps at 10 and 30.
    kit.wave("walk", "Layer81", f5, {K(0), K(0, 0, 6, 3), K(0), K(0, 0, 6, -3), K(0)});
    kit.wave("walk", "Layer73", f5, {K(0), K(0, 0, 3, 18), K(0), K(0, 0, 0, -18), K(0)});
    kit.wave("walk", "Layer52", f5, {K(0), K(0, 0, 0, -18), K(0), K(0, 0, 3, 18), K(0)});
    kit.wave("walk", "Layer32", f5, {K(0), K(0, 0, 0, -22), K(0), K(0, 0, 0, 22), K(0)});
    kit.wave("walk", "Layer33", f5, {K(0), K(0, 0, 0, 20), K(0), K(0, 0, 0, -20), K(0)});
    kit.wave("walk", "Layer66", f5, {K(0), K(0, 0, -2, 2), K(0), K(0, 0, -2, -2), K(0)});
    kit.wave("walk", "Layer58", f5, {K(0), K(0, 0, 0, -4), K(0), K(0, 0, 0, 4), K(0)});
    kit.wave("walk", "Layer40", f5, {K(0), K(0, 0, 0, 14), K(0), K(0, 0, 0, -14), K(0)});
    // The shadow narrows to 0.94 just when the body is up, from 120 to about 113 units wide.
    kit.wave("walk", "Layer1", f5, {K(0), K(0, 0, 0, 0, 0.94f, 1.f), K(0), K(0, 0, 0, 0, 0.94f, 1.f), K(0)});

    // Bound by vines: they grow round the body while it struggles, and hold on the last frame.
    kit.wave("tengman", "vine", {0, 18, 36}, {KD(0, 0, 0, 0, 0, 0.3f, 0.3f), KD(0, 0, 0, 0, 0, 0.9f, 0.9f), KD(0, 0, 0, 0, 0, 1.f, 1.f)});
    kit.wave("tengman", "Layer81", {0, 6, 12, 18, 24, 30, 36}, {K(0), K(0, -2, 0, 5), K(0, 2, 0, -5), K(0, -2, 0, 4), K(0, 2, 0, -4), K(0, 0, 0, 1), K(0)});
    // The arms finish at 35 and -35, the values that "vine_free" starts from, so the two movements
    // join without a jump.
    kit.wave("tengman", "Layer32", {0, 18, 36}, {K(0, 0, 0, 30), K(0, 0, 0, 40), K(0, 0, 0, 35)});
    kit.wave("tengman", "Layer33", {0, 18, 36}, {K(0, 0, 0, -30), K(0, 0, 0, -40), K(0, 0, 0, -35)});
    kit.wave("tengman", "face", {0, 36}, {KD(0, 1), KD(0, 1)});
    // Breaking free: the vines snap outwards and vanish, the monster hops.
    {
        // The vines swell to 1.35 while alpha falls to 0 at frame 12, and the display -1 at frame
        // 13 then removes them. The frame numbers in these keys do not count, because wave writes
        // its own.
        Key v0 = KD(0, 0, 0, 0, 0, 1.f, 1.f);
        Key v1 = KD(0, 0, 0, 0, 0, 1.35f, 1.35f);
        v1.alpha = 0.f;
        v0.alpha = 1.f;
        Key v2 = KD(0, -1);
        kit.wave("vine_free", "vine", {0, 12, 13}, {v0, v1, v2});
    }
    // Squash, a leap of 16, a squash on landing, a smaller hop of 4, then rest. Width and height
    // change in opposite directions, 1.1 against 0.9, so the body seems to keep its volume.
    kit.wave("vine_free", "Layer81", {0, 8, 16, 24, 30}, {K(0, 0, 0, 0, 1.1f, 0.9f), K(0, 0, 16, 0), K(0, 0, 0, 0, 1.08f, 0.92f), K(0, 0, 4, 0), K(0)});
    kit.wave("vine_free", "Layer32", {0, 8, 30}, {K(0, 0, 0, 35), K(0, 0, 0, -60), K(0)});
    kit.wave("vine_free", "Layer33", {0, 8, 30}, {K(0, 0, 0, -35), K(0, 0, 0, 60), K(0)});
    // Death: squash, pop into a puff and vanish.
    const std::vector<std::string> bodyBones{"Layer81", "Layer52", "Layer73", "Layer1"};
    // Legs and shadow are roots and need their own shrinking tracks, which end at frame 14
    // together with the body's.
    kit.wave("ddf", "Layer81", {0, 5, 10, 14}, {K(0, 0, 0, 0, 1.f, 1.f), K(0, 0, -8, 0, 1.25f, 0.75f), K(0, 0, 6, 0, 0.9f, 1.15f), K(0, 0, 0, 0, 0.05f, 0.05f)});
    kit.wave("ddf", "Layer52", {0, 10, 14}, {K(0), K(0, 0, 0, -30), K(0, 0, 0, 0, 0.05f, 0.05f)});
    kit.wave("ddf", "Layer73", {0, 10, 14}, {K(0), K(0, 0, 0, 30), K(0, 0, 0, 0, 0.05f, 0.05f)});
    kit.wave("ddf", "Layer1", {0, 14}, {K(0), K(0, 0, 0, 0, 0.1f, 1.f)});
    kit.wave("ddf", "face", {0}, {KD(0, 1)});
    // The puff appears at frame 9 and covers the body, which is down to 0.05 by 14. Displays 0 to
    // 3 follow at 9, 13, 17 and 21, and the -1 at 26 is repeated at 30 to keep the puff hidden to
    // the end.
    kit.wave("ddf", "burst", {0, 9, 13, 17, 21, 26, 30}, {KD(0, -1), KD(0, 0, 0, 0, 0, 0.8f, 0.8f), KD(0, 1), KD(0, 2, 0, 0, 0, 1.1f, 1.1f), KD(0, 3, 0, 0, 0, 1.2f, 1.2f), KD(0, -1), KD(0, -1)});
    return kit.take();
}

static const RegisterRig g_monster("monster", buildMonster);

}  // namespace assetgen
