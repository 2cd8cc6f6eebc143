// The three bosses, facing left. Their coloured bones are drawn white so the game's tint
// carries their colour: the Mask's hat and cloak, the Sword's armour ("change"), and the two
// halves of Luoye (left: "left_change_01/02", right: "change_01/02").
#include <cmath>

#include "RigKit.h"

namespace assetgen {

namespace {

// The gradient darkens from y0 to y1: white, pale grey at 60%, then blue-grey. Callers pass the
// upper edge first, so shade gathers at the bottom while most of the cloth stays near white for
// the tint.
Paint whiteCloth(float y0, float y1) { return Paint::linear({0, y0}, {0, y1}, {{0.f, hex(0xffffff)}, {0.6f, hex(0xeceef4)}, {1.f, hex(0xb9bdcc)}}); }

// Bone roles shared by the boss animations.
struct BossRoles {
    // Each field holds a bone name. The builders fill this by position and every field is a
    // string, so two names in the wrong order still compile and animate the wrong bone. A boss
    // with no weapon bone repeats its front arm in weapon.
    std::string body, head, armF, armB, weapon, shadow, stars;
};

Display starsDisplay(const RigKit& kit)
{
    return kit.part("dizzy", -40.f, -14.f, 40.f, 14.f, [](Image& img, const PartSpace& P) {
        for (int i = 0; i < 3; ++i) {
            // i = 0, 1, 2 gives x = -26, 0, 26 with y = -4, 4, -4, so the middle star sits higher.
            // With its border a star reaches 10.5 from its centre, so the row ends at 36.5, inside
            // the 40 edge.
            const V2 p = P(-26.f + 26.f * static_cast<float>(i), (i % 2) ? 4.f : -4.f);
            fill(img, grow(star(p, 9.f, 4.f, 5), 1.5f), pal::ink);
            fill(img, star(p, 9.f, 4.f, 5), pal::gold);
        }
    });
}

// Keys the bones named in r for the animations the bosses share; each call pairs a list of key
// times with an equally long list of poses. Head, arms, weapon and stars descend from body in all
// three rigs, so its motion reaches them too, while shadow is a root bone and needs keys of its
// own.
void animateBoss(RigKit& kit, const BossRoles& r)
{
    const std::vector<int> w5{0, 12, 24, 36, 48};
    kit.wave("walk", r.body, w5, {K(0), K(0, 0, 6, 2), K(0), K(0, 0, 6, -2), K(0)});
    kit.wave("walk", r.armF, w5, {K(0), K(0, 0, 0, -12), K(0), K(0, 0, 0, 12), K(0)});
    kit.wave("walk", r.armB, w5, {K(0), K(0, 0, 0, 12), K(0), K(0, 0, 0, -12), K(0)});
    // The head's values run against the body's and, as its child, partly cancel them: 6 - 2 leaves
    // 4 and 2 - 2 leaves 0, so the head stays steadier than the torso.
    kit.wave("walk", r.head, w5, {K(0), K(0, 0, -2, -2), K(0), K(0, 0, -2, 2), K(0)});
    // The shadow narrows at 12 and 36, the times at which the body is up, so retiming the walk
    // means moving both.
    kit.wave("walk", r.shadow, w5, {K(0), K(0, 0, 0, 0, 0.94f, 1.f), K(0), K(0, 0, 0, 0, 0.94f, 1.f), K(0)});
    // Attack: wind up, strike forward (left), recover.
    kit.wave("attack", r.body, {0, 14, 22, 40}, {K(0), K(0, 10, 4, -8), K(0, -14, -2, 12), K(0)});
    kit.wave("attack", r.armF, {0, 14, 22, 40}, {K(0), K(0, 0, 0, -70), K(0, 0, 0, 60), K(0)});
    // Where the weapon is a child of armF its turn adds to the arm's: on the Sword, -70 - 20 makes
    // -90 at the wind-up and 60 + 25 makes 85 at the strike.
    kit.wave("attack", r.weapon, {0, 14, 22, 40}, {K(0), K(0, 0, 0, -20), K(0, 0, 0, 25), K(0)});
    // Hit by a shot: recoil to the right.
    kit.wave("attacked_by_bar", r.body, {0, 6, 24}, {K(0), K(0, 14, 0, -12, 1.05f, 0.95f), K(0)});
    kit.wave("attacked_by_bar", r.head, {0, 6, 24}, {K(0), K(0, 4, 0, -10), K(0)});
    // Victory: bouncing with arms up.
    kit.wave("win", r.body, {0, 10, 20, 30, 40}, {K(0), K(0, 0, 12), K(0), K(0, 0, 12), K(0)});
    // The arms start and end raised at 110 instead of at rest, so repeating the animation doesn't
    // drop them. The two arms take opposite signs.
    kit.wave("win", r.armF, {0, 10, 20, 30, 40}, {K(0, 0, 0, -110), K(0, 0, 0, -130), K(0, 0, 0, -110), K(0, 0, 0, -130), K(0, 0, 0, -110)});
    kit.wave("win", r.armB, {0, 10, 20, 30, 40}, {K(0, 0, 0, 110), K(0, 0, 0, 130), K(0, 0, 0, 110), K(0, 0, 0, 130), K(0, 0, 0, 110)});
    // Defeat: spins down to nothing.
    kit.wave("failed", r.body, {0, 12, 30, 48}, {K(0), K(0, 0, 10, -20), K(0, 0, 0, -200, 0.6f, 0.6f), K(0, 0, -20, -360, 0.02f, 0.02f)});
    kit.wave("failed", r.shadow, {0, 48}, {K(0), K(0, 0, 0, 0, 0.05f, 1.f)});
    kit.wave("failed", r.stars, {0, 48}, {KD(0, 0), KD(0, 0)});
    // Hit by a prop: a shake.
    kit.wave("attacked_by_pro", r.body, {0, 4, 8, 12, 16, 20, 24}, {K(0), K(0, -6), K(0, 6), K(0, -5), K(0, 5), K(0, -2), K(0)});
    // Wrong colour: a quick dash forward.
    kit.wave("attacked_by_wrong_color", r.body, {0, 6, 16, 24}, {K(0), K(0, -18, 0, 14, 1.1f, 0.92f), K(0, -8, 0, 6), K(0)});
    kit.wave("attacked_by_wrong_color", r.armF, {0, 6, 24}, {K(0), K(0, 0, 0, 40), K(0)});
    // Plane skill: knocked back, then dizzy.
    kit.wave("attacked_by_plane", r.body, {0, 8, 20}, {K(0), K(0, 24, 8, -22), K(0, 16, 0, -14)});
    // The first pose equals the last one of attacked_by_plane, so the second part follows without
    // a jump; change both together. It ends at rest, which is where recover starts the body.
    kit.wave("attacked_by_plane_2", r.body, {0, 10, 20, 30, 40}, {K(0, 16, 0, -14), K(0, 14, 0, -8), K(0, 16, 0, -14), K(0, 14, 0, -8), K(0, 0, 0, 0)});
    // 0, 180, 360 makes one full turn, so the stars finish looking as they began.
    kit.wave("attacked_by_plane_2", r.stars, {0, 20, 40}, {KD(0, 0, 0, 0, 0), KD(0, 0, 0, 0, 180), KD(0, 0, 0, 0, 360)});
    kit.wave("attacked_by_plane_2", r.head, {0, 10, 20, 30, 40}, {K(0, 0, 0, 8), K(0, 0, 0, -8), K(0, 0, 0, 8), K(0, 0, 0, -8), K(0)});
    // Recovering: shakes it off and walks on.
    kit.wave("recover", r.head, {0, 8, 16, 24, 48}, {K(0, 0, 0, 10), K(0, 0, 0, -10), K(0, 0, 0, 8), K(0, 0, 0, -4), K(0)});
    // Same values as the body's walk, so recover leads into the walk without a change of gait;
    // edit the two together.
    kit.wave("recover", r.body, w5, {K(0), K(0, 0, 6, 2), K(0), K(0, 0, 6, -2), K(0)});
}

}  // namespace

// The Mask: a floating sorcerer in a tall hat. 224x251 units, origin at (0.433, 0.335).
static Rig buildMask(const Args& recipe)
{
    RigKit kit("mask", recipe);
    kit.bone("shadow", "", {15.f, -78.f}, -1,
             {kit.part("shadow", -70.f, -6.f, 70.f, 6.f, [](Image& img, const PartSpace& P) { fill(img, ellipse(P(0, 0), 68.f, 5.f), withAlpha(pal::ink, 0.35f)); })});
    // body draws nothing itself: it is the joint that carries the cloak, hands, mask and stars, so
    // keys on it move them as one.
    kit.bone("body", "", {15.f, 0.f}, 0, {});
    kit.bone("cloak", "body", {0.f, 0.f}, 2,
             {kit.part("cloak", -98.f, -74.f, 98.f, 86.f, [](Image& img, const PartSpace& P) {
                 // The outline goes round in one direction: down the right side, along the hem
                 // from right to left, then up the left. Points added out of that order would make
                 // the polygon cross itself.
                 std::vector<V2> pts{P(-30, 80), P(36, 80), P(60, 40)};
                 // Tattered hem.
                 for (int i = 0; i <= 8; ++i) {
                     // x steps from 92 to -92 by 23 over nine points; even ones reach down to -72
                     // and odd ones are notches at -56.
                     const float x = 92.f - 184.f * static_cast<float>(i) / 8.f;
                     pts.push_back(P(x, (i % 2) ? -56.f : -72.f));
                 }
                 pts.push_back(P(-70, 30));
                 const SP cloak = polygon(pts);
                 inkFill(img, cloak, whiteCloth(P(0, 86).y, P(0, -74).y), 3.f);
                 // Each fold is 4 wide at the top and 8 at the bottom, and the factor 1.6 spreads
                 // the outer two: x = 40 at the collar becomes 64 near the hem. Intersecting with
                 // the cloak trims the folds at the notches.
                 for (float x : {-40.f, 0.f, 40.f})
                     fill(img, intersect(cloak, polygon({P(x - 2, 70), P(x + 2, 70), P(x * 1.6f + 4, -70), P(x * 1.6f - 4, -70)})), withAlpha(hex(0xa9adbf), 0.45f));
                 // A clasp that is not tinted away: drawn dark.
                 fill(img, grow(star(P(4, 62), 13.f, 6.f, 4, 0.f), 1.5f), pal::ink);
                 fill(img, star(P(4, 62), 13.f, 6.f, 4, 0.f), hex(0x9aa0b8));
             })});
    auto claw = [&](const std::string& name) {
        return kit.part(name, -26.f, -26.f, 26.f, 26.f, [](Image& img, const PartSpace& P) {
            // Palm and fingers are merged before inking, so the border follows the whole hand and
            // no line crosses the joints. Finger roots at x = -6, 0, 6 lead to tips at -12, -4, 4,
            // which bends the claw to the left.
            std::vector<SP> parts{circle(P(0, 0), 15.f)};
            for (int i = 0; i < 3; ++i)
                parts.push_back(taper(P(-6.f + 6.f * static_cast<float>(i), -8), P(-12.f + 8.f * static_cast<float>(i), -24), 5.f, 1.5f));
            inkFill(img, unite(parts), Paint::vertical(0, 52, hex(0x6a4ab8), hex(0x2e1a66)));
        });
    };
    kit.bone("handF", "body", {-85.f, 10.f}, 6, {claw("hand_front")});
    kit.bone("handB", "body", {86.f, 22.f}, 1, {claw("hand_back")});
    kit.bone("mask", "body", {-4.f, 96.f}, 4,
             {kit.part("mask", -40.f, -48.f, 40.f, 48.f, [](Image& img, const PartSpace& P) {
                 const SP face = ellipse(P(0, 0), 35.f, 44.f);
                 inkFill(img, face, Paint::radial(P(-8, 14), 60.f, {{0.f, hex(0xffffff)}, {1.f, hex(0xd8d2e8)}}), 3.f);
                 for (float x : {-14.f, 12.f}) {
                     const SP hole = rotate(ellipse(P(x, 10), 10.f, 6.f), x < 0 ? 20.f : -20.f, P(x, 10));
                     fill(img, hole, pal::ink);
                     fill(img, circle(P(x - 2, 10), 3.f), hex(0xff4a6a));
                 }
                 // Painted grin and diamonds.
                 fill(img, intersect(ring(circle(P(0, 2), 20.f), 4.f), rect(0, P(0, -8).y, 200, 200)), pal::ink);
                 fill(img, polygon({P(-24, -8), P(-20, -16), P(-16, -8), P(-20, 0)}), hex(0x8a5cff));
                 fill(img, polygon({P(16, -8), P(20, -16), P(24, -8), P(20, 0)}), hex(0x8a5cff));
             })});
    // The hat hangs from mask instead of body, so keys on the head carry it along.
    kit.bone("hat", "mask", {0.f, 30.f}, 5,
             {kit.part("hat", -58.f, -8.f, 50.f, 40.f, [](Image& img, const PartSpace& P) {
                 const SP brim = ellipse(P(-4, 2), 52.f, 8.f);
                 const SP cone = polygon({P(-30, 4), P(26, 4), P(4, 28), P(-28, 34), P(-14, 22)});
                 const SP hat = unite(unite(brim, cone), circle(P(-31, 31), 5.5f));
                 inkFill(img, hat, whiteCloth(P(0, 40).y, P(0, -8).y), 3.f);
                 // The band is cut by the cone alone, so it follows the slanting sides and doesn't
                 // spread along the brim. Image y grows downwards, which is why 14, the upper
                 // edge, comes before 8.
                 fill(img, intersect(cone, rect(P(-40, 0).x, P(0, 14).y, P(40, 0).x, P(0, 8).y)), withAlpha(hex(0x9aa0b8), 0.9f));
             })});
    kit.bone("stars", "body", {-4.f, 138.f}, 9, {starsDisplay(kit)}, -1);
    animateBoss(kit, {"body", "mask", "handF", "handB", "handF", "shadow", "stars"});
    // Floats: the walk is a hover.
    kit.wave("walk", "cloak", {0, 24, 48}, {K(0, 0, 0, 0, 1.f, 1.f), K(0, 0, 0, 0, 1.02f, 0.98f), K(0)});
    return kit.take();
}

// The Sword: an armoured knight with a great sword held out in front. 253x207 units, origin at
// (0.462, 0.604).
static Rig buildSword(const Args& recipe)
{
    RigKit kit("sword", recipe);
    const Col steel = hex(0x9aa4c8), steelDark = hex(0x4a5278);
    kit.bone("shadow", "", {8.f, -119.f}, -1,
             {kit.part("shadow", -74.f, -6.f, 74.f, 6.f, [](Image& img, const PartSpace& P) { fill(img, ellipse(P(0, 0), 72.f, 5.f), withAlpha(pal::ink, 0.35f)); })});
    auto leg = [&](const std::string& name) {
        // The colours are captured by copy, so the painter doesn't depend on this function's
        // locals.
        return kit.part(name, -22.f, -62.f, 16.f, 6.f, [steel, steelDark](Image& img, const PartSpace& P) {
            inkFill(img, capsule(P(0, 0), P(0, -44), 11.f), Paint::vertical(0, 60, steel, steelDark), 3.f);
            inkFill(img, rrect(P(-20, 0).x, P(0, -44).y, P(12, 0).x, P(0, -60).y, 6.f), Paint::vertical(0, 60, steel, steelDark), 3.f);
        });
    };
    // The legs are root bones, so the body's bob leaves the feet planted: the hip at -60 plus the
    // boot's -60 puts the soles at -120, next to the shadow at -119.
    kit.bone("legB", "", {20.f, -60.f}, 1, {leg("leg_back")});
    kit.bone("legF", "", {-16.f, -60.f}, 3, {leg("leg_front")});
    kit.bone("body", "", {6.f, -30.f}, 2, {});
    kit.bone("cape", "body", {30.f, 40.f}, 0,
             {kit.part("cape", -10.f, -92.f, 100.f, 12.f, [](Image& img, const PartSpace& P) {
                 const SP cape = polygon({P(-6, 8), P(20, 10), P(96, -70), P(84, -88), P(60, -76), P(40, -90), P(16, -72)});
                 inkFill(img, cape, Paint::vertical(0, 100, hex(0xd9442a), hex(0x8a1a1a)), 3.f);
             })});
    kit.bone("change", "body", {0.f, 0.f}, 4,
             {kit.part("armour", -52.f, -36.f, 56.f, 66.f, [](Image& img, const PartSpace& P) {
                 const SP plate = unite(rrect(P(-42, 0).x, P(0, 58).y, P(46, 0).x, P(0, -30).y, 22.f), ellipse(P(2, 54), 52.f, 12.f));
                 inkFill(img, plate, whiteCloth(P(0, 66).y, P(0, -36).y), 3.f);
                 fill(img, intersect(plate, rect(P(-50, 0).x, P(0, -4).y, P(60, 0).x, P(0, -14).y)), withAlpha(hex(0x9aa0b8), 0.8f));
                 fill(img, grow(polygon({P(2, 40), P(16, 18), P(2, -2), P(-12, 18)}), 1.5f), pal::ink);
                 fill(img, polygon({P(2, 40), P(16, 18), P(2, -2), P(-12, 18)}), hex(0x9aa0b8));
             })});
    kit.bone("head", "body", {0.f, 60.f}, 5,
             {kit.part("helmet", -34.f, -30.f, 32.f, 52.f, [steel, steelDark](Image& img, const PartSpace& P) {
                 const SP helm = unite(circle(P(0, 0), 26.f), rrect(P(-24, 0).x, P(0, 0).y, P(24, 0).x, P(0, -24).y, 7.f));
                 inkFill(img, helm, Paint::radial(P(-8, 10), 44.f, {{0.f, shade(steel, 0.4f)}, {1.f, steelDark}}), 3.f);
                 // The visor slit spans -26 to 8, off-centre to the left, with both eyes inside
                 // it; this is what turns the head to the left.
                 fill(img, rrect(P(-26, 0).x, P(0, 4).y, P(8, 0).x, P(0, -7).y, 4.f), pal::ink);
                 fill(img, circle(P(-17, -1.5f), 2.8f), hex(0xff4a4a));
                 fill(img, circle(P(-5, -1.5f), 2.8f), hex(0xff4a4a));
                 const SP plume = unite(taper(P(2, 22), P(18, 42), 6.f, 9.f), taper(P(2, 22), P(-6, 44), 5.f, 7.f));
                 inkFill(img, plume, Paint::vertical(0, 90, hex(0xffd23a), hex(0xe07a10)), 2.5f);
             })});
    kit.bone("armB", "body", {38.f, 30.f}, 1,
             {kit.part("arm_back", -14.f, -54.f, 14.f, 12.f, [steel, steelDark](Image& img, const PartSpace& P) {
                 inkFill(img, unite(capsule(P(0, 0), P(0, -38), 10.f), circle(P(0, -44), 11.f)), Paint::vertical(0, 70, steel, steelDark), 3.f);
             })});
    // armF draws nothing: it is the joint from which both sword and armF_hand hang, so one swing
    // moves the two together. Keys on sword then turn the blade alone, which is how attack adds
    // its extra angle.
    kit.bone("armF", "body", {-30.f, 20.f}, 7, {});
    kit.bone("sword", "armF", {0.f, 0.f}, 6,
             {kit.part("sword", -98.f, -32.f, 22.f, 16.f, [](Image& img, const PartSpace& P) {
                 const SP blade = polygon({P(-10, 0), P(-84, -8), P(-95, -15), P(-83, -20), P(-10, -14)});
                 inkFill(img, blade, Paint::linear(P(0, -2), P(0, -20), {{0.f, hex(0xffffff)}, {1.f, hex(0xa8b4d8)}}), 2.5f);
                 fill(img, capsule(P(-18, -7), P(-80, -13), 1.5f), withAlpha(hex(0x6a78a8), 0.7f));
                 const SP guard = rrect(P(-14, 0).x, P(0, 10).y, P(-5, 0).x, P(0, -26).y, 4.f);
                 inkFill(img, guard, Paint::vertical(0, 60, hex(0xffe08a), hex(0xc07a10)), 2.f);
                 inkFill(img, rrect(P(-5, 0).x, P(0, -2).y, P(16, 0).x, P(0, -12).y, 4.f), hex(0x6b3f1d), 2.f);
             })});
    kit.bone("armF_hand", "armF", {0.f, 0.f}, 8,
             {kit.part("arm_front", -16.f, -48.f, 14.f, 12.f, [steel, steelDark](Image& img, const PartSpace& P) {
                 inkFill(img, unite(capsule(P(0, 0), P(-2, -30), 10.f), circle(P(-4, -36), 12.f)), Paint::vertical(0, 60, steel, steelDark), 3.f);
             })});
    kit.bone("stars", "body", {0.f, 100.f}, 9, {starsDisplay(kit)}, -1);
    animateBoss(kit, {"body", "head", "armF", "armB", "sword", "shadow", "stars"});
    // The legs start at opposite ends, 16 and -16, and pass through rest at 12 and 36, the times
    // when the shared walk lifts the body.
    kit.wave("walk", "legF", {0, 12, 24, 36, 48}, {K(0, 0, 0, 16), K(0), K(0, 0, 0, -16), K(0), K(0, 0, 0, 16)});
    kit.wave("walk", "legB", {0, 12, 24, 36, 48}, {K(0, 0, 0, -16), K(0), K(0, 0, 0, 16), K(0), K(0, 0, 0, -16)});
    kit.wave("walk", "cape", {0, 24, 48}, {K(0, 0, 0, 4), K(0, 0, 0, -4), K(0, 0, 0, 4)});
    return kit.take();
}

// Luoye: a tall spirit of autumn with a real and a fake half. 205x323 units, origin at
// (0.517, 0.529).
static Rig buildLuoye(const Args& recipe)
{
    RigKit kit("luoye", recipe);
    kit.bone("shadow", "", {-4.f, -165.f}, -1,
             {kit.part("shadow", -64.f, -6.f, 64.f, 6.f, [](Image& img, const PartSpace& P) { fill(img, ellipse(P(0, 0), 62.f, 5.f), withAlpha(pal::ink, 0.35f)); })});
    kit.bone("body", "", {0.f, 0.f}, 2, {});
    auto robe = [&](const std::string& name, bool left) {
        // s mirrors the half: the x values and the angle of the marks are multiplied by it, so one
        // drawing serves both sides.
        const float s = left ? -1.f : 1.f;
        const float x0 = left ? -92.f : -4.f, x1 = left ? 4.f : 88.f;
        return kit.part(name, x0, -164.f, x1, 66.f, [s](Image& img, const PartSpace& P) {
            const SP half = polygon({P(0, 60), P(s * 30, 56), P(s * 46, 0), P(s * 84, -150), P(s * 50, -160), P(s * 20, -150), P(0, -160)});
            inkFill(img, half, whiteCloth(P(0, 66).y, P(0, -164).y), 3.f);
            for (int i = 0; i < 3; ++i) {
                const float y = -20.f - 40.f * static_cast<float>(i);
                fill(img, intersect(half, rotate(ellipse(P(s * 30, y), 16.f, 7.f), s * 30.f, P(s * 30, y))), withAlpha(hex(0xa9adbf), 0.5f));
            }
        });
    };
    kit.bone("left_change_01", "body", {0.f, 0.f}, 3, {robe("robe_left", true)});
    kit.bone("change_01", "body", {0.f, 0.f}, 3, {robe("robe_right", false)});
    auto wing = [&](const std::string& name, bool left) {
        const float s = left ? -1.f : 1.f;
        const float x0 = left ? -80.f : -6.f, x1 = left ? 6.f : 76.f;
        return kit.part(name, x0, -40.f, x1, 100.f, [s](Image& img, const PartSpace& P) {
            // A great leaf: two arcs meeting at the tips.
            const V2 a = P(0, 0), b = P(s * 62, 84);
            const V2 m = lerp(a, b, 0.5f);
            const V2 d = b - a;
            const float len = length(d);
            // A unit vector square to the midrib. It is used with both signs below, so mirroring
            // the wing doesn't upset the shape, and len can't be zero because a and b are
            // distinct.
            const V2 n{-d.y / len, d.x / len};
            // The centres lie 0.55 len either side of the midpoint with radius 0.78 len, so the
            // overlap is 2 * (0.78 - 0.55) = 0.46 len wide. Its tips fall about 0.553 len from the
            // midpoint, slightly past a and b at 0.5.
            const SP leaf = intersect(circle(m + n * (len * 0.55f), len * 0.78f), circle(m - n * (len * 0.55f), len * 0.78f));
            inkFill(img, leaf, whiteCloth(P(0, 100).y, P(0, -60).y), 3.f);
            fill(img, capsule(a, b, 2.f), withAlpha(hex(0x9aa0b8), 0.9f));
            for (int i = 1; i <= 3; ++i) {
                const V2 p = lerp(a, b, 0.25f * static_cast<float>(i));
                fill(img, capsule(p, p + n * (len * 0.16f) + d * 0.08f, 1.5f), withAlpha(hex(0x9aa0b8), 0.8f));
                fill(img, capsule(p, p - n * (len * 0.16f) + d * 0.08f, 1.5f), withAlpha(hex(0x9aa0b8), 0.8f));
            }
        });
    };
    kit.bone("left_change_02", "body", {-24.f, 30.f}, 1, {wing("wing_left", true)});
    kit.bone("change_02", "body", {24.f, 30.f}, 1, {wing("wing_right", false)});
    kit.bone("head", "body", {0.f, 92.f}, 5,
             {kit.part("head", -46.f, -36.f, 46.f, 60.f, [](Image& img, const PartSpace& P) {
                 const SP face = ellipse(P(0, 0), 28.f, 32.f);
                 inkFill(img, face, Paint::radial(P(-8, 10), 50.f, {{0.f, hex(0xf2ffe8)}, {1.f, hex(0xb8e0a8)}}), 3.f);
                 for (float x : {-12.f, 10.f}) {
                     fill(img, ellipse(P(x, 4), 6.f, 8.f), pal::ink);
                     fill(img, circle(P(x - 2, 7), 2.f), hex(0xffe45a));
                 }
                 // The mouth is a ring of radius 9 cut to what lies below y = -8, 2 under its
                 // centre, which leaves a smile a little short of half the circle.
                 fill(img, intersect(ring(circle(P(-1, -6), 9.f), 3.f), rect(0, P(0, -8).y, 200, 200)), pal::ink);
                 // Crown of autumn leaves (not tinted).
                 const Col leaves[] = {hex(0xf07a2a), hex(0xffc83d), hex(0xd9442a), hex(0xf0a02a), hex(0xc9782a)};
                 // The count must match the leaves array, since i also picks the colour.
                 for (int i = 0; i < 5; ++i) {
                     // The angles run -60, -30, 0, 30, 60. Turning base and tip about the face's
                     // centre by the same angle keeps each leaf radial, from 28 to 58 out.
                     const float ang = -60.f + 30.f * static_cast<float>(i);
                     const V2 base = rotated(P(0, 28), ang, P(0, 0));
                     const V2 tip = rotated(P(0, 58), ang, P(0, 0));
                     const SP leaf = taper(base, tip, 9.f, 2.f);
                     fill(img, grow(leaf, 2.f), pal::ink);
                     fill(img, leaf, leaves[i]);
                 }
             })});
    auto hand = [&](const std::string& name) {
        return kit.part(name, -16.f, -40.f, 16.f, 8.f, [](Image& img, const PartSpace& P) {
            inkFill(img, unite(capsule(P(0, 0), P(0, -24), 7.f), circle(P(0, -30), 9.f)), Paint::vertical(0, 48, hex(0xd8f0c8), hex(0x8ab878)), 2.5f);
        });
    };
    kit.bone("armF", "body", {-40.f, 40.f}, 6, {hand("hand_front")});
    kit.bone("armB", "body", {40.f, 40.f}, 0, {hand("hand_back")});
    kit.bone("stars", "body", {0.f, 140.f}, 9, {starsDisplay(kit)}, -1);
    animateBoss(kit, {"body", "head", "armF", "armB", "armF", "shadow", "stars"});
    // The wings are mirror images, so opposite signs make them open and close together.
    kit.wave("walk", "left_change_02", {0, 24, 48}, {K(0, 0, 0, -6), K(0, 0, 0, 6), K(0, 0, 0, -6)});
    kit.wave("walk", "change_02", {0, 24, 48}, {K(0, 0, 0, 6), K(0, 0, 0, -6), K(0, 0, 0, 6)});
    return kit.take();
}

// These objects are constructed at program start, so no function here has to register the
// builders. Each string repeats the name its builder gives to RigKit.
static const RegisterRig g_mask("mask", buildMask);
static const RegisterRig g_sword("sword", buildSword);
static const RegisterRig g_luoye("luoye", buildLuoye);

}  // namespace assetgen
