/*
 * Repaints the images of a recipe by name and lays them out as mock game screens, which it writes
 * as PNG files. Library paints and caches the images, and Screen is the canvas, addressed in
 * fractions of its size with y pointing up. Each screen function takes images from Library and
 * places them back to front, so the order of calls decides what covers what. writeMockScreens runs
 * them all against one shared Library, with the global output root switched to the mock directory
 * in the meantime.
 */
#include "Mock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "Armature.h"
#include "Canvas.h"
#include "Output.h"
#include "Palette.h"
#include "Text.h"

namespace assetgen {

namespace {

// Pixel size of every mock. Layout fractions are multiplied by these, so equal fractions in x and
// y are not equal lengths: 0.1 is 96 px across but 64 px up.
constexpr float kW = 960.f, kH = 640.f;

// Paints a file of the recipe again by name (images, atlases and sheet frames).
class Library {
public:
    // Keeps only a reference, so the recipe must outlive the Library.
    explicit Library(const Json& recipe) : recipe_(recipe) {}

    // Paints on the first request and answers from the cache afterwards. A name that cannot be
    // painted is cached as an empty image too, so its message is printed once however many screens
    // ask for it.
    Image get(const std::string& name)
    {
        auto it = cache_.find(name);
        if (it != cache_.end())
            return it->second;
        Image img = paint(name);
        cache_[name] = img;
        return img;
    }

    // Finds an armature by exact name, without the %d patterns that images allow. The result
    // points into the recipe, or is null when there is no list or no match.
    const Json* armature(const std::string& config) const
    {
        const Json* list = jfind(recipe_, "armatures");
        if (!list)
            return nullptr;
        for (const Json& e : *list)
            if (jstr(e, "name") == config)
                return &e;
        return nullptr;
    }

private:
    // Tells whether an entry stands for `name`, and sets `index` only when it does. With the
    // pattern "level_logo_%d.png" and the name "level_logo_4.png", the head is "level_logo_", the
    // tail ".png" and the middle "4", so index becomes 4.
    static bool matches(const Json& e, const std::string& name, int& index)
    {
        const std::string pattern = jstr(e, "name");
        if (pattern == name) {
            // An exact name has no number to read, so the entry itself may give its index.
            index = jint(e, "index", 0);
            return true;
        }
        const std::size_t at = pattern.find("%d");
        if (at == std::string::npos)
            return false;
        const std::string head = pattern.substr(0, at), tail = pattern.substr(at + 2);
        // The length test comes first: with `<=` at least one character is left for the number,
        // head and tail cannot overlap, and the subtraction in the tail comparison cannot wrap
        // round.
        if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            return false;
        const std::string mid = name.substr(head.size(), name.size() - head.size() - tail.size());
        // Only digits may stand for %d, so a longer name that merely shares the head and tail is
        // not taken for a numbered one.
        if (mid.find_first_not_of("0123456789") != std::string::npos)
            return false;
        index = std::stoi(mid);
        return true;
    }

    // The entry's size fixes the canvas and its paint name picks the painter, which gets the entry
    // and the index through Args. An entry without a size gives an empty image.
    Image paintEntry(const Json& e, int index)
    {
        int w = 0, h = 0;
        if (!jpair(e, "size", w, h))
            return {};
        Image img(w, h);
        paintImage(jstr(e, "paint"), img, Args(e, index));
        return img;
    }

    // Searches images, then atlases, then sheet frames, and the first match wins, so a plain image
    // hides a sheet frame of the same name.
    Image paint(const std::string& name)
    {
        int index = 0;
        if (const Json* list = jfind(recipe_, "images"))
            for (const Json& e : *list)
                if (matches(e, name, index))
                    return paintEntry(e, index);
        if (const Json* list = jfind(recipe_, "atlases"))
            for (const Json& e : *list) {
                int cw = 0, ch = 0;
                // An atlas is a single row of cells, painted in one go: 10 cells of 22 x 24 make a
                // strip of 220 x 24. An entry with the right name but no cell is passed over and
                // the search goes on.
                if (jstr(e, "name") == name && jpair(e, "cell", cw, ch)) {
                    Image img(cw * jint(e, "count", 10), ch);
                    paintImage("digits", img, Args(e, 0));
                    return img;
                }
            }
        if (const Json* list = jfind(recipe_, "sheets"))
            for (const Json& s : *list)
                if (const Json* frames = jfind(s, "frames"))
                    for (const Json& f : *frames)
                        if (matches(f, name, index))
                            return paintEntry(f, index);
        // A missing image is reported but does not stop the mock: place() ignores the empty
        // result, so the rest of the screen is still drawn.
        std::fprintf(stderr, "assetgen: mock: no %s\n", name.c_str());
        return {};
    }

    const Json& recipe_;
    std::map<std::string, Image> cache_;
};

// The canvas of one mock, with the conversions between fractions of the screen and pixels.
struct Screen {
    Image img{static_cast<int>(kW), static_cast<int>(kH)};

    // Fractions of the screen, (x, y) the centre, y up; the image is stretched to the box.
    void place(const Image& src, float x, float y, float w, float h, float opacity = 1.f, Col tint = {1, 1, 1, 1}, float rotation = 0.f)
    {
        // Also keeps the divisions by the source size below from dividing by zero.
        if (src.empty())
            return;
        const float pw = w * kW, ph = h * kH;
        const float sx = pw / static_cast<float>(src.width()), sy = ph / static_cast<float>(src.height());
        // Pixel rows count downwards, so y is turned over here: (0.5, 0.65) becomes the pixel
        // (480, 224).
        const V2 c{x * kW, (1.f - y) * kH};
        // Scales the source to the box and centres it on the origin first. The rotation that
        // follows then turns it about its own centre, and only after that is it moved to c.
        Affine m{sx, 0, 0, sy, -pw * 0.5f, -ph * 0.5f};
        m = m.then(affineTRS(c, rotation, 1, 1));
        compositeAffine(img, src, m, opacity, tint);
    }

    // Height fraction that keeps the aspect of `src` at width fraction w.
    static float ratioH(const Image& src, float w)
    {
        // The factor kW / kH makes up for the screen not being square. A 600 x 200 image at w =
        // 0.6 gives 0.6 * 1.5 * 200 / 600 = 0.3, that is 576 x 192 px, still 3 to 1.
        return src.empty() ? 0.f : w * kW / kH * static_cast<float>(src.height()) / static_cast<float>(src.width());
    }
    static float ratioW(const Image& src, float h)
    {
        // The inverse of ratioH: takes a height fraction and gives the width fraction that keeps
        // the aspect. Both give 0 for an empty image.
        return src.empty() ? 0.f : h * kH / kW * static_cast<float>(src.width()) / static_cast<float>(src.height());
    }

    // Fills the screen without distortion and lets the excess run over the edges. A 960 x 480
    // image at full width would be only 0.75 high, so it is placed at full height and 1.333 wide,
    // losing 160 px on each side.
    void cover(const Image& src)
    {
        float h = ratioH(src, 1.f), w = 1.f;
        if (h < 1.f) {
            w = ratioW(src, 1.f);
            h = 1.f;
        }
        place(src, 0.5f, 0.5f, w, h);
    }
};

// Looks up the armature's rig name and calls the builder registered under it. An unknown armature
// or rig gives an empty Rig; the name is checked before the registry is indexed, so only a
// registered builder is called.
Rig buildRig(Library& lib, const std::string& config)
{
    const Json* e = lib.armature(config);
    if (!e)
        return {};
    const std::string rig = jstr(*e, "rig");
    if (rigRegistry().count(rig) == 0)
        return {};
    return rigRegistry()[rig](Args(*e, 0));
}

// Places an armature pose: origin at (x, y) screen fractions, scaled so its rest bounds are
// `boxH` screen fractions tall.
void placeRig(Screen& s, const Rig& rig, const std::string& movement, int frame, float x, float y, float boxH,
              const std::map<std::string, Col>& tints, bool flip = false)
{
    const Box rest = restBounds(rig);
    // Pixels per rig unit: a rig 384 units tall with boxH 0.3 gives 192 / 384 = 0.5. The floor of
    // 1 keeps a rig with flat or empty bounds from dividing by zero. The rest bounds are used
    // rather than those of the pose, so the scale stays the same from frame to frame.
    const float scale = boxH * kH / std::max(1.f, rest.y1 - rest.y0);
    V2 origin;
    // Besides the image, this fills in where the rig's origin lies inside it, which is needed to
    // position the pose.
    Image pose = renderPose(rig, movement, frame, scale, tints, &origin);
    if (flip) {
        flipHorizontal(pose);
        // The origin has to be mirrored along with the pixels: at 30 in a pose 100 wide it moves
        // to 70. Without this the flipped figure would stand beside its mark.
        origin.x = static_cast<float>(pose.width()) - origin.x;
    }
    // Subtracting the origin gives the top left corner that puts the origin, not the middle of the
    // image, on (x, y).
    composite(s.img, pose, x * kW - origin.x, (1.f - y) * kH - origin.y);
}

// Gives all the named bones one colour, in the form renderPose takes; the order of the names does
// not matter.
std::map<std::string, Col> tintBones(const std::vector<std::string>& bones, Col c)
{
    std::map<std::string, Col> t;
    for (const std::string& b : bones)
        t[b] = c;
    return t;
}

// An atlas label: characters cut from a strip, as tall as the box, aligned in it.
void atlasText(Screen& s, const Image& strip, int cw, int ch, int first, const std::string& text, float x, float y, float w, float h, int align)
{
    // One character is as tall as the box and as wide as the cell's aspect asks. A 47 x 80 cell at
    // h = 0.056 is 35.84 px tall and about 21.06 px wide.
    const float dh = h, dw = dh * kH / kW * static_cast<float>(cw) / static_cast<float>(ch);
    const float total = dw * static_cast<float>(text.size());
    // Centred unless align says otherwise: 0 starts at the left edge of the box and 2 ends at the
    // right edge. Text wider than the box is not shrunk.
    float left = x - total / 2.f;
    if (align == 0)
        left = x - w / 2.f;
    else if (align == 2)
        left = x + w / 2.f - total;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `first` is the character code of the strip's first cell. With 37, '*' (42) is cell 5 and
        // '0' (48) is cell 11. The cast keeps characters above 127 from turning negative.
        const int idx = static_cast<unsigned char>(text[i]) - first;
        // A character outside the strip is skipped but still takes up its width, because positions
        // are counted from i.
        if (idx < 0 || idx * cw >= strip.width())
            continue;
        s.place(cropped(strip, idx * cw, 0, cw, ch), left + dw * (static_cast<float>(i) + 0.5f), y, dw, dh);
    }
}

// Draws text centred on y, with `size` as a fraction of the screen height: 0.035 gives 22.4 px. w
// only locates the left or right edge for align 0 and 2, and the horizontal anchor changes with
// it, so the text grows away from that edge.
void label(Screen& s, const std::string& text, float x, float y, float w, float /*h*/, float size, Col c, int align = 1)
{
    TextStyle t;
    t.face = FontFace::Regular;
    t.size = size * kH;
    t.fill = c;
    const float px = align == 0 ? (x - w / 2.f) * kW : align == 2 ? (x + w / 2.f) * kW : x * kW;
    drawText(s.img, text, {px, (1.f - y) * kH}, align == 0 ? 0.f : align == 2 ? 1.f : 0.5f, 0.5f, t);
}

// Darkens what has been drawn so far, so it has to come before whatever should stay bright.
void dim(Screen& s, float alpha) { fillRect(s.img, {0, 0, kW, kH}, withAlpha(pal::black, alpha)); }

// Two-ended bar at a percentage: the image's left and right ends squeezed to the fill.
void progressEx(Screen& s, const Image& bar, float x, float y, float w, float h, float pct)
{
    // At 45 percent, half is 0.225: the outer 22.5 percent of the image at each end goes into two
    // boxes of 22.5 percent of w. They meet in the middle and end at 45 percent of w, so both end
    // caps keep their shape at a partial fill.
    const float f = pct / 100.f, half = f / 2.f;
    // At least one pixel column, so a percentage near zero still has something to crop.
    const int sw = std::max(1, static_cast<int>(f * static_cast<float>(bar.width()) / 2.f));
    const float left = x - w / 2.f;
    s.place(cropped(bar, 0, 0, sw, bar.height()), left + w * half / 2.f, y, w * half, h);
    s.place(cropped(bar, bar.width() - sw, 0, sw, bar.height()), left + w * half * 1.5f, y, w * half, h);
}

void loading(Library& lib, Screen& s)
{
    s.cover(lib.get("loading_bg.jpg"));
    const Image title = lib.get("loading_title.png");
    s.place(title, 0.5f, 0.65f, 0.6f, Screen::ratioH(title, 0.6f));
    const Image bar = lib.get("loading_progress_bar.png");
    // y is the centre of the bar, chosen so that its lower edge rests at 0.2.
    const float p = Screen::ratioH(bar, 0.8f), y = 0.2f + p / 2.f;
    s.place(lib.get("loading_progress_bar_bg.png"), 0.5f, y, 0.8f, p);
    progressEx(s, bar, 0.5f, y, 0.8f, p, 45.f);
    const Rig monster = buildRig(lib, "monster.ExportJson");
    // The monster's height as a screen fraction, here 21792 / 105600, about 0.206.
    const float mh = (kW * 22.7f) / (kH * 165.f);
    const std::vector<std::string> tinted{"Layer81", "Layer66", "Layer33", "Layer32", "Layer52", "Layer73", "Layer58", "Layer40"};
    // y + p / 2 is the top edge of the bar. The pose's origin goes 0.593939 of the monster's
    // height above it, so the figure follows when the bar's aspect changes.
    placeRig(s, monster, "walk", 5, 0.15f + 0.45f * 0.7f + 0.1f * (0.61674f - 0.5f), y + p / 2.f + mh * 0.593939f, mh, tintBones(tinted, {0, 0.65f, 1, 1}), true);
    label(s, "Tip: hold LIGHT or DARK while you press a colour key.", 0.5f, 0.1f, 0.8f, 0.1f, 0.035f, hex(0x96f8ff));
}

void title(Library& lib, Screen& s)
{
    const Image bg = lib.get("menu_bg.jpg");
    s.cover(bg);
    const Image mc = lib.get("monster_center.png"), mr = lib.get("monster_right.png"), boss = lib.get("icon_boss.png"), tur = lib.get("icon_barbette.png");
    // The heights are fixed and the widths follow from the images, so the positions below shift
    // when an image changes its aspect.
    const float mcw = Screen::ratioW(mc, 0.45f), mrw = Screen::ratioW(mr, 0.45f), bw = Screen::ratioW(boss, 0.61157715f), cw = Screen::ratioW(tur, 0.45f);
    const Image frame = lib.get("btn_frame.png");
    const float fw = Screen::ratioW(frame, 0.57f);
    // Centre of the button frame. Its right edge lies at 1 - 0.8 * mrw, so it covers the left
    // fifth of the right-hand monster, which is drawn earlier.
    const float X = 1.f - 0.8f * mrw - fw / 2.f;
    s.place(mr, 1.f - mrw / 2.f, 0.395f, mrw, 0.45f);
    // The figures are chained from right to left, each one overlapping its neighbour: the boss
    // reaches 0.15 of its width over the right monster, and the centre monster reaches 0.1 of the
    // boss's width over the boss.
    const float xb = 1.f - mrw - 0.35f * bw;
    s.place(boss, xb, 0.47578859f, bw, 0.61157715f);
    const float xm = xb - 0.4f * bw - mcw / 2.f;
    s.place(mc, xm, 0.395f, mcw, 0.45f);
    // The free space left of the centre monster, after taking off the turret's width, is halved
    // here and again below. The turret's left margin is therefore a quarter of that space.
    float t = (xm - mcw / 2.f - cw) / 2.f;
    t /= 2.f;
    s.place(tur, t + cw / 2.f, 0.395f, cw, 0.45f);
    const Image logo = lib.get("logo_normal.png");
    const float lh = 0.2f, lw = Screen::ratioW(logo, lh);
    s.place(logo, lw / 2.f + 0.15f, 1.f - lh / 2.f - 0.1f, lw, lh);
    s.place(frame, X, 0.285f, fw, 0.57f);
    const Image start = lib.get("btn_start_normal.png");
    // Four button heights and three gaps make up 0.41732144. With bh = 0.08 the gap is about
    // 0.0324. y1 puts the top of the first button at 0.49875, and each further one sits bh + gap
    // lower.
    const float bw1 = 0.65f * fw, bh = Screen::ratioH(start, bw1), gap = (0.41732144f - 4.f * bh) / 3.f, y1 = 0.49875f - bh / 2.f;
    s.place(start, X, y1, bw1, bh);
    s.place(lib.get("btn_toturial_normal.png"), X, y1 - (bh + gap), bw1, bh);
    s.place(lib.get("btn_story_normal.png"), X, y1 - 2.f * (bh + gap), bw1, bh);
    const Image small = lib.get("btn_barbette_normal.png");
    const float sw = 0.7f * bw1, sh = Screen::ratioH(small, sw);
    // The left margin is half a button and the lower margin 0.7 of its height. The second button,
    // centred at 2.2 * sw, leaves a gap of 0.2 * sw.
    s.place(small, sw, 0.7f * sh + sh / 2.f, sw, sh);
    s.place(lib.get("btn_plane_normal.png"), 2.2f * sw, 0.7f * sh + sh / 2.f, sw, sh);
}

void levelSelect(Library& lib, Screen& s)
{
    s.cover(lib.get("menu_bg_1.jpg"));
    s.place(lib.get("plane_table_bg.png"), 0.5f, 0.5f, 0.95f, 0.9f);
    s.place(lib.get("plane_title_bg_1.png"), 0.5f, 0.8645f, 0.855f, 0.135f);
    const Image t = lib.get("level_chosen_layer_title.png");
    s.place(t, 0.5f, 0.8645f, Screen::ratioW(t, 0.11475f), 0.11475f);
    const Image frame = lib.get("message_layer_frame.png");
    s.place(frame, 0.5f, 0.5765f, 0.855f, 0.405f);
    // Three cells of the strip: the second selected, the third locked.
    const float tw = 0.81225f, th = 0.38475f, tx = 0.5f - tw / 2.f;
    const Image card = lib.get("level_chosen_bg_delocked.png");
    const float cellW = tw / 3.f;
    // Height of a card as a fraction of the strip, when it is 0.75 of a cell wide. All layers of a
    // card use this one ratio, so they line up even if their own aspects differ.
    const float a = Screen::ratioH(card, 0.75f * cellW) / th;
    for (int i = 0; i < 3; ++i) {
        // The cells are 0.27075 wide, which puts the centres at 0.22925, 0.5 and 0.77075.
        const float cx = tx + cellW * (static_cast<float>(i) + 0.5f), cy = 0.5765f;
        const bool locked = i == 2;
        // Drawn before the card and 1.1 times its size both ways, so it shows as a rim around it.
        if (i == 1)
            s.place(lib.get("level_chosen_bg_selected.png"), cx, cy, 0.825f * cellW, 1.1f * a * th);
        s.place(lib.get(locked ? "level_chosen_bg_locked.png" : "level_chosen_bg_delocked.png"), cx, cy, 0.75f * cellW, a * th);
        s.place(lib.get("level_logo_" + std::to_string(4 + i) + ".png"), cx, cy, 0.75f * cellW, a * th);
        // Comes last so that it lies over the logo.
        if (locked)
            s.place(lib.get("level_chosen_fg_locked.png"), cx, cy, 0.75f * cellW, a * th);
    }
    s.place(lib.get("scrall_bar_bg.png"), 0.5f, 0.377125f, 0.77163744f, 0.03f);
    s.place(lib.get("scrall_bar.png"), 0.35f, 0.377125f, 0.25f, 0.02f);
    s.place(frame, 0.5f, 0.24775f, 0.855f, 0.22275f);
    label(s, "Forest Edge", 0.21927083f, 0.29827082f, 0.20625f, 0.060625f, 0.05f, hex(0xfff3d3));
    label(s, "Best score 12850", 0.21927083f, 0.24775f, 0.171875f, 0.05052083f, 0.04f, hex(0xfff3d3));
    label(s, "Best combo 23", 0.21927083f, 0.19722915f, 0.171875f, 0.05052083f, 0.04f, hex(0xfff3d3));
    // The one left-aligned text here: it starts at 0.6359375 - 0.49479167 / 2, about 0.389.
    label(s, "Monsters come out of the woods.", 0.6359375f, 0.26f, 0.49479167f, 0.1109375f, 0.035f, hex(0xfff3d3), 0);
    const Image back = lib.get("level_chose_menu_back_nor.png");
    const float bh = Screen::ratioH(back, 0.15f);
    // Both buttons take the height of the back button, hang with their upper edge at 0.118375 and
    // mirror each other about the middle.
    s.place(back, 0.1475f, 0.118375f - bh / 2.f, 0.15f, bh);
    s.place(lib.get("level_chose_menu_start_nor.png"), 0.8525f, 0.118375f - bh / 2.f, 0.15f, bh);
}

void gameOver(Library& lib, Screen& s, bool won)
{
    s.cover(lib.get("game_over_layer_bg.jpg"));
    const Image frame = lib.get("game_over_frame.png");
    // Width of the panel that goes with its height of 0.7.
    const float d = Screen::ratioW(frame, 0.7f);
    // Works out to 0.468, so the panel reaches from 0.118 to 0.818.
    const float pcy = 1.f - (1.26f - 0.5f) * 0.7f;
    // Takes positions and sizes as fractions of the panel instead of the screen. A height measured
    // with ratioH must be divided by 0.7 first, and a width from ratioW by d, because both are
    // multiplied back in here. For instance, fy = 0.72 becomes 0.468 + 0.22 * 0.7 = 0.622.
    auto inPanel = [&](const Image& img, float fx, float fy, float fw, float fh) { s.place(img, 0.5f + (fx - 0.5f) * d, pcy + (fy - 0.5f) * 0.7f, fw * d, fh * 0.7f); };
    inPanel(frame, 0.5f, 0.5f, 1.f, 1.f);
    const Image inner = lib.get("game_over_frame_inside.png");
    inPanel(inner, 0.5f, 0.72f, 0.9f, 0.3f);
    inPanel(inner, 0.5f, 0.32f, 0.9f, 0.36f);
    const Image digits = lib.get("num.png");
    const struct {
        float y;
        const char* caption;
        const char* number;
    } rows[] = {{0.77f, "high_score_text.png", "12850"}, {0.67f, "high_double_kill_text.png", "23"}, {0.42f, "current_double_kill_text.png", "17"},
                {0.32f, "current_score_text.png", "9640"}};
    // Captions start at 0.1 of the panel and numbers end at 0.9, both as tall as 0.08 of the
    // panel.
    for (const auto& r : rows) {
        const Image cap = lib.get(r.caption);
        const float rh = 0.08f * 0.7f;
        const float capW = Screen::ratioW(cap, rh);
        const float left = 0.5f - 0.4f * d;
        s.place(cap, left + capW / 2.f, pcy + (r.y - 0.5f) * 0.7f, capW, rh);
        // atlasText expects screen fractions, so the panel conversion is written out. The strip
        // has cells of 47 x 80 and begins at character code 37.
        atlasText(s, digits, 47, 80, 37, r.number, 0.5f, pcy + (r.y - 0.5f) * 0.7f, 0.8f * d, rh, 2);
    }
    const Image btn = lib.get("level_chosen_button_normal.png");
    const float bh = Screen::ratioH(btn, 0.2f * d) / 0.7f;
    inPanel(btn, 0.05f, 0.1f, 0.2f, bh);
    inPanel(lib.get("next_level_menu_normal.png"), 0.95f, 0.1f, 0.2f, bh);
    inPanel(lib.get("replay_menu_normal.png"), 0.5f, 0.f, 0.2f, bh);
    const Image gold = lib.get("icon_gold.png");
    const float gw = Screen::ratioW(gold, 0.08f * 0.7f) / d;
    inPanel(gold, 0.25f - gw / 2.f, 0.22f, gw, 0.08f);
    // The number's box starts at 0.3 - 0.05 = 0.25 of the panel, exactly where the coin's right
    // edge is. The diamond and its number meet at 0.65 in the same way.
    atlasText(s, digits, 47, 80, 37, "*520", 0.5f + (0.3f - 0.5f) * d, pcy + (0.22f - 0.5f) * 0.7f, 0.1f * d, 0.08f * 0.7f, 0);
    inPanel(lib.get("icon_diamond.png"), 0.65f - gw / 2.f, 0.22f, gw, 0.08f);
    atlasText(s, digits, 47, 80, 37, "*2", 0.5f + (0.7f - 0.5f) * d, pcy + (0.22f - 0.5f) * 0.7f, 0.1f * d, 0.08f * 0.7f, 0);
    const Image remind = lib.get("game_over_remind_text.png");
    const float rh = Screen::ratioH(remind, 0.7f * d) / 0.7f;
    inPanel(remind, 0.5f, 0.52f + rh / 8.f, 0.7f, rh);
    const Image plane = lib.get("menu_plane_sele.png");
    // The side buttons are 0.1 wide and centred 0.05 beyond the panel, so their left edge touches
    // it.
    const float mh = Screen::ratioH(plane, 0.1f), x = 0.5f + d / 2.f + 0.05f;
    s.place(lib.get("menu_plane_nor.png"), x, 0.5333333f, 0.1f, mh);
    s.place(lib.get("menu_barbette_nor.png"), x, 0.5333333f - 1.2f * mh, 0.1f, mh);
    const Image win = lib.get("win_icon.png");
    // Both results use the size of the win image, whose top comes to 0.9 + u / 5. They are drawn
    // last, over the panel, and differ in their sideways shift.
    const float v = 0.55f * d, u = Screen::ratioH(win, v), y = 0.9f - u / 2.f + u / 5.f;
    if (won)
        s.place(win, 0.5f - v / 10.f, y, v, u);
    else
        s.place(lib.get("faild_icon.png"), 0.5f + v / 5.f, y, v, u);
}

// Draws over what is already on the screen, so `s` must hold a finished battle picture.
void pausePopup(Library& lib, Screen& s)
{
    dim(s, 70.f / 255.f);
    const Image bg = lib.get("game_pause_bg.png");
    const float bh = Screen::ratioH(bg, 0.7f);
    s.place(bg, 0.5f, 0.5f, 0.7f, bh);
    s.place(lib.get("game_pause_frame.png"), 0.5f, 0.5f, 0.49f, 0.8f * bh);
    const Image music = lib.get("button_background_music_release.png");
    // All five buttons share the size worked out from this one.
    const float mh = Screen::ratioH(music, 0.08f);
    const char* buttons[] = {"button_continue_release.png", "button_restart_release.png", "button_select_level_release.png", "button_sound_effect_release.png",
                             "button_background_music_release.png"};
    const float xs[] = {0.315f, 0.401375f, 0.5f, 0.586375f, 0.67275f};
    for (int i = 0; i < 5; ++i)
        s.place(lib.get(buttons[i]), xs[i], 0.5f, 0.08f, mh, 1.f, i == 3 ? Col{166.f / 255, 166.f / 255, 166.f / 255, 1} : Col{1, 1, 1, 1});
}

// Draws a speech box over the current screen. `head` selects the portrait and name plate and also
// the layout: 0 puts the speaker on the left and the answer on the right, any other value the
// reverse.
void dialog(Library& lib, Screen& s, int head)
{
    dim(s, 70.f / 255.f);
    const Image box = lib.get("dialog_box_bg.png");
    const float h = Screen::ratioH(box, 0.8f);
    const Image face = lib.get("head_icon_" + std::to_string(head) + ".png");
    // The height is taken from head_icon_2 whichever head is shown, so all portraits are equally
    // tall; only the width follows the chosen face.
    const float b = Screen::ratioH(lib.get("head_icon_2.png"), 0.24f);
    // Margin above and below when box and portrait are stacked. With h = 0.5 and b = 0.3 it is 0.1
    // and the box is centred at 0.35. If the two do not fit, the margin is negative and the box
    // goes near the lower edge instead, 0.07 * b above it.
    const float e = (1.f - h - b) / 2.f;
    const float y0 = e > 0.f ? h / 2.f + e : h / 2.f + 0.07f * b;
    s.place(box, 0.5f, y0, 0.8f, h);
    s.place(lib.get("dialog_frame_bg.png"), 0.5f, y0, 0.76f, 0.6f * h);
    label(s, "The Blots are coming! Mix their colour and fire!", 0.5f, y0 + h / 4.f - 0.025f, 0.76f, h / 2.f, 0.04f, pal::white, 0);
    // The bubble is 0.1 tall, so this centre puts its lower edge on that of the box.
    const float yk = y0 - h / 2.f + 0.05f;
    // The answer bubble on the side away from the speaker, grown out.
    const float kx = head == 0 ? 0.76f : 0.24f;
    const float kw = 0.28f, khh = 0.1f;
    auto inKey = [&](const Image& img, float fx, float fw) { s.place(img, kx + (fx - 0.5f) * kw, yk, fw * kw, khh); };
    // The pieces meet edge to edge: here the left one covers -0.02 to 0.08, the centre 0.08 to 0.9
    // and the right 0.9 to 1. The other branch is the mirror image, so the end that sticks out by
    // 0.02 is the one facing the speaker in both cases.
    if (head == 0) {
        inKey(lib.get("answer_bg_right.png"), 0.95f, 0.1f);
        inKey(lib.get("answer_bg_center.png"), 0.49f, 0.82f);
        inKey(lib.get("answer_bg_left.png"), 0.03f, 0.1f);
    } else {
        inKey(lib.get("answer_bg_left.png"), 0.05f, 0.1f);
        inKey(lib.get("answer_bg_center.png"), 0.51f, 0.82f);
        inKey(lib.get("answer_bg_right.png"), 0.97f, 0.1f);
    }
    s.place(lib.get("dialog_button_bg.png"), kx, yk, 0.8f * kw, 0.8f * khh);
    label(s, "Got it!", kx, yk, 0.8f * kw, 0.8f * khh, 0.04f, pal::ink);
    const float hx = head != 0 ? 0.78f : 0.22f;
    // The portrait stands on the box, sunk into it by 0.15 of its height. The name plate is
    // centred on the portrait's lower edge.
    const float hy = y0 + h / 2.f + b / 2.f - 0.15f * b;
    const float w = Screen::ratioW(face, b) ;
    s.place(face, hx, hy, w, b);
    const float fw = w / 0.24f;
    (void)fw;
    s.place(lib.get("name_bg.png"), hx, hy - b / 2.f, 1.2f * w, 0.3f * b);
    const Image name = lib.get("name_text_" + std::to_string(head) + ".png");
    s.place(name, hx, hy - b / 2.f, Screen::ratioW(name, 0.2f * b), 0.2f * b);
}

void story(Library& lib, Screen& s)
{
    const Image bg = lib.get("synopsis_bg.jpg");
    s.place(bg, 0.5f, 0.5f, 1.f, Screen::ratioH(bg, 1.f));
    const Image cover = lib.get("book_cover.png");
    // The division by 1.7 matches the book width used below, 0.3 / 1.7 = 0.1764706, so the cover
    // keeps its aspect. Change one and the other has to follow.
    const float bh = Screen::ratioH(cover, 0.3f) / 1.7f;
    const Image clouds = lib.get("book_clouds.png");
    const float ch = Screen::ratioH(clouds, 0.95f), yc = ch / 2.f + 0.15f;
    s.place(clouds, 0.5f, yc, 0.95f, ch);
    const Image tc = lib.get("title_clouds.png");
    const float tch = Screen::ratioH(tc, 0.35f), yt = 0.85f - tch / 2.f;
    s.place(tc, 0.5f, yt, 0.35f, tch);
    const Image st = lib.get("stroy_title.png");
    const float th = Screen::ratioH(st, 0.28f);
    s.place(st, 0.5f, yt + th / 5.f, 0.28f, th);
    const Image back = lib.get("plane_select_layer_menu_back_normal.png");
    s.place(back, 0.09f, yt + th / 5.f, 0.08f, Screen::ratioH(back, 0.08f));
    const float xs[] = {0.1382353f, 0.3794118f, 0.6205883f, 0.8617648f};
    // The books stand with their lower edge on the middle of the clouds.
    const float yb = yc + bh / 2.f;
    const float bw = 0.1764706f;
    for (int k = 0; k < 4; ++k) {
        s.place(cover, xs[k], yb, bw, bh);
        // The first two books are shown unlocked, the other two with the locked name plates.
        const bool open = k < 2;
        const Image nf = lib.get(open ? "book_name_frame_deblocked.png" : "book_name_frame.png");
        // Heights inside a book are fractions of the book, hence the division by bh; the width of
        // the name below is divided by bw for the same reason.
        const float nh = Screen::ratioH(nf, 0.35f * bw) / bh;
        const float yn = 0.95f - nh / 2.f;
        auto inBook = [&](const Image& img, float fx, float fy, float fw, float fh) { s.place(img, xs[k] + (fx - 0.5f) * bw, yb + (fy - 0.5f) * bh, fw * bw, fh * bh); };
        inBook(nf, 0.7083333f, yn, 0.35f, nh);
        const Image name = lib.get(open ? "boss_" + std::to_string(k) + "_book_deblocked_name.png" : "boss_" + std::to_string(k) + "_book_name.png");
        inBook(name, 0.7083333f, yn, Screen::ratioW(name, 0.8f * nh * bh) / bw, 0.8f * nh);
    }
}

void intro(Library& lib, Screen& s)
{
    const Image bg = lib.get("cg_bg.png");
    s.cover(bg);
    const Image sun = lib.get("cg_sun.png");
    const float sh = Screen::ratioH(sun, 0.1f);
    s.place(sun, 0.12f, 0.93f - sh / 2.f, 0.1f, sh);
    // Listed back to front: cg_fg_0 is painted last and lies over the others.
    const char* strips[] = {"cg_fg_3.png", "cg_fg_2.png", "cg_fg_1.png", "cg_fg_0.png"};
    for (int i = 0; i < 4; ++i) {
        const Image img = lib.get(strips[i]);
        const float h = Screen::ratioH(img, 1.f);
        // Each strip is full width and rests on the lower edge, except cg_fg_2, which is sunk by a
        // sixth of its height.
        s.place(img, 0.5f, i == 1 ? h / 2.f - h / 6.f : h / 2.f, 1.f, h);
    }
    const Image panel = lib.get("cg_2.png");
    s.place(panel, 0.5f, 0.425f, Screen::ratioW(panel, 0.85f), 0.85f);
}

void hangar(Library& lib, Screen& s)
{
    s.cover(lib.get("menu_bg_1.jpg"));
    const Image table = lib.get("plane_table_bg.png");
    const float b = Screen::ratioH(table, 0.8f);
    s.place(table, 0.5f, 0.5f, 0.8f, b);
    const Image tbg = lib.get("plane_title_bg_1.png");
    // The title bar hangs 5 percent of the table's height below the table's upper edge.
    const float t = Screen::ratioH(tbg, 0.76f), u = 0.5f + b / 2.f - 0.05f * b - t / 2.f;
    s.place(tbg, 0.5f, u, 0.76f, t);
    const Image title = lib.get("plane_title.png");
    s.place(title, 0.272f, u, 0.228f, Screen::ratioH(title, 0.228f));
    const Image gbg = lib.get("gold_bg.png");
    const float g = Screen::ratioH(gbg, 0.1292f);
    // x does double duty: it is the position of the counter, and comparing it with 0.7 selects
    // gold or diamonds. Moving a counter across 0.7 would change its icon and number.
    for (float x : {0.7774f, 0.6159f}) {
        s.place(gbg, x, u, 0.1292f, g);
        const Image icon = lib.get(x > 0.7f ? "icon_gold.png" : "icon_diamond.png");
        const float iw = Screen::ratioW(icon, g);
        s.place(icon, x - 0.1292f / 2.f + iw / 2.f, u, iw, g);
        // The number is centred in what the icon leaves free: the box moves right by half the icon
        // and loses the icon's width. This strip starts at '0' (48).
        atlasText(s, lib.get("bar_num.png"), 22, 24, 48, x > 0.7f ? "2600" : "15", x + iw / 2.f, u, 0.1292f - iw, 0.65f * g, 1);
    }
    const Image back = lib.get("plane_select_layer_menu_back_normal.png");
    const float bw = Screen::ratioW(back, 0.1f);
    s.place(back, bw / 2.f + 0.09f, b / 2.f + 0.5f - 0.04f, bw, 0.1f);
    // Four cards of the plane table.
    const float tw = 0.76f, th = 0.8f * b, ty = 0.5f - 0.1f * b;
    for (int i = 0; i < 4; ++i) {
        const float cw = tw / 4.f;
        const float cx = 0.5f - tw / 2.f + cw * (static_cast<float>(i) + 0.5f);
        // Converts fractions of a card to the screen. hFor below gives an image's height in the
        // same units from its width in the card, so the two belong together.
        auto inCell = [&](const Image& img, float fx, float fy, float fw, float fh) { s.place(img, cx + (fx - 0.5f) * cw, ty + (fy - 0.5f) * th, fw * cw, fh * th); };
        auto hFor = [&](const Image& img, float fw) { return Screen::ratioH(img, fw * cw) / th; };
        inCell(lib.get("plane_item_bg.png"), 0.5f, 0.5f, 0.95f, 0.9f);
        // The fourth card has no plane of its own; it reuses the name of the third and shows the
        // shadow and the waiting text instead.
        const int id = std::min(i, 2);
        const Image name = lib.get("plane_name_" + std::to_string(id + 1) + ".png");
        inCell(name, 0.5f, 0.9f - hFor(name, 0.57f) / 2.f, 0.57f, hFor(name, 0.57f));
        const Image booth = lib.get("plane_booth.png");
        const float gb = hFor(booth, 0.57f), yb = 0.35584417f + gb / 2.f;
        inCell(booth, 0.5f, yb, 0.57f, gb);
        const Image plane = lib.get(i < 3 ? "plane_" + std::to_string(id + 1) + ".png" : "plane_shadow.png");
        // The plane floats 0.05 of the card above the booth.
        const float v = hFor(plane, 0.665f), yp = yb + gb / 2.f + 0.05f + v / 2.f;
        // Drawn between booth and plane, so that the light lies behind the plane.
        if (i < 3) {
            const Image light = lib.get("light_" + std::to_string(id + 1) + ".png");
            const float o = hFor(light, 0.475f);
            inCell(light, 0.5f, yb + o / 1.8f, 0.475f, o);
        }
        inCell(plane, 0.5f, yp, 0.665f, v);
        const Image stunt = lib.get("stunt_title.png");
        const float e = hFor(stunt, 0.2375f), ys = yb - 0.1f - e / 2.f;
        if (i < 3) {
            inCell(stunt, 0.21875f, ys, 0.2375f, e);
            const Image skill = lib.get("plane_skill_name_" + std::to_string(id + 1) + ".png");
            const float k = hFor(skill, 0.4275f);
            // The upper edge of the skill name meets the lower edge of the stunt title.
            inCell(skill, 0.61375f, ys - k / 2.f - e / 2.f, 0.4275f, k);
            const Image view = lib.get("button_view_release.png");
            const float m = hFor(view, 0.475f);
            inCell(view, 0.5f, 0.07f + m / 2.f, 0.475f, m);
        } else {
            const Image wait = lib.get("wait_text.png");
            const float n = hFor(wait, 0.665f);
            inCell(wait, 0.5f, 0.07f + n / 2.f, 0.665f, n);
        }
    }
}

// Draws a complete battle with fixed sample values; bgIndex selects the background and adds the
// snow for scene 3. The pause, dialog and key guide mocks use it as their backdrop.
void battle(Library& lib, Screen& s, int bgIndex)
{
    s.cover(lib.get("game_main_layer_bg_" + std::to_string(bgIndex) + ".jpg"));
    const Image frame = lib.get("virtual_key_frame.png");
    const float f = Screen::ratioH(frame, 1.f);
    s.place(frame, 0.5f, f / 2.f, 1.f, f);
    if (bgIndex == 3) {
        s.place(lib.get("left_sonw.png"), 0.3776042f, 0.159375f, 0.3489583f, 0.090625f);
        s.place(lib.get("right_snow.png"), 0.9151042f, 0.3085938f, 0.140625f, 0.0859375f);
    }
    // Turret of level 2, laid out from its record's points as the game does.
    const int level = 2;
    // Used when the recipe has no record for this level. The points are pixels in the turret
    // image, with y pointing down.
    float tw = 256.f, th = 272.f, exL = 98.f, exR = 158.f, ey = 118.f, mxL = 186.f, mxR = 248.f, my = 160.f;
    // Reads the current global recipe and not the one held by the Library, so it must be set
    // before this runs.
    if (const Json* list = jfind(*currentRecipe(), "turrets"))
        for (const Json& t : *list)
            if (jint(t, "level") == level) {
                const Args ta(t, 0);
                // A record for this level needs two values in "size" and at least three in "eyes"
                // and "muzzle", as they are indexed directly: left x, y, right x.
                const auto sz = ta.nums("size"), eyes = ta.nums("eyes"), muz = ta.nums("muzzle");
                tw = sz[0], th = sz[1], exL = eyes[0], exR = eyes[2], ey = eyes[1], mxL = muz[0], mxR = muz[2], my = muz[1];
            }
    const Image body = lib.get("barbette_body_" + std::to_string(level) + ".png");
    const float b = Screen::ratioH(body, 0.22f);
    const float bx = 0.31f, by = 0.3f + b / 2.f;
    // Converts fractions of the turret to the screen. The turret is 0.22 wide and its lower edge
    // is at 0.3, so heights from ratioH are divided by b before they come in.
    auto inTurret = [&](const Image& img, float fx, float fy, float fw, float fh, Col tint = {1, 1, 1, 1}) {
        s.place(img, bx + (fx - 0.5f) * 0.22f, by + (fy - 0.5f) * b, fw * 0.22f, fh * b, 1.f, tint);
    };
    const Image muzzle = lib.get("barbette_muzzle_" + std::to_string(level) + "_0.png");
    // Turns pixels into turret fractions, with y turned over. With the values above, the muzzle is
    // 62 / 256 = 0.242 wide and centred at 217 / 256 = 0.848 and 1 - 160 / 272 = 0.412.
    const float mw = (mxR - mxL) / tw, mpx = (mxL + mxR) / 2.f / tw, mpy = 1.f - my / th;
    inTurret(muzzle, mpx, mpy, mw, Screen::ratioH(muzzle, mw * 0.22f) / b);
    inTurret(lib.get("barbette_contener_" + std::to_string(level) + ".png"), 0.5f, 0.5f, 1.f, 1.f, {1.f, 166.f / 255.f, 0.f, 1.f});
    inTurret(body, 0.5f, 0.5f, 1.f, 1.f);
    const Image eyes = lib.get("barbette_eye_normal_0.png");
    const float ew = (exR - exL) / tw;
    inTurret(eyes, (exL + exR) / 2.f / tw, 1.f - ey / th, ew, Screen::ratioH(eyes, ew * 0.22f) / b);
    const Image cover = lib.get("protictive_cover_1_0.png");
    // The cover is twice as wide as the turret and shares its lower edge.
    const float c = Screen::ratioH(cover, 2.f * 0.22f) / b;
    inTurret(cover, 0.5f, c / 2.f, 2.f, c);
    // Laser.
    const Image laser = lib.get("laser_1.png");
    // Three turret widths centred at 2.4, so the beam runs from 0.9, inside the muzzle, to 3.9,
    // which is 1.058 of the screen and past its right edge. The inner beam uses the same box to
    // stay centred in the outer one.
    const float l = Screen::ratioH(laser, 3.f * 0.22f) / b;
    inTurret(laser, 2.4f, mpy, 3.f, l, {1.f, 166.f / 255.f, 0.f, 1.f});
    inTurret(lib.get("laser_inside_1.png"), 2.4f, mpy, 3.f, l, {1.f, 1.f, 0.f, 1.f});

    // Monsters on their lanes.
    const Rig monster = buildRig(lib, "monster.ExportJson");
    const std::vector<std::string> tinted{"Layer81", "Layer66", "Layer33", "Layer32", "Layer52", "Layer73", "Layer58", "Layer40"};
    const float mh = 34.05f * kW / (165.f * kH);
    const float ground = 0.3f;
    const struct {
        float x, dy;
        Col c;
    } mons[] = {{0.62f, 0.02f, {1, 0, 0, 1}}, {0.74f, 0.0f, {0, 1, 0, 1}}, {0.86f, 0.01f, {166.f / 255, 0, 1, 1}}, {0.52f, 0.0f, {1, 1, 0, 1}}};
    // The x offset moves from the middle of a box 0.15 wide to the rig's origin at 0.61674 of it,
    // a shift of about 0.0175. Vertically the origin lies 0.593939 of the height above the lane.
    // Later entries are painted over earlier ones.
    for (const auto& m : mons)
        placeRig(s, monster, "walk", 10, m.x - 0.15f * 0.5f + 0.15f * 0.61674f, ground + m.dy + mh * 0.593939f, mh, tintBones(tinted, m.c));
    const Rig hostage = buildRig(lib, "Hostage.ExportJson");
    placeRig(s, hostage, "walk", 0, 0.95f, ground + 0.348561f / 2.f, 0.348561f * 0.92f, tintBones({"Layer26"}, {0, 0.65f, 1, 1}));

    // Fire key and colour keys.
    const float kb[4] = {0.2234375f, 0.3320313f, 0.1072917f, 0.1796875f};
    s.place(lib.get("fire_key_bg.png"), kb[0], kb[1], kb[2], kb[3]);
    s.place(lib.get("fire_key_inside.png"), kb[0], kb[1], kb[2], kb[3], 1.f, {1.f, 166.f / 255.f, 0.f, 1.f});
    s.place(lib.get("fire_text.png"), kb[0], kb[1], kb[2], kb[3]);
    const Image key = lib.get("virtual_key_blue_normal.png");
    const float kh = Screen::ratioH(key, 0.13f);
    const struct {
        const char* name;
        float x, y;
        bool touched;
    } keys[] = {{"red", 0.1010417f, 0.3875f, true},   {"green", 0.1010417f, 0.153125f, false}, {"blue", 0.2572917f, 0.153125f, false},
                {"light", 0.7385417f, 0.153125f, true}, {"dark", 0.8979167f, 0.153125f, false}, {"reset", 0.115f, 0.95f - kh / 2.f, false}};
    // A pressed key uses its own image and is drawn at 0.13, an idle one at 0.104, which is 0.8 of
    // that.
    for (const auto& k : keys) {
        const std::string base = std::string("virtual_key_") + k.name;
        if (k.touched) {
            const Image t = lib.get(base + "_touched.png");
            s.place(t, k.x, k.y, 0.13f, Screen::ratioH(t, 0.13f));
        } else {
            const Image n = lib.get(base + "_normal.png");
            s.place(n, k.x, k.y, 0.104f, Screen::ratioH(n, 0.104f));
        }
    }
    s.place(lib.get("menu_pause_normal.png"), 0.5f, 1.f - kh / 2.f, 0.065f, kh / 2.f);
    // Score and progress.
    const Image sbg = lib.get("score_bg.png");
    const float sh = Screen::ratioH(sbg, 0.3260416f), ys = 1.f - sh / 2.f;
    s.place(sbg, 0.8369792f, ys, 0.3260416f, sh);
    const Image sicon = lib.get("score_icon.png");
    s.place(sicon, 0.735544f, ys, 0.0724537f, Screen::ratioH(sicon, 0.0724537f));
    const Image digits = lib.get("score_num.png");
    // "12850" right-aligned in its box.
    const std::string score = "12850";
    // The cells here are 28 x 27, a little wider than tall, so the digit width follows from that
    // ratio.
    const float dh = 0.35f * sh, dw = dh * kH / kW * 28.f / 27.f;
    for (std::size_t i = 0; i < score.size(); ++i) {
        const int d = score[i] - '0';
        const Image cell = cropped(digits, d * 28, 0, 28, 27);
        // Counts from the right: the last digit has size - i = 1 and its centre lies half a digit
        // inside the box's right edge, which is the edge of the screen.
        s.place(cell, 0.8858854f + 0.2282291f / 2.f - dw * (static_cast<float>(score.size() - i) - 0.5f), ys, dw, dh);
    }
    const Image pbg = lib.get("game_pro_bg.png");
    const float q = Screen::ratioH(pbg, 0.2282291f);
    const Image barBg = lib.get("game_pro_bar_bg.png");
    const float r = Screen::ratioH(barBg, 0.1825833f);
    const float yp = 1.f - sh - q;
    s.place(pbg, 0.8858854f, yp, 0.2282291f, q);
    s.place(barBg, 0.9087083f, yp, 0.1825833f, r);
    const Image bar = lib.get("game_pro_bar.png");
    // Shows 40 percent progress, filled from the right: the last four tenths of the image go into
    // the last four tenths of the bar. The centre offset of 0.3 bar widths makes the fill end at
    // the bar's right edge.
    s.place(cropped(bar, bar.width() * 6 / 10, 0, bar.width() * 4 / 10, bar.height()), 0.9087083f + 0.1825833f * 0.3f, yp, 0.1825833f * 0.4f, r);
    const Image micon = lib.get("monster_icon.png");
    // Centred on the left end of the fill, 0.4 bar widths from the right edge. It has to change
    // together with the 40 percent above.
    s.place(micon, 1.f - 0.4f * 0.1825833f, yp, Screen::ratioW(micon, 1.2f * q), 1.2f * q);
    // Combo badge.
    const Image combo = lib.get("combo_intm_bg.png");
    const float ch = Screen::ratioH(combo, 0.2f);
    s.place(combo, 0.8f, 0.7f, 0.2f, ch);
    const Image ctext = lib.get("combo_intm_text.png");
    s.place(ctext, 0.8f, 0.7f, 0.08f, Screen::ratioH(ctext, 0.08f));
    // Plane.
    const Image plane = lib.get("plane_2.png");
    const float p = Screen::ratioH(plane, 0.2f);
    s.place(plane, 0.3f, 0.7f, 0.2f, p);
}

}  // namespace

// Writes all mocks and returns false if one or more files could not be written. `ok` stands after
// writePng in each condition, so a failure does not keep the later files from being tried.
bool writeMockScreens(const std::string& dir, const std::string& packRoot, const Json& recipe)
{
    (void)packRoot;
    // One Library for all screens, so an image used by several of them is painted only once.
    Library lib(recipe);
    // The output root is global and writePng gets bare file names, so it is pointed at the mock
    // directory for the length of this function. The old value is put back before returning; a new
    // early return would have to do the same.
    const std::string saved = outputRoot();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    setOutputRoot(dir);
    bool ok = true;
    for (int bg = 1; bg <= 3; ++bg) {
        Screen s;
        battle(lib, s, bg);
        ok = writePng("mock_battle_" + std::to_string(bg) + ".png", s.img) && ok;
        // The popups are overlays, so each starts from the finished first battle screen and not
        // from the result of the one before.
        if (bg == 1) {
            Screen p = s;
            pausePopup(lib, p);
            ok = writePng("mock_pause.png", p.img) && ok;
            Screen d = s;
            dialog(lib, d, 1);
            ok = writePng("mock_dialog.png", d.img) && ok;
            Screen d0 = s;
            dialog(lib, d0, 0);
            ok = writePng("mock_dialog_hero.png", d0.img) && ok;
        }
    }
    // Screens that need nothing but the library and a blank canvas; those with a further argument
    // are called on their own.
    const struct {
        const char* name;
        void (*draw)(Library&, Screen&);
    } screens[] = {{"mock_loading.png", loading}, {"mock_title.png", title}, {"mock_level_select.png", levelSelect},
                   {"mock_story.png", story}, {"mock_intro.png", intro}, {"mock_hangar.png", hangar}};
    for (const auto& sc : screens) {
        Screen s;
        sc.draw(lib, s);
        ok = writePng(sc.name, s.img) && ok;
    }
    for (int page = 0; page <= 4; ++page) {
        Screen s;
        // Stretched to the full screen whatever its aspect, unlike the backgrounds that go through
        // cover().
        s.place(lib.get("toturial_" + std::to_string(page) + ".jpg"), 0.5f, 0.5f, 1.f, 1.f);
        label(s, "touch to continue", 0.5f, 0.1f, 0.2f, 0.05f, 0.04f, pal::white);
        ok = writePng("mock_tutorial_" + std::to_string(page) + ".png", s.img) && ok;
    }
    {
        Screen s;
        battle(lib, s, 2);
        // Dims the battle before the guide is placed, so that the guide itself stays at full
        // brightness.
        dim(s, 100.f / 255.f);
        const Image guide = lib.get("game_guide.png");
        s.place(guide, 0.5f, 0.5f, 0.85f, Screen::ratioH(guide, 0.85f));
        ok = writePng("mock_key_guide.png", s.img) && ok;
    }
    for (int won = 0; won <= 1; ++won) {
        Screen s;
        gameOver(lib, s, won != 0);
        ok = writePng(won ? "mock_game_over_won.png" : "mock_game_over_lost.png", s.img) && ok;
    }
    setOutputRoot(saved);
    return ok;
}

}  // namespace assetgen
