// What players see of the drawing nodes, read back from headless frames.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "SceneFixture.h"
#include "engine/actions/ActionProgress.h"
#include "engine/actions/Animation.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/base/Log.h"
#include "engine/render/ScissorScope.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelTTF.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

// Writes a PNG of `w` x `h`, each pixel from `paint(x, y)` (y down, as in the file).
template <typename Paint>
bool writePng(const std::string& path, int w, int h, Paint paint)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, because a surface may pad them beyond w * 4 bytes. RGBA32
        // means R, G, B, A in memory order on any byte order, which matches the writes below.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            Color4B c = paint(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Draws its subtree clipped to a rectangle, the way the framework's clipping layers do.
class ClippingNode : public Node {
public:
    static ClippingNode* create(const Rect& clip)
    {
        // The node is handed over autoreleased, so it needs a holder, such as a parent, to outlive
        // the next drain of the pool.
        auto* node = new ClippingNode();
        node->init();
        node->clip_ = clip;
        return autoreleased(node);
    }
    void visit(Renderer& renderer) override
    {
        // Has to live until the children are drawn; when it goes out of scope the clipping ends,
        // and siblings visited later are drawn in full.
        ScissorScope scissor(renderer, clip_);
        Node::visit(renderer);
    }

private:
    Rect clip_;
};

class NodeDrawTest : public engine_test::SceneTest {
protected:
    // The flag frame of a sheet written by writeFlagSheet, as a sprite at (160, 100); null when
    // the sheet or its image does not load.
    Sprite* showFlag(const std::string& plist, int declaredFormat);
};

// A 20x10 frame, red left half, blue right half, stored turned clockwise at (30, 10) of the
// sheet's image (there it covers 10x20 pixels, red on top). Written with the format 2 keys,
// whatever `declaredFormat` says.
void writeFlagSheet(const engine_test::TempDir& dir, const std::string& plist, int declaredFormat)
{
    // A failed assertion leaves only this helper, not the calling test; showFlag then returns null
    // if the sheet cannot be loaded.
    ASSERT_TRUE(writePng(dir.file("sheet.png"), 64, 64, [](int x, int y) {
        // Pixels outside the stored frame are green, a colour none of the flag tests expects, so a
        // wrong cut shows up in the probes.
        if (x < 30 || x >= 40 || y < 10 || y >= 30) return Color4B(0, 255, 0, 255);
        // A clockwise quarter turn takes the left edge to the top, so the red left half is stored
        // in rows 10 to 19.
        return y < 20 ? kRed : kBlue;
    }));
    // The rectangle gives the size before turning, {20,10}. Taken literally it would cut x 30 to
    // 49 from the image and bring green into the sprite.
    writeText(dir.file(plist), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>flag.png</key><dict>
   <key>frame</key><string>{{30,10},{20,10}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{20,10}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>)" + std::to_string(declaredFormat) + R"(</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
}

Sprite* NodeDrawTest::showFlag(const std::string& plist, int declaredFormat)
{
    writeFlagSheet(dir, plist, declaredFormat);
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile(plist)) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrameName("flag.png");
    // A sprite made from a frame name can exist without a texture, as the lost.plist case below
    // shows, so both are checked.
    if (!sprite || !sprite->getTexture()) return nullptr;
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setPosition(160, 100);
    scene->addChild(sprite);
    return sprite;
}

}  // namespace

TEST_F(NodeDrawTest, TintedSpriteShowsItsTintAtItsCentreAndNothingOutsideItsBox)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("white.png"), 40, 30, kWhite));
    Sprite* sprite = Sprite::create("white.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    sprite->setPosition(100, 100);  // box 80..120 x 85..115
    sprite->setColor(Color3B(255, 128, 0));
    scene->addChild(sprite);
    PixelProbe shot = frame();
    // near compares red, green and blue only; the alpha in the expected colours is not checked.
    EXPECT_TRUE(near(shot.at(100, 100), {255, 128, 0, 255})) << describe(shot.at(100, 100));
    // These points lie one or two pixels inside opposite corners, and the next four lie two pixels
    // outside each edge, which leaves room for rounding at the border.
    EXPECT_TRUE(near(shot.at(81, 86), {255, 128, 0, 255}));
    EXPECT_TRUE(near(shot.at(118, 113), {255, 128, 0, 255}));
    for (Vec2 outside : {Vec2(78, 100), Vec2(122, 100), Vec2(100, 83), Vec2(100, 117)})
        EXPECT_TRUE(near(shot.at(outside.x, outside.y), kBlack)) << outside.x << "," << outside.y;

    sprite->setOpacity(128);
    PixelProbe half = frame();
    // Half opacity over black scales each channel by 128 / 255: 255 becomes 128 and 128 becomes
    // about 64.
    EXPECT_TRUE(near(half.at(100, 100), {128, 64, 0, 255}, 8)) << describe(half.at(100, 100));
}

TEST_F(NodeDrawTest, RotatedAndFlippedFrameFromASheetLandsWhereItsTransformSays)
{
    Sprite* sprite = showFlag("sheet.plist", 2);
    ASSERT_NE(sprite, nullptr);
    {
        PixelProbe plain = frame();
        // Unturned, the 20 x 10 sprite covers x 150 to 170, so 154 and 166 fall into its left and
        // right halves.
        EXPECT_TRUE(near(plain.at(154, 100), kRed)) << describe(plain.at(154, 100));
        EXPECT_TRUE(near(plain.at(166, 100), kBlue)) << describe(plain.at(166, 100));
    }
    sprite->setFlipX(true);      // blue left, red right
    sprite->setRotation(90);     // clockwise: the left side goes up
    sprite->setScale(2);         // 20 wide, 40 tall on screen
    PixelProbe shot = frame();
    // After the turn and the doubling the box is 150..170 x 80..120. Blue fills the part above y =
    // 100 and red the part below; 122, 148 and 172 each lie two pixels outside.
    EXPECT_TRUE(near(shot.at(160, 110), kBlue)) << describe(shot.at(160, 110));
    EXPECT_TRUE(near(shot.at(160, 90), kRed)) << describe(shot.at(160, 90));
    EXPECT_TRUE(near(shot.at(160, 118), kBlue));
    EXPECT_TRUE(near(shot.at(160, 122), kBlack));
    EXPECT_TRUE(near(shot.at(148, 100), kBlack));
    EXPECT_TRUE(near(shot.at(172, 100), kBlack));
}

TEST_F(NodeDrawTest, AFrameWrittenWithKeysOfAnotherFormatThanItsSheetDeclaresDrawsAsWritten)
{
    // The sheet declares format 3, while its frame uses the keys of format 2. The keys actually
    // present have to decide how the frame is read.
    Sprite* sprite = showFlag("mixed.plist", 3);
    ASSERT_NE(sprite, nullptr);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(154, 100), kRed)) << describe(shot.at(154, 100));
    EXPECT_TRUE(near(shot.at(166, 100), kBlue)) << describe(shot.at(166, 100));
    // The box is only 95..105 high. If the turn were ignored, the frame would stand 10 wide and 20
    // tall, cover y 90 to 110 and colour this point.
    EXPECT_TRUE(near(shot.at(160, 107), kBlack)) << describe(shot.at(160, 107));
}

TEST_F(NodeDrawTest, ClippedChildIsCutAtTheClipRectangle)
{
    ClippingNode* clip = ClippingNode::create(Rect(50, 40, 100, 60));
    // Reaches beyond the clip rectangle (x 50 to 150, y 40 to 100) on all four sides, so the edges
    // seen in the frame are the clip's and not the layer's.
    LayerColor* fill = LayerColor::create(Color4B(255, 0, 0, 255), 300, 180);
    clip->addChild(fill);
    scene->addChild(clip);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 20, 20);
    after->setPosition(250, 150);  // drawn after the clipped subtree: not clipped
    scene->addChild(after);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(51, 41), kRed));
    EXPECT_TRUE(near(shot.at(148, 98), kRed));
    EXPECT_TRUE(near(shot.at(48, 60), kBlack));
    EXPECT_TRUE(near(shot.at(152, 60), kBlack));
    EXPECT_TRUE(near(shot.at(100, 38), kBlack));
    EXPECT_TRUE(near(shot.at(100, 102), kBlack));
    EXPECT_TRUE(near(shot.at(260, 160), kBlue));
}

TEST_F(NodeDrawTest, BarProgressTimerAtHalfCoversHalfItsBox)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("bar.png"), 100, 40, kWhite));
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimerType::Bar);
    // Midpoint x 0 pins the bar to its left edge, and the change rate (1, 0) lets only the width
    // follow the percentage. At 50 the bar fills x 110 to 160 at full height.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(160, 100);  // box 110..210 x 80..120
    scene->addChild(bar);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(111, 100), kWhite));
    EXPECT_TRUE(near(shot.at(158, 118), kWhite));
    EXPECT_TRUE(near(shot.at(162, 100), kBlack));
    EXPECT_TRUE(near(shot.at(208, 100), kBlack));
    EXPECT_TRUE(near(shot.at(130, 122), kBlack));

    bar->runAction(ProgressFromTo::create(1.f, 100, 0));
    // At 60 frames a second, 30 frames are half of the action. One frame is worth 100 / 60, about
    // 1.7 percent, which the tolerance of 2 covers.
    frames(31);  // half way down again
    EXPECT_NEAR(bar->getPercentage(), 50, 2);
    // A running action would overwrite the percentage set for the radial part.
    bar->stopAllActions();

    bar->setType(ProgressTimerType::Radial);
    bar->setMidpoint(Vec2(0.5f, 0.5f));
    bar->setPercentage(25);  // the top-right quarter
    PixelProbe radial = frame();
    // The three points lie in different quarters around the centre (160, 100). A sweep in the
    // other direction would light (130, 110) instead.
    EXPECT_TRUE(near(radial.at(190, 110), kWhite));
    EXPECT_TRUE(near(radial.at(130, 110), kBlack));
    EXPECT_TRUE(near(radial.at(190, 90), kBlack));
}

TEST_F(NodeDrawTest, RightAlignedAtlasNumberEndsAtItsBoxRightEdge)
{
    // Cells of 10x16 for "0" to "9"; each digit's cell is white in its upper half only.
    ASSERT_TRUE(writePng(dir.file("digits.png"), 100, 16, [](int, int y) { return y < 8 ? kWhite : Color4B(0, 0, 0, 0); }));
    // '0' is the character of the first cell, so "7" is taken from the eighth, x 70 to 79 of the
    // image.
    LabelAtlas* label = LabelAtlas::create("7", "digits.png", 10, 16, '0');
    ASSERT_NE(label->getTexture(), nullptr);
    // Anchor x 1 fixes the right edge at the position: one digit covers x 190 to 200 and four
    // digits cover 160 to 200, growing to the left.
    label->setAnchorPoint(Vec2(1, 0));
    label->setPosition(200, 50);  // the box's right edge
    scene->addChild(label);
    {
        PixelProbe shot = frame();
        // The cell stands on y = 50 and is 16 tall. Its white upper half is y 58 to 66, so 62 hits
        // the middle of it and 54 the empty half.
        EXPECT_TRUE(near(shot.at(199, 62), kWhite));
        EXPECT_TRUE(near(shot.at(191, 62), kWhite));
        EXPECT_TRUE(near(shot.at(188, 62), kBlack));
        EXPECT_TRUE(near(shot.at(201, 62), kBlack));
        EXPECT_TRUE(near(shot.at(195, 54), kBlack));  // the cell's lower half is empty
    }
    label->setString("1234");
    EXPECT_EQ(label->getContentSize(), Size(40, 16));
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(199, 62), kWhite));
    EXPECT_TRUE(near(shot.at(161, 62), kWhite));
    EXPECT_TRUE(near(shot.at(158, 62), kBlack));
    EXPECT_TRUE(near(shot.at(201, 62), kBlack));
}

TEST_F(NodeDrawTest, TtfLabelDrawsTextPixelsInsideItsBoxOnly)
{
    // Four words at size 24 do not fit into 120 x 40, so the text would spill over the box if it
    // were not cut there.
    LabelTTF* label = LabelTTF::create("Prismhold Prismhold Prismhold Prismhold", "Arial", 24, Size(120, 40),
                                       TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(120, 40));
    label->setPosition(160, 100);  // box 100..220 x 80..120
    label->setColor(Color3B(0, 255, 0));
    scene->addChild(label);
    PixelProbe shot = frame();
    int inside = 0, outside = 0, wrongColour = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color4B c = shot.at(static_cast<float>(x), static_cast<float>(y));
            // Black is background. Dim glyph edges are kept and counted, so even a faint pixel
            // outside the box fails the test.
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            bool inBox = x >= 100 && x < 220 && y >= 80 && y < 120;
            (inBox ? inside : outside)++;
            // White glyphs tinted pure green over black can only vary in green; more than 8 of red
            // or blue means a wrong tint or blend.
            if (c.r > 8 || c.b > 8) ++wrongColour;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrongColour, 0);

    // Setting the string it already has and changing only the colour must not rasterise the text
    // again; a new string must do so exactly once.
    unsigned int renders = label->getRenderCount();
    label->setString("Prismhold Prismhold Prismhold Prismhold");
    label->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(label->getRenderCount(), renders);
    label->setString("Go");
    EXPECT_EQ(label->getRenderCount(), renders + 1);
}

TEST_F(NodeDrawTest, FadeTransitionIsHalfDarkHalfwayIntoItsFirstHalf)
{
    // Both scenes are plain white, so any darkness in the captures comes from the transition.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    frames(1);
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Director::shared().replaceScene(TransitionFade::create(1.2f, next));
    frames(1);   // installs the transition
    frames(18);  // 0.3 s of 1.2: a quarter, half way to the full colour
    PixelProbe quarter = PixelProbe(renderer->captureFrame());
    // The first 0.6 s fade to black over 36 frames. After 18 of them half the white is left, about
    // 128. One frame shifts this by 255 / 36, about 7, which the tolerance of 12 allows for.
    EXPECT_TRUE(near(quarter.at(160, 100), {128, 128, 128, 255}, 12)) << describe(quarter.at(160, 100));
    frames(18);  // the midpoint: all dark
    PixelProbe middle = PixelProbe(renderer->captureFrame());
    EXPECT_TRUE(near(middle.at(160, 100), kBlack, 12)) << describe(middle.at(160, 100));
    frames(40);
    // 36 + 40 = 76 frames are past the 72 of the whole 1.2 s, so only the new scene should be
    // visible.
    PixelProbe done = PixelProbe(renderer->captureFrame());
    EXPECT_TRUE(near(done.at(160, 100), kWhite)) << describe(done.at(160, 100));
}

TEST_F(NodeDrawTest, NineSliceKeepsItsBorderAndStretchesItsCentre)
{
    // 30x30: a red border 10 pixels wide around a white centre.
    ASSERT_TRUE(writePng(dir.file("panel.png"), 30, 30, [](int x, int y) {
        return (x < 10 || x >= 20 || y < 10 || y >= 20) ? kRed : kWhite;
    }));
    // The rectangle is the part of the image that stretches. The border keeps its 10 pixels at 200
    // x 100, so white covers x 70 to 250 and y 60 to 140. Scaling the whole image would widen the
    // side borders to about 67 pixels and turn (72, 100) red.
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
    panel->setPreferredSize(Size(200, 100));
    panel->setPosition(160, 100);  // 60..260 x 50..150
    scene->addChild(panel);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(65, 100), kRed));
    EXPECT_TRUE(near(shot.at(72, 100), kWhite));
    EXPECT_TRUE(near(shot.at(248, 100), kWhite));
    EXPECT_TRUE(near(shot.at(255, 100), kRed));
    EXPECT_TRUE(near(shot.at(160, 145), kRed));
    EXPECT_TRUE(near(shot.at(160, 138), kWhite)) << describe(shot.at(160, 138));
    EXPECT_TRUE(near(shot.at(160, 152), kBlack));
}

TEST_F(NodeDrawTest, OrbitCameraTurnsAPageOverItsSpine)
{
    ASSERT_TRUE(writePng(dir.file("page.png"), 60, 40, [](int x, int) { return x < 30 ? kRed : kBlue; }));
    Sprite* page = Sprite::create("page.png");
    // Anchored at its left edge, the page starts at x 160 to 220, with red next to the spine and
    // blue on the outside.
    page->setAnchorPoint(Vec2(0, 0.5f));
    page->setPosition(160, 100);  // spine at x = 160
    scene->addChild(page);
    // Turns from 0 by 180 degrees in one second. Around frame 30 the page stands near 90 degrees
    // and shows almost no width; after 70 frames the turn is over.
    page->runAction(OrbitCamera::create(1.f, 1, 0, 0, 180, 0, 0));
    frames(30);
    PixelProbe half = frame();  // about edge-on
    EXPECT_TRUE(near(half.at(185, 100), kBlack));
    EXPECT_TRUE(near(half.at(135, 100), kBlack));
    frames(40);
    PixelProbe turned = frame();  // lies left of the spine, seen from behind: mirrored
    // The turned page covers x 100 to 160. Its blue outer half is now farthest left and red still
    // touches the spine; a page merely moved to the left would have the colours the other way
    // round.
    EXPECT_TRUE(near(turned.at(110, 100), kBlue)) << describe(turned.at(110, 100));
    EXPECT_TRUE(near(turned.at(150, 100), kRed)) << describe(turned.at(150, 100));
    EXPECT_TRUE(near(turned.at(170, 100), kBlack));
}

TEST_F(NodeDrawTest, AnimateShowsEachFrameForItsDelay)
{
    // Four cells of 10 pixels with red values 0, 60, 120 and 180, so a single probed pixel
    // identifies the frame shown.
    ASSERT_TRUE(writePng(dir.file("strip.png"), 40, 10, [](int x, int) {
        return Color4B(static_cast<std::uint8_t>(60 * (x / 10)), 0, 0, 255);
    }));
    Texture2D* strip = TextureCache::shared().addImage("strip.png");
    ASSERT_NE(strip, nullptr);
    std::vector<SpriteFrame*> frameList;
    for (int i = 0; i < 4; ++i) frameList.push_back(SpriteFrame::create(strip, Rect(i * 10.f, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frameList[0]);
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frameList, 0.1f)));
    std::vector<int> seen;
    // Four frames of 0.1 s take 24 frames at 60 a second; 26 reach past the end, with the last
    // image still showing.
    for (int i = 0; i < 26; ++i) {
        PixelProbe shot = frame();
        int red = shot.at(50, 50).r;
        // Records changes only. A skipped frame would be absent from the list, and a return to the
        // first image would add another 0.
        if (seen.empty() || seen.back() != red) seen.push_back(red);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 60, 120, 180}));
}

TEST_F(NodeDrawTest, MissingFilesLogTheirNameAndDrawNothing)
{
    ScopedLogCapture capture;
    Sprite* ghost = Sprite::create("nowhere.png");
    // A missing image still gives a sprite, only without a texture, so it can be positioned and
    // added to the scene like any other.
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getTexture(), nullptr);
    Sprite::create("nowhere.png");
    // Two sprites asked for the same missing file, and the name is logged once.
    EXPECT_EQ(capture.count("nowhere.png"), 1);

    writeText(dir.file("broken.png"), "not an image");
    EXPECT_EQ(TextureCache::shared().addImage("broken.png"), nullptr);
    EXPECT_TRUE(capture.contains("broken.png"));

    // The sheet itself is well formed and only its image is absent. Loading therefore succeeds,
    // and the frame keeps the 8 x 8 size checked below.
    writeText(dir.file("lost.plist"), R"(<plist><dict><key>frames</key><dict><key>a.png</key><dict>
        <key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer>
        <key>textureFileName</key><string>lost.png</string></dict></dict></plist>)");
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("lost.plist"));
    EXPECT_TRUE(capture.contains("lost.png"));
    Sprite* frameless = Sprite::createWithSpriteFrameName("a.png");
    EXPECT_EQ(frameless->getContentSize(), Size(8, 8));  // layouts keep their sizes

    ghost->setPosition(100, 100);
    scene->addChild(ghost);
    frameless->setPosition(50, 50);
    scene->addChild(frameless);
    // An unknown frame name goes through the same path: the result is added to the scene, and the
    // frame must still be drawn.
    Sprite* unknown = Sprite::createWithSpriteFrameName("no-such-frame.png");
    scene->addChild(unknown);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(100, 100), kBlack));
    EXPECT_TRUE(near(shot.at(50, 50), kBlack));
    EXPECT_TRUE(capture.contains("no-such-frame.png"));
}

TEST_F(NodeDrawTest, ParentsPassColourAndOpacityOnOnlyWhenTheyCascade)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("white.png"), 20, 20, kWhite));
    // The two parents differ only in the cascade switches, and each gets one white child.
    NodeRGBA* cascading = NodeRGBA::create();
    cascading->setCascadeOpacityEnabled(true);
    cascading->setCascadeColorEnabled(true);
    NodeRGBA* plain = NodeRGBA::create();
    Sprite* a = Sprite::create("white.png");
    a->setPosition(50, 50);
    Sprite* b = Sprite::create("white.png");
    b->setPosition(150, 50);
    cascading->addChild(a);
    plain->addChild(b);
    scene->addChild(cascading);
    scene->addChild(plain);
    // Colour and opacity are set after the children were added, so the change has to reach
    // children already in place.
    for (NodeRGBA* parent : {cascading, plain}) {
        parent->setOpacity(128);
        parent->setColor(Color3B(0, 255, 0));
    }
    PixelProbe shot = frame();
    // White tinted (0, 255, 0) at opacity 128 over black leaves green at 128. The other child,
    // whose parent does not cascade, stays fully white.
    EXPECT_TRUE(near(shot.at(50, 50), {0, 128, 0, 255}, 8)) << describe(shot.at(50, 50));
    EXPECT_TRUE(near(shot.at(150, 50), kWhite)) << describe(shot.at(150, 50));
}

TEST_F(NodeDrawTest, MenuItemShowsTheImageOfItsState)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("up.png"), 40, 20, kRed));
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("down.png"), 40, 20, kBlue));
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("off.png"), 40, 20, {90, 90, 90, 255}));
    int pressed = 0;
    MenuItemImage* item = MenuItemImage::create("up.png", "down.png", "off.png", [&](Ref*) { ++pressed; });
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    item->setPosition(100, 100);
    scene->addChild(item);
    EXPECT_TRUE(near(frame().at(100, 100), kRed));
    item->selected();
    EXPECT_TRUE(near(frame().at(100, 100), kBlue));
    item->unselected();
    item->activate();
    EXPECT_EQ(pressed, 1);
    item->setOpacity(128);
    EXPECT_TRUE(near(frame().at(100, 100), {128, 0, 0, 255}, 8));
    item->setEnabled(false);
    // The grey image shows at 90 * 128 / 255, about 45: the opacity set while the item was enabled
    // also applies to its disabled image.
    EXPECT_TRUE(near(frame().at(100, 100), {45, 45, 45, 255}, 8));
    item->activate();
    // Still 1: a disabled item does not run its callback when activated.
    EXPECT_EQ(pressed, 1);
}

TEST_F(NodeDrawTest, TtfLabelAlignsItsTextInItsBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Rect expected;  // where every text pixel must lie, box 60..260 x 70..130
    };
    // Each rectangle is the part of the box that belongs to one alignment: the lower right
    // quarter, the upper left quarter, and the middle 100 x 40. With y up, Bottom means the
    // smaller y values.
    const Case cases[] = {
        {TextHAlignment::Right, TextVAlignment::Bottom, Rect(160, 70, 100, 30)},
        {TextHAlignment::Left, TextVAlignment::Top, Rect(60, 100, 100, 30)},
        {TextHAlignment::Center, TextVAlignment::Center, Rect(110, 80, 100, 40)},
    };
    LabelTTF* label = LabelTTF::create("Go", "Arial", 20, Size(200, 60), TextHAlignment::Left, TextVAlignment::Top);
    label->setPosition(160, 100);
    scene->addChild(label);
    for (const Case& c : cases) {
        // The same label is realigned in each round, so a change of alignment alone has to show up
        // in the next frame.
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        PixelProbe shot = frame();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Red alone stands for brightness here; background and faint glyph edges below 60
                // are not counted.
                if (shot.at(static_cast<float>(x), static_cast<float>(y)).r < 60) continue;
                (c.expected.containsPoint(Vec2(static_cast<float>(x), static_cast<float>(y))) ? inside : outside)++;
            }
        }
        // Keeps a label that draws nothing from passing the check for pixels outside.
        EXPECT_GT(inside, 20) << static_cast<int>(c.h);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.h);
    }
}

TEST_F(NodeDrawTest, AnEndlessTextDrawsAsItsFirstScreenfulOnceAndStaysCheap)
{
    // A megabyte of "é" (two bytes each): drawn as the first 2048 bytes, never split inside a
    // character, in a box as on the level selection.
    std::string endless;
    // 512 * 1024 characters of two bytes make the 1048576 bytes named in the expected message.
    for (int i = 0; i < 512 * 1024; ++i) endless += "\xC3\xA9";
    ScopedLogCapture logs;
    LabelTTF* label = LabelTTF::create(endless, "Arial", 20, Size(300, 200), TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(logs.count("a text of 1048576 bytes is drawn as its first 2048"), 1) << logs.text().substr(0, 500);
    // 2048 bytes are exactly 1024 whole characters, so this cut splits none. The label is the
    // reference for the texture width, and a text of just this length must not log the message.
    LabelTTF* screenful = LabelTTF::create(endless.substr(0, 2048), "Arial", 20, Size(300, 200), TextHAlignment::Left,
                                           TextVAlignment::Top);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), screenful->getTexture()->getPixelsWide());
    label->setPosition(160, 100);
    scene->addChild(label);
    frame();
    frame();
    // Counts over both labels and both frames: drawing an unchanged label again must not repeat
    // the message.
    EXPECT_EQ(logs.count("is drawn as its first"), 1) << "drawn again without a change";
}
