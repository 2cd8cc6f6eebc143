// Hangar, refit and level-selection art.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// Breaks the text at the space nearest its middle, sizes the result to the box and draws it
// centred. Text without a space stays on one line. paintSkillText and paintFeature both depend on
// it for their wording.
void twoLineText(Image& img, const std::string& text, Box b, const std::string& style)
{
    // This size is only a starting point, a little under half the box height so that two lines
    // have room. The fitted size replaces it once the break is in place.
    TextStyle t = captionStyle(style, boxH(b) * 0.4f);
    t.face = FontFace::Bold;
    // Break into two lines near the middle.
    std::string s = text;
    // For "POWER 100" mid is 4, the search forward finds the space at 5 and the search backward
    // finds none, so the break falls at 5. For "MAX LEVEL" mid is also 4, but the only space is
    // behind it at 3, so back is used.
    const std::size_t mid = s.size() / 2;
    std::size_t cut = s.find(' ', mid);
    const std::size_t back = s.rfind(' ', mid);
    // The test of back against npos is needed because the distances are unsigned: mid minus npos
    // wraps round to mid + 1 and would pass for a short distance. On a tie the later space wins,
    // since the comparison is strict.
    if (cut == std::string::npos || (back != std::string::npos && mid - back < cut - mid))
        cut = back;
    // With no space in the text both searches give npos, which must not be used as an index.
    if (cut != std::string::npos)
        s[cut] = '\n';
    // Measured after the newline is in, so the size belongs to the text as it is drawn and not to
    // the single long line.
    t.size = fitTextSize(s, t, boxW(b), boxH(b));
    drawText(img, s, centre(b), 0.5f, 0.5f, t);
}

}  // namespace

// The signboard the title buttons stand on.
ASSETGEN_PAINTER(paintMenuFrame, "menu_frame")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // The board starts a tenth of the way down because the crest is centred on its top edge and
    // reaches up to 0.02 of the height.
    const Box board{w * 0.06f, h * 0.1f, w * 0.94f, h * 0.98f};
    PanelStyle s = panelPreset("night");
    s.alpha = 0.92f;
    drawPanel(img, board, s);
    // A crest with the prism on top.
    const V2 c{w * 0.5f, h * 0.1f};
    // Circle and wings are joined into one shape before the outline is grown, so the dark rim runs
    // round the whole crest with no line where the two meet.
    const SP crest = unite(circle(c, h * 0.08f), polygon({{c.x - w * 0.3f, c.y + h * 0.02f}, {c.x + w * 0.3f, c.y + h * 0.02f}, {c.x, c.y - h * 0.05f}}));
    // The usual way of outlining here: the grown shape in ink first, then the shape itself on top,
    // which leaves a rim as wide as the growth. Swapping the two fills would hide the crest.
    fill(img, grow(crest, 3.f), pal::ink);
    fill(img, crest, Paint::vertical(c.y - h * 0.08f, c.y + h * 0.08f, hex(0xfff3b0), pal::goldDark));
    const float r = h * 0.05f;
    fill(img, polygon({{c.x, c.y - r}, {c.x + r * 0.9f, c.y + r * 0.6f}, {c.x - r * 0.9f, c.y + r * 0.6f}}),
         Paint::linear({c.x - r, c.y}, {c.x + r, c.y}, {{0.f, pal::keyRed}, {0.5f, pal::keyGreen}, {1.f, pal::keyBlue}}));
    // Posts.
    for (float x : {w * 0.16f, w * 0.84f})
        fill(img, rrect(x - 6.f, h * 0.9f, x + 6.f, h, 3.f), hex(0x6b3f1d));
}

// The index counts from 1 and is clamped, so 2 gives "NIGHTJAR", 0 or less gives the first name
// and anything above 3 the last.
ASSETGEN_PAINTER(paintPlaneName, "plane_name")
{
    static const char* names[] = {"SKYLARK", "NIGHTJAR", "STORMWING"};
    drawCaption(img, names[std::clamp(a.index() - 1, 0, 2)], insetBox(fullBox(img), 2.f), "title");
}

ASSETGEN_PAINTER(paintSkillName, "skill_name")
{
    static const char* names[] = {"GALE", "CRIMSON HUSH", "PRISM LIGHTNING"};
    // The cards stand side by side: every skill name in the size the longest fits at.
    const Box box = insetBox(fullBox(img), 2.f);
    // Only names[2] is measured, so it has to remain the longest name. If a longer one joins the
    // list, this line must measure that one, or the shared size will not suit it.
    const float common = fitTextSize(names[2], captionStyle("cream", boxH(box) * 1.1f), boxW(box), boxH(box));
    drawCaption(img, names[std::clamp(a.index() - 1, 0, 2)], box, "cream", common);
}

ASSETGEN_PAINTER(paintSkillText, "skill_text")
{
    static const char* texts[] = {"Blows every Blot back to the edge and stuns a Warden.", "Paints every Blot dark red and slows it to a crawl.",
                                  "Lightning sweeps the field and unmakes every Blot."};
    PanelStyle s = panelPreset("inner");
    drawPanel(img, fullBox(img), s);
    // The text keeps 12 pixels away from the panel's edge; twoLineText then chooses both the break
    // and the size.
    twoLineText(img, texts[std::clamp(a.index() - 1, 0, 2)], insetBox(fullBox(img), 12.f), "white");
}

// Takes index 1 to 5. The size is worked out over the whole table on each call, so separately
// painted captions agree without sharing any state.
ASSETGEN_PAINTER(paintPropName, "prop_name")
{
    // One word a line, so the caption is as tall as the row allows; the five stand in one list,
    // all in the size their longest line fits at.
    static const char* lines[][2] = {{"VINES", ""}, {"RED", "CRYSTAL"}, {"GREEN", "CRYSTAL"}, {"BLUE", "CRYSTAL"}, {"SNOW", "STORM"}};
    const Box box = insetBox(fullBox(img), 1.f);
    const float lineH = boxH(box) / 2.f;
    const TextStyle style = captionStyle("white", lineH * 1.1f);
    // Starts at the largest size allowed and can only shrink. With a box 40 pixels high, lineH is
    // 20 and the cap is 22.
    float common = lineH * 1.1f;
    // Every line of every name is measured, not just those of the requested one. The empty second
    // line of "VINES" is skipped, as it has no width to fit.
    for (const auto& name : lines)
        for (const char* line : name)
            if (*line) common = std::min(common, fitTextSize(line, style, boxW(box), lineH));
    const auto& name = lines[std::clamp(a.index() - 1, 0, 4)];
    // A one-word name is given the whole box, so it sits in the middle of the row and not in the
    // upper half. It still uses the common size.
    if (!*name[1]) {
        drawCaption(img, name[0], box, "white", common);
        return;
    }
    drawCaption(img, name[0], {box.x0, box.y0, box.x1, box.y0 + lineH}, "white", common);
    drawCaption(img, name[1], {box.x0, box.y0 + lineH, box.x1, box.y1}, "white", common);
}

// Icon, tint and name come from three parallel arrays read with i - 1, so their entries must stay
// in the same order.
ASSETGEN_PAINTER(paintSkillCard, "skill_card")
{
    const int i = std::clamp(a.index(), 1, 3);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    drawPanel(img, fullBox(img), panelPreset("inner"));
    // A square with sides of h - 20 at the left end. For a height of 100 it covers 10 to 90, and
    // the caption then starts at x = 100, so the card has to be wider than it is high.
    const Box pic{10.f, 10.f, h - 10.f, h - 10.f};
    const char* icons[] = {"spark", "sun", "lightning"};
    const Col cols[] = {hex(0xa8e8ff), hex(0xff5a5a), hex(0xffe45a)};
    drawIcon(img, icons[i - 1], pic, cols[i - 1]);
    // The same names in the same order as in paintSkillName; a renamed skill has to be changed in
    // both places.
    static const char* names[] = {"GALE", "CRIMSON HUSH", "PRISM LIGHTNING"};
    drawCaption(img, names[i - 1], {h, h * 0.3f, w - 10.f, h * 0.7f}, "white");
}

// A round stage seen from slightly above, built from a top disc and a side wall. The side is
// painted before the top, because its rectangle starts at the disc's middle and would otherwise
// cover the front half of the disc.
ASSETGEN_PAINTER(paintPlaneBooth, "plane_booth")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const SP top = ellipse({w * 0.5f, h * 0.35f}, w * 0.47f, h * 0.28f);
    // The rectangle runs from 0.03 to 0.97 of the width, which is the centre plus and minus the
    // ellipses' half width of 0.47. Change one and the wall no longer meets the rims.
    const SP side = unite(rect(w * 0.03f, h * 0.35f, w * 0.97f, h * 0.7f), ellipse({w * 0.5f, h * 0.7f}, w * 0.47f, h * 0.26f));
    fill(img, grow(unite(top, side), 2.5f), pal::ink);
    fill(img, side, Paint::vertical(h * 0.35f, h, hex(0x5a60a8), hex(0x2c2f70)));
    fill(img, top, Paint::radial({w * 0.45f, h * 0.3f}, w * 0.5f, {{0.f, hex(0xd8dcff)}, {1.f, hex(0x8a90d8)}}));
    stroke(img, grow(top, -4.f), withAlpha(pal::gold, 0.8f), 2.f);
}

// A beam that widens from a fifth of the image to its full width, tinted by index 1 to 3 with
// other values clamped.
ASSETGEN_PAINTER(paintSpotlight, "spotlight")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const Col tones[] = {hex(0x8af0c8), hex(0xffb08a), hex(0xb8a8ff)};
    const Col c = tones[std::clamp(a.index() - 1, 0, 2)];
    // The beam is nearly clear at the top and grows denser downwards, from an alpha of 0.05 to
    // 0.55.
    fill(img, polygon({{w * 0.4f, 0}, {w * 0.6f, 0}, {w, h}, {0, h}}), Paint::vertical(0, h, withAlpha(c, 0.05f), withAlpha(c, 0.55f)));
    fill(img, ellipse({w * 0.5f, h * 0.92f}, w * 0.48f, h * 0.07f), withAlpha(shade(c, 0.4f), 0.6f));
}

// Turret booth of the refit screen: a stage with a sign saying which one this is.
ASSETGEN_PAINTER(paintBooth, "booth")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string label = a.str("label", "NOW");
    // Only "NEXT" selects the gold look. Other labels get the teal one, though the sign still
    // shows the label as it was given.
    const bool next = label == "NEXT";
    const Col tone = next ? hex(0xffb020) : hex(0x2fc7b5);
    // Light from above onto the stage.
    fill(img, polygon({{w * 0.38f, h * 0.14f}, {w * 0.62f, h * 0.14f}, {w * 0.95f, h * 0.78f}, {w * 0.05f, h * 0.78f}}),
         Paint::vertical(h * 0.14f, h * 0.78f, withAlpha(tone, 0.05f), withAlpha(tone, 0.35f)));
    // The light ends at 0.78 of the height, below the middle of this disc, so the stage has to be
    // painted after it to cover the light's lower edge.
    const SP top = ellipse({w * 0.5f, h * 0.76f}, w * 0.46f, h * 0.07f);
    const SP side = unite(rect(w * 0.04f, h * 0.76f, w * 0.96f, h * 0.9f), ellipse({w * 0.5f, h * 0.9f}, w * 0.46f, h * 0.07f));
    fill(img, grow(unite(top, side), 3.f), pal::ink);
    Paint stone = Paint::vertical(h * 0.76f, h, hex(0x7a80c8), hex(0x3a3f86));
    stone.grain(0.12f, 5.f, next ? 1601u : 1602u);
    fill(img, side, stone);
    fill(img, top, Paint::radial({w * 0.45f, h * 0.75f}, w * 0.5f, {{0.f, shade(tone, 0.6f)}, {1.f, shade(tone, -0.1f)}}));
    stroke(img, grow(top, -5.f), withAlpha(pal::white, 0.5f), 2.f);
    // The sign.
    const Box sign{w * 0.28f, h * 0.02f, w * 0.72f, h * 0.13f};
    ButtonStyle s = buttonPreset(next ? "gold" : "teal", false);
    // The caption is placed in the box drawButton returns, not in the sign's own box, so it
    // follows the face of the button.
    const Box face = drawButton(img, sign, s);
    drawCaption(img, label, insetBox(face, boxH(face) * 0.2f), "white");
}

// One row of the refit list: an icon on the left and up to two lines of text on the right. The
// icons, texts and colours are parallel tables, and i is clamped to their six entries.
ASSETGEN_PAINTER(paintFeature, "feature")
{
    const int i = std::clamp(a.index(), 1, 6);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    drawPanel(img, fullBox(img), panelPreset("inner"));
    static const char* icons[] = {"star", "heart", "heart", "lightning", "spark", "trophy"};
    static const char* texts[] = {"POWER 50", "+1 COVER", "+2 COVERS", "POWER 100", "FOG PROOF", "MAX LEVEL"};
    static const std::uint32_t cols[] = {0xffd23a, 0x6fe0ff, 0x6fe0ff, 0xffd23a, 0xff7ad0, 0xffd23a};
    // Both directions are measured in h, which keeps the icon square however wide the row is: for
    // a height of 100 it spans 14 to 74 across and 20 to 80 down.
    const Box ib{h * 0.14f, h * 0.2f, h * 0.74f, h * 0.8f};
    drawIcon(img, icons[i - 1], ib, hex(cols[i - 1]));
    // Entry 3 is "+2 COVERS", so a second heart goes over the first, moved right by 0.18 and up by
    // 0.08 of the height.
    if (i == 3)
        drawIcon(img, "heart", {ib.x0 + h * 0.18f, ib.y0 - h * 0.08f, ib.x1 + h * 0.18f, ib.y1 - h * 0.08f}, hex(0x6fe0ff));
    twoLineText(img, texts[i - 1], {h * 0.85f, h * 0.12f, w - h * 0.1f, h * 0.88f}, "white");
}

// Index 1 to 5 picks the name; values outside that range are clamped to the first or last.
ASSETGEN_PAINTER(paintTurretName, "turret_name")
{
    static const char* names[] = {"LANTERN", "BEACON", "LIGHTHOUSE", "SUNFORGE", "PRISM CROWN"};
    drawCaption(img, names[std::clamp(a.index() - 1, 0, 4)], insetBox(fullBox(img), 2.f), "title");
}

// Level cards: the frame (open or locked), the selection glow and the lock overlays.
ASSETGEN_PAINTER(paintLevelCard, "level_card")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // "lock" and "locked" are different things: "lock" is a see-through overlay with a padlock,
    // "locked" is the grey card frame. A value that matches none of the tested states gives the
    // open frame.
    const std::string state = a.str("state", "open");
    // The glow and lock states return early and never paint the card body, which is what lets them
    // be laid over a finished card.
    if (state == "glow") {
        const SP frame = rrect(w * 0.06f, h * 0.06f, w * 0.94f, h * 0.94f, w * 0.1f);
        glow(img, ring(frame, 6.f), 8.f, withAlpha(pal::gold, 0.9f));
        stroke(img, frame, hex(0xfff3b0), 5.f);
        return;
    }
    // Used by both the overlays and the frame, so the veil has exactly the outline of the card it
    // covers.
    const SP card = rrect(4, 4, w - 4, h - 4, w * 0.1f);
    if (state == "lock" || state == "bosslock") {
        fill(img, card, withAlpha(hex(0x151838), 0.62f));
        const float s = w * 0.44f;
        const V2 c{w * 0.5f, h * 0.46f};
        drawIcon(img, "lock", {c.x - s * 0.5f, c.y - s * 0.5f, c.x + s * 0.5f, c.y + s * 0.5f}, state == "bosslock" ? hex(0xff7ad0) : hex(0xd9dbe6));
        // A boss level differs by a pink padlock and a small gold star above it. The star's centre
        // is 0.62 of the lock size above the lock's centre, where the icon box itself ends at 0.5.
        if (state == "bosslock") {
            fill(img, grow(star({c.x, c.y - s * 0.62f}, s * 0.16f, s * 0.07f, 5), 1.5f), pal::ink);
            fill(img, star({c.x, c.y - s * 0.62f}, s * 0.16f, s * 0.07f, 5), pal::gold);
        }
        return;
    }
    const bool locked = state == "locked";
    fill(img, grow(card, 2.f), pal::ink);
    fill(img, card, locked ? Paint::vertical(0, h, hex(0x8a8ca0), hex(0x4d4f63)) : Paint::vertical(0, h, hex(0xfff3b0), pal::goldDark));
    // The inner frame starts at 14 pixels. paintLevelLogo starts its picture at 16, so on images
    // of equal size the picture lies just inside this edge; move the two together.
    const SP inner = rrect(14, 14, w - 14, h - 14, w * 0.06f);
    fill(img, grow(inner, 2.f), pal::ink);
    fill(img, inner, locked ? Paint::vertical(0, h, hex(0x5a5c70), hex(0x3a3c4e)) : Paint::vertical(0, h, hex(0x4b4fa8), hex(0x2c2f70)));
    for (V2 c : {V2{10, 10}, V2{w - 10, 10}, V2{10, h - 10}, V2{w - 10, h - 10}})
        fill(img, circle(c, 4.f), locked ? pal::greyDark : pal::berry);
}

// One picture per level, drawn inside the card's inner frame: the scene changes every three
// levels, the number on the badge with each.
ASSETGEN_PAINTER(paintLevelLogo, "level_logo")
{
    // The clamp also protects the lookup in themes: level 45 gives n = 15, the last row. More
    // levels need more rows.
    const int level = std::clamp(a.index(), 1, 45);
    // Integer division groups the levels by three: 1 to 3 give 1, 7 gives (7 - 1) / 3 + 1 = 3, and
    // 43 to 45 give 15.
    const int n = (level - 1) / 3 + 1;
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const Box art{16.f, 16.f, w - 16.f, h - 16.f};
    // The scene gets an image of its own with coordinates from 0, so its corners can be cut
    // without touching what is already in img. The card must be more than 32 pixels each way for
    // this to have any size.
    Image pic(static_cast<int>(boxW(art)), static_cast<int>(boxH(art)));
    const float pw = static_cast<float>(pic.width()), ph = static_cast<float>(pic.height());
    // One picture per three levels, following the level names of level.xml.
    enum Motif { None, Plane, Storm, Lantern, Leaves, Snowfall, Village, Prism, Roses, Fruit, Falls, Water };
    // The rows below are filled in by position, so the order of these fields matters. Colours are
    // plain RGB numbers that hex() turns into Col at the point of use.
    struct Theme {
        std::uint32_t top, low, hill, hill2;
        TreeKind tree;
        std::uint32_t treeCol;
        bool snow, night, castle;
        Motif motif;
    };
    // Row n - 1 belongs to stage n. The rest of the function reads these values and paints from
    // back to front: sky, ridge, hills, water, trees, and then whatever stands or floats before
    // them.
    static const Theme themes[] = {
        {0xffb8a0, 0xfff0d0, 0x8fd05a, 0x5fae3e, TreeKind::Round, 0x3f9a46, false, false, false, None},      // First Light
        {0x1f3a70, 0x4a8ab0, 0x3f8a5a, 0x245a3a, TreeKind::Pine, 0x1f5a3a, false, true, false, Water},       // Night Tide
        {0x5fbdfd, 0xe8f8ff, 0x9ad060, 0x6aa040, TreeKind::Round, 0x3f9a46, false, false, false, Plane},     // Skylark
        {0x8a7ae0, 0xc8f0ff, 0x7ad8d0, 0x3a9a98, TreeKind::Round, 0x2f7a6a, false, false, false, Water},     // Cyan Shallows
        {0x8a8ea8, 0xd8dce8, 0xa8b060, 0x7a8040, TreeKind::Round, 0x6a7a30, false, false, false, Storm},     // Greystorm
        {0x6a4ab8, 0xf0b0c8, 0x5aa8a0, 0x2a6a70, TreeKind::Pine, 0x1f5a5a, false, false, true, Water},       // Violet Ford
        {0xe8eeff, 0xffffff, 0xb8c0d0, 0x7a8098, TreeKind::Round, 0x5a7a5a, false, false, false, Lantern},   // Grey Lantern
        {0xffb060, 0xfff0c8, 0xa8c050, 0x6a8a30, TreeKind::Round, 0x3f8a2a, false, false, false, Fruit},     // Orange Orchard
        {0x1b1446, 0x5a3a8a, 0x3a5a3a, 0x1f3a2a, TreeKind::Round, 0x2f5a3a, false, true, true, Roses},       // Long Night
        {0x5ab8ff, 0xe0f6ff, 0x6ab8a0, 0x3a7a6a, TreeKind::Pine, 0x2f6b55, false, false, false, Falls},      // Azure Falls
        {0xff7a6a, 0xffd0a0, 0xb88a5a, 0x7a5a3a, TreeKind::Autumn, 0xd9442a, false, false, false, Water},    // Salmon Run
        {0x9a7ad8, 0xf0d0f0, 0xb89ad8, 0x7a5aa8, TreeKind::Autumn, 0xf07a2a, false, false, false, Leaves},   // Lavender Hill
        {0x8aa8d8, 0xe8f0ff, 0xeef5ff, 0xbcd0ee, TreeKind::Pine, 0x2f6b55, true, false, false, Snowfall},    // Grey Snow
        {0xc8d4e8, 0xf4f8ff, 0xf4f8ff, 0xc8d8ee, TreeKind::Pine, 0x3a6a5a, true, false, false, Village},     // Last Village
        {0x120c34, 0x3a2a86, 0x2a2168, 0x150f3a, TreeKind::Pine, 0x2a1a5a, false, true, true, Prism},        // The Last Light
    };
    const Theme& t = themes[n - 1];
    paintSky(pic, hex(t.top), mix(hex(t.top), hex(t.low), 0.5f), hex(t.low));
    if (t.night)
        paintStars(pic, 30, ph * 0.5f, 1700u + static_cast<std::uint32_t>(n));
    // Three clouds centred at 0.15, 0.5 and 0.85 of the width, grey for Storm and white for the
    // two snowy motifs.
    if (t.motif == Storm || t.motif == Snowfall || t.motif == Village)
        for (int i = 0; i < 3; ++i)
            paintCloud(pic, {pw * (0.15f + 0.35f * static_cast<float>(i)), ph * 0.2f}, pw * 0.5f, hex(t.motif == Storm ? 0x9a9eb0 : 0xffffff, 0.95f),
                       hex(t.motif == Storm ? 0x6a6e80 : 0xd8e4f4, 0.95f), 1740u + static_cast<std::uint32_t>(i + n));
    paintRidge(pic, ph * 0.68f, ph * 0.25f, withAlpha(shade(hex(t.hill2), -0.1f), 0.9f), 1710u + static_cast<std::uint32_t>(n), 1.5f);
    // Painted after the ridge and before the hills and the water, so it runs down the ridge and
    // the pool is laid over its foot.
    if (t.motif == Falls) {
        fill(pic, rect(pw * 0.18f, ph * 0.3f, pw * 0.34f, ph * 0.8f), Paint::vertical(ph * 0.3f, ph * 0.8f, hex(0xe8fbff), hex(0x7ad0ff)));
        for (int i = 0; i < 4; ++i)
            fill(pic, rect(pw * (0.2f + 0.035f * static_cast<float>(i)), ph * 0.32f, pw * (0.21f + 0.035f * static_cast<float>(i)), ph * 0.78f), withAlpha(pal::white, 0.7f));
    }
    if (t.castle)
        paintCastle(pic, {pw * 0.7f, ph * 0.7f}, ph * 0.3f, shade(hex(t.hill2), -0.3f), shade(hex(t.hill2), -0.45f), hex(0xfff0a0), t.motif == Prism);
    paintHills(pic, ph * 0.78f, ph * 0.05f, 1, static_cast<float>(n), Paint::vertical(ph * 0.7f, ph, hex(t.hill), hex(t.hill2)), shade(hex(t.hill), 0.25f));
    // Falls takes the same strip of water as Water, which gives the waterfall a pool to end in.
    if (t.motif == Water || t.motif == Falls) {
        fill(pic, rect(0, ph * 0.8f, pw, ph * 0.9f), Paint::vertical(ph * 0.8f, ph * 0.9f, withAlpha(hex(0x9ae0ff), 0.9f), withAlpha(hex(0x3a8ad0), 0.9f)));
        for (int i = 0; i < 5; ++i)
            fill(pic, capsule({pw * (0.1f + 0.18f * static_cast<float>(i)), ph * 0.84f}, {pw * (0.16f + 0.18f * static_cast<float>(i)), ph * 0.84f}, 1.5f), withAlpha(pal::white, 0.8f));
    }
    // The houses have a fixed size in pixels, while their spacing follows the picture's width.
    if (t.motif == Village)
        for (int i = 0; i < 3; ++i) {
            const float x = pw * (0.12f + 0.16f * static_cast<float>(i)), y = ph * 0.8f;
            fill(pic, grow(rect(x, y - 22.f, x + 26.f, y), 1.5f), pal::ink);
            fill(pic, rect(x, y - 22.f, x + 26.f, y), hex(0xc8905a));
            fill(pic, polygon({{x - 4.f, y - 22.f}, {x + 30.f, y - 22.f}, {x + 13.f, y - 38.f}}), pal::snow);
            fill(pic, rect(x + 9.f, y - 14.f, x + 17.f, y - 6.f), hex(0xffe08a));
        }
    // Seeded by the stage and not by the level, so the three levels of a stage share one scene.
    // The scatter loops below draw from this one generator in turn; an extra call shifts
    // everything that follows it.
    Rng rng(1720u + static_cast<std::uint32_t>(n));
    // Trees keep to the left, between 0.1 and 0.5 of the width, because the monster is placed from
    // 0.6 onwards. The village has one tree, as its houses stand in the same part.
    for (int i = 0; i < (t.motif == Village ? 1 : 3); ++i)
        paintTree(pic, {pw * rng.range(0.1f, 0.5f), ph * 0.8f}, ph * rng.range(0.22f, 0.32f), t.tree, hex(t.treeCol), t.snow, 1730u + static_cast<std::uint32_t>(i + n));
    if (t.motif == Fruit)
        for (int i = 0; i < 10; ++i)
            fill(pic, circle({pw * rng.range(0.05f, 0.55f), ph * rng.range(0.5f, 0.66f)}, 3.f), hex(0xff8a1a));
    if (t.motif == Roses)
        for (int i = 0; i < 8; ++i) {
            const V2 p{pw * rng.range(0.05f, 0.6f), ph * rng.range(0.8f, 0.95f)};
            fill(pic, circle(p, 5.f), pal::ink);
            fill(pic, circle(p, 4.f), hex(0xff4a7a));
        }
    if (t.motif == Leaves || t.motif == Snowfall)
        for (int i = 0; i < 16; ++i) {
            const V2 p{pw * rng.range(0.f, 1.f), ph * rng.range(0.05f, 0.75f)};
            // Leaves alternate between two colours and each is turned about its own centre p, so
            // turning does not move it.
            if (t.motif == Leaves)
                fill(pic, rotate(ellipse(p, 5.f, 2.5f), rng.range(0.f, 180.f), p), i % 2 ? hex(0xf07a2a) : hex(0xffc83d));
            else
                fill(pic, circle(p, rng.range(1.5f, 3.f)), withAlpha(pal::white, 0.9f));
        }
    if (t.motif == Plane) {
        Image plane(64, 42);
        paintImage("plane", plane, Args(Json::object(), 1));
        composite(pic, plane, pw * 0.15f, ph * 0.12f);
    }
    // The post comes first, then the glow, then the lamp, so the lamp stays crisp on top of its
    // own light.
    if (t.motif == Lantern) {
        const V2 c{pw * 0.25f, ph * 0.62f};
        fill(pic, rect(c.x - 2.f, c.y, c.x + 2.f, ph * 0.82f), pal::ink);
        glow(pic, circle(c, 10.f), 10.f, withAlpha(hex(0xffd86a), 0.8f));
        fill(pic, grow(rrect(c.x - 9.f, c.y - 14.f, c.x + 9.f, c.y + 6.f, 3.f), 2.f), pal::ink);
        fill(pic, rrect(c.x - 9.f, c.y - 14.f, c.x + 9.f, c.y + 6.f, 3.f), hex(0xffe08a));
    }
    // Centred on the same x as the castle, well above its base, so the light seems to come from
    // its top.
    if (t.motif == Prism)
        glow(pic, circle({pw * 0.7f, ph * 0.3f}, 14.f), 18.f, withAlpha(hex(0xfff1a8), 0.9f));
    // A monster peeking out, coloured for the stage.
    const Col monsterTints[] = {pal::keyRed, pal::keyGreen, pal::keyBlue, hex(0xffff00), hex(0xff00ff), hex(0x00ffff)};
    Image m(static_cast<int>(pw * 0.36f), static_cast<int>(ph * 0.45f));
    char buf[16];
    // Six tints for fifteen stages, so they repeat: stage 7 is red again and stage 15 gives 14 % 6
    // = 2, blue.
    const Col mt = monsterTints[(n - 1) % 6];
    // Writes the tint as "#rrggbb", seven characters and the terminator, which fits as long as the
    // channels lie between 0 and 1. The casts cut off the fraction, so 0.5 becomes 127, or 7f.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(mt.r * 255.f), static_cast<int>(mt.g * 255.f), static_cast<int>(mt.b * 255.f));
    // Stepping by 7 within 40 gives every stage a different frame of the walk: stage 1 uses frame
    // 7, and stage 6 uses 42 % 40 = 2.
    paintImage("rig_pose", m, Args(Json{{"rig", "monster.ExportJson"}, {"movement", "walk"}, {"frame", (n * 7) % 40}, {"tintAll", buf}}, 0));
    composite(pic, m, pw * 0.6f, ph * 0.5f);
    // Rounded corners.
    Image mask(pic.width(), pic.height());
    fill(mask, rrect(0, 0, pw, ph, w * 0.06f), pal::white);
    // Must come after the last thing painted into pic, or later shapes would keep square corners.
    // Colour is scaled along with alpha, as premultiplied pixels need; k is 0 outside the rounded
    // shape, 1 inside and in between along the edge.
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const float k = mask.at(x, y)[3];
            float* p = pic.at(x, y);
            for (int j = 0; j < 4; ++j)
                p[j] *= k;
        }
    composite(img, pic, art.x0, art.y0);
    // The stage number on a badge.
    const V2 bc{w * 0.5f, h - 30.f};
    fill(img, grow(circle(bc, 20.f), 2.5f), pal::ink);
    fill(img, circle(bc, 20.f), Paint::vertical(bc.y - 20.f, bc.y + 20.f, hex(0xfff3b0), pal::goldDark));
    // Shows the level itself, not n, which is the one thing that tells the three cards of a stage
    // apart.
    drawCaption(img, std::to_string(level), {bc.x - 14.f, bc.y - 13.f, bc.x + 14.f, bc.y + 13.f}, "ink");
}

}  // namespace assetgen
