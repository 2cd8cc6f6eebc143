/*
 * Tests how textures, sprite sheets and fonts are found, cached, refused and released, using small
 * files written into the fixture's directory. TextureCache hands out one texture per file name,
 * and SpriteFrameCache builds named frames on those textures from a plist. Asynchronous results
 * arrive only when a test advances a frame, which makes their timing predictable. Log captures
 * check that failures are reported, and for repeated requests that they are reported once.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/render/ImageDecode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontMapper.h"
#include "engine/text/TextRasterizer.h"

using namespace engine;

namespace {

class CachesTest : public engine_test::SceneTest {};

// The temporary stream closes at the end of the statement, so the file is complete on return. It
// also serves for binary contents below, as streaming a std::string writes its full size, zero
// bytes included.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

const char* kSheet = R"(<plist><dict>
 <key>frames</key><dict>
  <key>walk_0.png</key><dict>
   <key>textureRect</key><string>{{0,0},{8,12}}</string><key>spriteOffset</key><string>{1,-1}</string>
   <key>spriteSourceSize</key><string>{10,14}</string><key>textureRotated</key><false/>
   <key>aliases</key><array><string>idle.png</string></array></dict>
  <key>walk_1.png</key><dict>
   <key>textureRect</key><string>{{8,0},{8,12}}</string><key>spriteSourceSize</key><string>{8,12}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

}  // namespace

TEST_F(CachesTest, PngAndJpegLoadOnceWithTheirSizesAndCanBeRemoved)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("a.png"), 12, 7, {1, 2, 3, 255}));
    SDL_Surface* jpeg = SDL_CreateRGBSurfaceWithFormat(0, 16, 9, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(jpeg, nullptr);
    SDL_FillRect(jpeg, nullptr, SDL_MapRGB(jpeg->format, 200, 40, 40));
    ASSERT_EQ(IMG_SaveJPG(jpeg, dir.file("b.jpg").c_str(), 95), 0);
    SDL_FreeSurface(jpeg);

    TextureCache& cache = TextureCache::shared();
    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(12, 7));
    // The same pointer, not merely an equal texture, shows that the second request was served from
    // the cache.
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(cache.textureForKey("a.png"), a);
    Texture2D* b = cache.addImage("b.jpg");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), Size(16, 9));

    RefPtr<Texture2D> held(a);
    // References still waiting in the pool would make `b` look used; draining them first leaves it
    // without a holder besides the cache.
    AutoreleasePool::current().drain();
    cache.removeUnusedTextures();  // `a` is held here, `b` is not
    EXPECT_EQ(cache.textureForKey("a.png"), a);
    EXPECT_EQ(cache.textureForKey("b.jpg"), nullptr);
    cache.removeTextureForKey("a.png");
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 12);  // still alive for its holder
}

TEST_F(CachesTest, AsynchronousLoadsCallBackOnTheGameThreadAtTheNextFrame)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("async.png"), 5, 6, {9, 9, 9, 255}));
    const std::thread::id game = std::this_thread::get_id();
    std::vector<Texture2D*> results;
    // Can only go from true to false, so a single callback on another thread is enough to fail the
    // check.
    bool onGameThread = true;
    auto callback = [&](Texture2D* texture) {
        onGameThread = onGameThread && std::this_thread::get_id() == game;
        results.push_back(texture);
    };
    TextureCache& cache = TextureCache::shared();
    cache.addImageAsync("async.png", callback);
    cache.addImageAsync("async.png", callback);  // the same file: one decode, two callbacks
    cache.addImageAsync("missing.png", callback);
    EXPECT_TRUE(results.empty());
    // Lets decoding finish, so that the one frame below delivers all the results; otherwise their
    // number would depend on thread timing.
    cache.waitForAsyncDecodes();
    EXPECT_TRUE(results.empty());  // nothing arrives outside a frame
    frames(1);
    // Three requests give three callbacks: the missing file also calls back, with a null texture.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(onGameThread);
    Texture2D* loaded = cache.textureForKey("async.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getContentSize(), Size(5, 6));
    EXPECT_EQ(std::count(results.begin(), results.end(), loaded), 2);
    EXPECT_EQ(std::count(results.begin(), results.end(), nullptr), 1);

    results.clear();
    cache.addImageAsync("async.png", callback);  // already loaded: still delivered on a frame
    EXPECT_TRUE(results.empty());
    frames(1);
    EXPECT_EQ(results, std::vector<Texture2D*>{loaded});
}

TEST_F(CachesTest, SheetsAddAndRemoveTheirFramesAndAliases)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("walker.png"), 16, 12, {255, 255, 255, 255}));
    writeText(dir.file("walker.plist"), kSheet);
    // This local hides the fixture's frames() function for the rest of the test.
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("walker.plist"));  // image: the sheet's name + .png
    EXPECT_TRUE(frames.addSpriteFramesWithFile("walker.plist"));  // once only
    SpriteFrame* first = frames.spriteFrameByName("walk_0.png");
    ASSERT_NE(first, nullptr);
    // An alias leads to the same SpriteFrame object, not to a copy.
    EXPECT_EQ(frames.spriteFrameByName("idle.png"), first);
    EXPECT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getOriginalSize(), Size(10, 14));
    EXPECT_EQ(first->getOffset(), Vec2(1, -1));

    Sprite* sprite = Sprite::createWithSpriteFrameName("idle.png");
    // The sprite takes the untrimmed 10 x 14, not the 8 x 12 rectangle cut from the image.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 14));
    EXPECT_TRUE(sprite->isFrameDisplayed(first));

    frames.removeSpriteFramesFromFile("walker.plist");
    EXPECT_EQ(frames.spriteFrameByName("walk_0.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("idle.png"), nullptr);
    EXPECT_FALSE(frames.isSheetLoaded("walker.plist"));
    EXPECT_TRUE(sprite->isFrameDisplayed(first));  // a sprite keeps the frame it shows

    ScopedLogCapture capture;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("absent.plist"));
    EXPECT_EQ(capture.count("absent.plist"), 1);
    writeText(dir.file("garbage.plist"), "<<<");
    EXPECT_FALSE(frames.addSpriteFramesWithFile("garbage.plist"));
    EXPECT_TRUE(capture.contains("garbage.plist"));
}

// Neither frame yields a rectangle: the size of a.png has one number where two are needed, and
// b.png has a word in place of numbers. With no usable frame the sheet does not count as loaded,
// and asking again must fail without a second message.
TEST_F(CachesTest, ASheetWithoutAFrameThatReadsIsNotLoadedAndSaysSoOnce)
{
    writeText(dir.file("hollow.plist"), R"(<plist><dict><key>frames</key><dict>
  <key>a.png</key><dict><key>textureRect</key><string>{{0,0},{8}}</string></dict>
  <key>b.png</key><dict><key>frame</key><string>nowhere</string></dict>
 </dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)");
    ScopedLogCapture capture;
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    EXPECT_FALSE(frames.addSpriteFramesWithFile("hollow.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("hollow.plist"));  // scenes ask again and again
    EXPECT_FALSE(frames.isSheetLoaded("hollow.plist"));
    EXPECT_EQ(capture.count("hollow.plist"), 1);
}

TEST_F(CachesTest, FontNamesMapToFilesAndAMissingFontIsLoggedOnce)
{
    std::string arial = fontFileForName("Arial");
    // Only the file name is compared, since the directory depends on the system.
    EXPECT_NE(arial.find("LiberationSans-Regular.ttf"), std::string::npos) << arial;
    EXPECT_NE(fontFileForName("Times New Roman").find("LiberationSerif"), std::string::npos);

    ScopedLogCapture capture;
    TextStyle style;
    style.fontFile = dir.file("no-such-font.ttf");
    EXPECT_EQ(renderText("hello", style), nullptr);
    // A different text with the same font must stay silent: the message belongs to the font file,
    // not to the text.
    EXPECT_EQ(renderText("again", style), nullptr);
    EXPECT_EQ(capture.count("no-such-font.ttf"), 1);

    // A font the content carries wins over the system's.
    std::ifstream source(arial, std::ios::binary);
    // Copies the system font found above, so that Brand.ttf is a real font file.
    std::ofstream(dir.file("Brand.ttf"), std::ios::binary) << source.rdbuf();
    // Clears remembered lookups, so the file added since the earlier calls is taken into account.
    purgeFontFileCache();
    EXPECT_EQ(fontFileForName("Brand"), dir.file("Brand.ttf"));
}

TEST_F(CachesTest, FileNamesThatLeadOutOfTheContentAreNeverOpened)
{
    // The pack lives in pack/; a valid image lies just outside it, where no content may reach.
    std::filesystem::create_directories(dir.file("pack/sheets"));
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("outside.png"), 16, 12, {255, 255, 255, 255}));
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("pack/inside.png"), 16, 12, {255, 255, 255, 255}));
    // Leaves pack/ as the only search path, with outside.png one level above it. That file exists
    // and is valid, so only the path rule can keep it from loading.
    FileUtils::shared().setSearchPaths({dir.file("pack")});
    // Inserts a textureFileName entry in front of the format key. Its @ is a placeholder that
    // sheetNaming replaces; kSheet contains no other @.
    const std::string withTexture = std::string(kSheet).replace(std::string(kSheet).find("<key>format</key>"), 0,
                                                               "<key>textureFileName</key><string>@</string>");
    auto sheetNaming = [&](const std::string& texture) {
        std::string text = withTexture;
        return text.replace(text.find('@'), 1, texture);
    };
    struct Case {
        std::string texture;
        bool opened;
    };
    // Names are resolved from the sheet's folder, pack/sheets. The first climbs two levels and
    // leaves pack/, the second is a full path to the same file, and the third climbs one level to
    // pack/inside.png.
    const Case cases[] = {
        {"../../outside.png", false},
        {dir.file("outside.png"), false},
        {"../inside.png", true},  // beside the sheets' folder, still inside the pack
    };
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        // The pointer difference is the case's index, 0 to 2. A new sheet name in each round keeps
        // a request from being answered by an earlier load.
        const std::string sheet = "sheets/walker" + std::to_string(&c - cases) + ".plist";
        writeText(dir.file("pack/" + sheet), sheetNaming(c.texture));
        ScopedLogCapture capture;
        // A refused texture does not fail the sheet: its frames exist without a texture.
        ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet));
        SpriteFrame* frame = frames.spriteFrameByName("walk_0.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture() != nullptr, c.opened);
        EXPECT_EQ(capture.contains("outside the content folders"), !c.opened) << capture.text();
        // Each sheet defines the same frame names, so frames and textures are cleared before the
        // next round.
        frames.removeSpriteFramesFromFile(sheet);
        TextureCache::shared().removeAllTextures();
    }
    // A bare name climbing out of the search paths is refused too, and said so.
    ScopedLogCapture capture;
    EXPECT_EQ(TextureCache::shared().addImage("../outside.png"), nullptr);
    EXPECT_TRUE(capture.contains("refused the file name ../outside.png")) << capture.text();
    // Counting folder levels, a/../../b goes 1, 0, -1 and leaves the root, while a/./../b goes 1,
    // 1, 0 and stays inside.
    EXPECT_FALSE(isContentFileName("a/../../b"));
    EXPECT_TRUE(isContentFileName("a/./../b"));
}

namespace {

// Reads raw bytes: stream buffer iterators skip no whitespace, and binary mode translates no line
// ends.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites `width` existing bytes from `at`, most significant first. 20000 is 0x4E20, so width 2
// writes 4E 20 and width 4 writes 00 00 4E 20.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

}  // namespace

TEST_F(CachesTest, ImagesDeclaringMoreThanTheSideLimitAreRefusedBeforeDecoding)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 10, 255));
    ASSERT_EQ(IMG_SavePNG(surface, dir.file("small.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(surface, dir.file("small.jpg").c_str(), 90), 0);
    SDL_FreeSurface(surface);

    const std::string png = fileBytes(dir.file("small.png"));
    const std::string jpeg = fileBytes(dir.file("small.jpg"));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(declaredImageSize(png.data(), png.size(), width, height));
    // Checks both sides in one number: 8 * 100 + 6 = 806, where swapped sides would give 608.
    EXPECT_EQ(width * 100 + height, 806);
    ASSERT_TRUE(declaredImageSize(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(width * 100 + height, 806);

    // The same files declaring 20000 x 20000 (a few bytes on disk; 1.6 GB once decoded).
    std::string pngBomb = png;
    // A PNG's 8-byte signature and the length and type of its IHDR chunk fill bytes 0 to 15, so
    // the width starts at 16 and the height at 20. The chunk's checksum is left unchanged, which
    // could also make a decoder reject the file; the log check below tells the two reasons apart.
    putBigEndian(pngBomb, 16, 20000, 4);
    putBigEndian(pngBomb, 20, 20000, 4);
    std::string jpegBomb = jpeg;
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // precision, which puts the height at offset 5 and the width at 7.
    std::size_t frame = jpegBomb.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    putBigEndian(jpegBomb, frame + 5, 20000, 2);
    putBigEndian(jpegBomb, frame + 7, 20000, 2);
    writeText(dir.file("bomb.png"), pngBomb);
    writeText(dir.file("bomb.jpg"), jpegBomb);
    for (const char* name : {"bomb.png", "bomb.jpg"}) {
        ScopedLogCapture capture;
        EXPECT_EQ(TextureCache::shared().addImage(name), nullptr) << name;
        EXPECT_TRUE(capture.contains("declares 20000 x 20000 pixels, more than 4096 on a side")) << capture.text();
    }
    // The unpatched originals still load, so the refusal above comes from the declared size and
    // not from the format.
    EXPECT_NE(TextureCache::shared().addImage("small.png"), nullptr);
    EXPECT_NE(TextureCache::shared().addImage("small.jpg"), nullptr);
}
