// The hostage: a villager in a straw hat whose shirt ("Layer26") the game colours. Units are
// the 960-wide screen's points; the origin is the centre of the hostage box, the feet stand
// on its bottom (y -106).
#include <cmath>

#include "RigKit.h"

namespace assetgen {

namespace {

const Col kSkin = hex(0xffd2a8);
const Col kSkinDark = hex(0xe0a070);
const Col kHair = hex(0x7a4a2a);
const Col kPants = hex(0x4a6ab8);

// Both arguments are image rows, upper edge first, so callers convert bone heights through
// PartSpace. The colours stay near white so that the game's tint shows.
Paint shirtPaint(float y0, float y1) { return Paint::vertical(y0, y1, hex(0xffffff), hex(0xd4d7e2)); }

// Paints one complete head from back to front: skin, hair, cheek, then the features of the mood.
// Shapes are placed in bone space through P, but clipping rectangles need image rows, where a
// larger bone y gives a smaller row. A mood other than 1 or 2 gets the worried face.
void face(Image& img, const PartSpace& P, int mood)
{
    const SP head = circle(P(-2, 24), 23.f);
    inkFill(img, unite(head, circle(P(14, 22), 6.f)), Paint::radial(P(-8, 32), 30.f, {{0.f, shade(kSkin, 0.2f)}, {1.f, kSkinDark}}));
    // Hair at the back of the head.
    fill(img, intersect(head, unite(rect(P(8, 0).x, P(0, 60).y, P(40, 0).x, P(0, 10).y), rect(P(-40, 0).x, P(0, 60).y, P(40, 0).x, P(0, 38).y))), kHair);
    fill(img, circle(P(-22, 16), 4.f), withAlpha(hex(0xff8a8a), 0.6f));
    switch (mood) {
    case 1:  // knocked out
        for (V2 e : {V2{-16, 28}, V2{-4, 28}}) {
            fill(img, capsule(P(e.x - 3.5f, e.y + 3.5f), P(e.x + 3.5f, e.y - 3.5f), 1.6f), pal::ink);
            fill(img, capsule(P(e.x - 3.5f, e.y - 3.5f), P(e.x + 3.5f, e.y + 3.5f), 1.6f), pal::ink);
        }
        fill(img, ellipse(P(-12, 12), 4.f, 3.f), pal::ink);
        break;
    case 2:  // relieved
        // Closed eyes: the ring is cut at its own centre, and as rows count downwards, the
        // rectangle from row 0 keeps the upper half as an arch. With the part's top at y 54, the
        // centre at y 26 is row 28.
        for (V2 e : {V2{-16, 28}, V2{-4, 28}})
            fill(img, intersect(ring(circle(P(e.x, e.y - 2), 4.f), 2.f), rect(0, 0, 200, P(0, e.y - 2).y)), pal::ink);
        fill(img, intersect(circle(P(-11, 14), 6.f), rect(0, P(0, 14).y, 200, 200)), pal::ink);
        break;
    default:  // worried
        for (V2 e : {V2{-16, 28}, V2{-4, 28}}) {
            fill(img, ellipse(P(e.x, e.y), 3.2f, 4.2f), pal::ink);
            fill(img, circle(P(e.x - 1, e.y + 1.5f), 1.1f), pal::white);
        }
        fill(img, capsule(P(-20, 37), P(-13, 35), 1.4f), pal::ink);
        fill(img, capsule(P(-7, 35), P(0, 37), 1.4f), pal::ink);
        fill(img, ellipse(P(-11, 13), 4.f, 3.f), pal::ink);
        break;
    }
}

}  // namespace

// Adds the bones first, then the key frames by movement name; keys for a movement that the recipe
// does not list are dropped inside RigKit.
static Rig buildHostage(const Args& recipe)
{
    RigKit kit("hostage", recipe);
    // A root bone rather than a child of the hip, so the shadow stays on the ground while the hip
    // bobs. A movement that throws the body aside has to move the shadow itself, as "dead" does.
    kit.bone("shadow", "", {0.f, -104.f}, -1,
             {kit.part("shadow", -48.f, -6.f, 48.f, 6.f, [](Image& img, const PartSpace& P) { fill(img, ellipse(P(0, 0), 46.f, 5.f), withAlpha(pal::ink, 0.35f)); })});
    kit.bone("hip", "", {0.f, -46.f}, 3,
             {kit.part("hip", -22.f, -12.f, 22.f, 10.f, [](Image& img, const PartSpace& P) {
                 inkFill(img, rrect(P(-18, 0).x, P(0, 8).y, P(18, 0).x, P(0, -10).y, 6.f), Paint::vertical(0, 22, shade(kPants, 0.2f), kPants));
             })});
    // Drawn with the joint at (0, 0) and the limb hanging from it, so that a key's rotation swings
    // the leg at the hip. Both legs share this drawing.
    auto leg = [&](const std::string& name) {
        return kit.part(name, -20.f, -62.f, 12.f, 6.f, [](Image& img, const PartSpace& P) {
            inkFill(img, capsule(P(0, 0), P(0, -46), 8.f), Paint::vertical(0, 60, shade(kPants, 0.15f), shade(kPants, -0.2f)));
            inkFill(img, rrect(P(-16, 0).x, P(0, -48).y, P(8, 0).x, P(0, -60).y, 5.f), hex(0x6b3f1d));
        });
    };
    // The depth numbers sandwich the body: back leg 1, back arm 2, hip 3, front leg 4, cloak 5,
    // head 7, hat 8, front arm 9. Keep this order when changing one.
    kit.bone("legB", "hip", {8.f, -4.f}, 1, {leg("leg_back")});
    kit.bone("legF", "hip", {-8.f, -4.f}, 4, {leg("leg_front")});
    // The cloak the game colours: a hooded poncho, the hood showing behind the head.
    kit.bone("Layer26", "hip", {0.f, 6.f}, 5,
             {kit.part("cloak", -34.f, -10.f, 36.f, 112.f, [](Image& img, const PartSpace& P) {
                 // The head's bone sits at height 58, so in cloak space the head circle is centred
                 // on (-2, 82) with radius 23. The hood therefore shows 11 units behind the head
                 // on the right (32 against 21) and nothing at the far left (-22 against -25).
                 const SP hood = ellipse(P(5, 84), 27.f, 27.f);
                 const SP poncho = polygon({P(-14, 60), P(14, 60), P(30, -2), P(18, -8), P(0, -4), P(-18, -8), P(-30, -2)});
                 const SP cloak = unite(hood, poncho);
                 inkFill(img, cloak, shirtPaint(P(0, 112).y, P(0, -8).y));
                 fill(img, intersect(hood, ring(ellipse(P(2, 82), 23.f, 23.f), 3.f)), withAlpha(pal::ink, 0.25f));
                 // Folds and a dark clasp: it reads as cloth in any colour.
                 for (float x : {-12.f, 12.f})
                     fill(img, intersect(poncho, capsule(P(x * 0.4f, 52), P(x * 1.6f, 0), 1.2f)), withAlpha(pal::ink, 0.3f));
                 fill(img, intersect(poncho, rect(0, P(0, 4).y, 200, P(0, -8).y)), withAlpha(pal::ink, 0.18f));
                 fill(img, circle(P(0, 56), 4.f), pal::ink);
                 fill(img, circle(P(0, 56), 2.6f), hex(0xd8a040));
             })});
    auto arm = [&](const std::string& name) {
        return kit.part(name, -10.f, -52.f, 10.f, 8.f, [](Image& img, const PartSpace& P) {
            inkFill(img, capsule(P(0, 0), P(0, -38), 6.5f), Paint::vertical(0, 60, shade(kSkin, 0.1f), kSkinDark));
            inkFill(img, circle(P(0, -42), 7.f), kSkin);
        });
    };
    kit.bone("armB", "Layer26", {10.f, 50.f}, 2, {arm("arm_back")});
    kit.bone("armF", "Layer26", {-10.f, 50.f}, 9, {arm("arm_front")});
    std::vector<Display> faces;
    // The loop index is both the mood and the place in the display list, so the second argument of
    // KD picks the face. Reordering the list would change faces in the movements below.
    for (int mood = 0; mood < 3; ++mood)
        faces.push_back(kit.part("head_" + std::to_string(mood), -32.f, -4.f, 30.f, 54.f, [mood](Image& img, const PartSpace& P) { face(img, P, mood); }));
    kit.bone("head", "Layer26", {0.f, 58.f}, 7, std::move(faces));
    kit.bone("hat", "head", {-2.f, 40.f}, 8,
             {kit.part("hat", -42.f, -10.f, 38.f, 26.f, [](Image& img, const PartSpace& P) {
                 const SP brim = ellipse(P(-2, 0), 38.f, 7.f);
                 const SP crown = rrect(P(-20, 0).x, P(0, 22).y, P(16, 0).x, P(0, -2).y, 9.f);
                 inkFill(img, unite(brim, crown), Paint::vertical(0, 36, hex(0xffe08a), hex(0xd8a040)));
                 fill(img, rect(P(-20, 0).x, P(0, 6).y, P(16, 0).x, P(0, 1).y), hex(0xd9442a));
             })});
    // The final -1 keeps the drop hidden until a key chooses display 0, as the "sweat" movement
    // does.
    kit.bone("sweat", "head", {-28.f, 44.f}, 10,
             {kit.part("sweat", -8.f, -10.f, 8.f, 10.f, [](Image& img, const PartSpace& P) {
                 const SP drop = unite(circle(P(0, -3), 5.f), polygon({P(-4.5f, -1), P(4.5f, -1), P(0, 9)}));
                 inkFill(img, drop, Paint::vertical(0, 20, hex(0xe0f6ff), hex(0x6ac8ff)), 1.5f);
             })},
             -1);

    // Walking (worried), bobbing lightly.
    const std::vector<int> f5{0, 10, 20, 30, 40};
    // wave replaces the leading 0 of each K with the matching entry of f5. The hip is 3 higher at
    // frames 10 and 30, when both legs pass upright, and the first and last keys agree so that the
    // cycle repeats without a jump.
    kit.wave("walk", "hip", f5, {K(0), K(0, 0, 3), K(0), K(0, 0, 3), K(0)});
    kit.wave("walk", "legF", f5, {K(0, 0, 0, 22), K(0), K(0, 0, 0, -22), K(0), K(0, 0, 0, 22)});
    kit.wave("walk", "legB", f5, {K(0, 0, 0, -22), K(0), K(0, 0, 0, 22), K(0), K(0, 0, 0, -22)});
    kit.wave("walk", "armF", f5, {K(0, 0, 0, -24), K(0), K(0, 0, 0, 24), K(0), K(0, 0, 0, -24)});
    kit.wave("walk", "armB", f5, {K(0, 0, 0, 24), K(0), K(0, 0, 0, -24), K(0), K(0, 0, 0, 24)});
    kit.wave("walk", "head", f5, {KD(0, 0, 0, 0, -2), KD(0, 0, 0, 0, 2), KD(0, 0, 0, 0, -2), KD(0, 0, 0, 0, 2), KD(0, 0, 0, 0, -2)});
    // Running: longer strides, leaning forward.
    const std::vector<int> r5{0, 6, 12, 18, 24};
    kit.wave("run", "hip", r5, {K(0, 0, 0, 8), K(0, 0, 5, 8), K(0, 0, 0, 8), K(0, 0, 5, 8), K(0, 0, 0, 8)});
    kit.wave("run", "legF", r5, {K(0, 0, 0, 40), K(0), K(0, 0, 0, -35), K(0), K(0, 0, 0, 40)});
    kit.wave("run", "legB", r5, {K(0, 0, 0, -35), K(0), K(0, 0, 0, 40), K(0), K(0, 0, 0, -35)});
    kit.wave("run", "armF", r5, {K(0, 0, 0, -50), K(0), K(0, 0, 0, 50), K(0), K(0, 0, 0, -50)});
    kit.wave("run", "armB", r5, {K(0, 0, 0, 50), K(0), K(0, 0, 0, -50), K(0), K(0, 0, 0, 50)});
    kit.wave("run", "head", {0, 24}, {KD(0, 2), KD(0, 2)});
    // Falling over forwards on entering the field, and getting back up.
    kit.wave("fall", "hip", {0, 10, 22, 30}, {K(0), K(0, -6, 6, 25), K(0, -20, -30, 80), K(0, -22, -34, 84)});
    kit.wave("fall", "armF", {0, 14, 30}, {K(0), K(0, 0, 0, -110), K(0, 0, 0, -140)});
    kit.wave("fall", "armB", {0, 14, 30}, {K(0), K(0, 0, 0, -90), K(0, 0, 0, -120)});
    kit.wave("fall", "legB", {0, 14, 30}, {K(0), K(0, 0, 0, -30), K(0, 0, 0, -20)});
    kit.wave("getup", "hip", {0, 20, 36, 50}, {K(0, -22, -34, 84), K(0, -12, -26, 40), K(0, 0, -6, 10), K(0)});
    kit.wave("getup", "armF", {0, 20, 50}, {K(0, 0, 0, -140), K(0, 0, 0, -40), K(0)});
    kit.wave("getup", "armB", {0, 20, 50}, {K(0, 0, 0, -120), K(0, 0, 0, -30), K(0)});
    kit.wave("getup", "legF", {0, 20, 36, 50}, {K(0), K(0, 0, 0, 50), K(0, 0, 0, 20), K(0)});
    // Shot: knocked onto the back.
    kit.wave("dead", "hip", {0, 10, 24, 40}, {K(0), K(0, 8, 10, -30), K(0, 24, -36, -86), K(0, 24, -38, -90)});
    kit.wave("dead", "head", {0, 40}, {KD(0, 1), KD(0, 1)});
    kit.wave("dead", "armF", {0, 12, 40}, {K(0), K(0, 0, 0, 120), K(0, 0, 0, 150)});
    kit.wave("dead", "armB", {0, 12, 40}, {K(0), K(0, 0, 0, 100), K(0, 0, 0, 130)});
    kit.wave("dead", "hat", {0, 14, 40}, {K(0), K(0, 10, 20, -40), K(0, 26, -4, -80)});
    // By frame 24, when the body is almost flat, the shadow has moved 10 to the right and grown
    // from 92 to about 129 units wide.
    kit.wave("dead", "shadow", {0, 24, 40}, {K(0), K(0, 10, 0, 0, 1.4f, 1.f), K(0, 10, 0, 0, 1.4f, 1.f)});
    // Safe: a sigh of relief, wiping the brow.
    kit.wave("sweat", "head", {0, 50}, {KD(0, 2), KD(0, 2)});
    kit.wave("sweat", "sweat", {0, 10, 40, 50}, {KD(0, 0, 0, 0), KD(0, 0, 0, -4), KD(0, 0, 0, -10), KD(0, -1)});
    kit.wave("sweat", "armF", {0, 12, 25, 38, 50}, {K(0), K(0, 0, 0, -150), K(0, 0, 0, -130), K(0, 0, 0, -150), K(0)});
    kit.wave("sweat", "hip", {0, 12, 25, 38, 50}, {K(0), K(0, 0, -3), K(0, 0, 0), K(0, 0, -3), K(0)});
    // take moves the rig out, so kit must not be used afterwards.
    return kit.take();
}

static const RegisterRig g_hostage("hostage", buildHostage);

}  // namespace assetgen
