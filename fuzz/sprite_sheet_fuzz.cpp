// Sheets come from content packs: the sheet reader, and sprites drawn from every frame it
// accepts (rotated, trimmed, offset, lying partly outside their image, keys of another format
// than the sheet declares), must take any value tree without crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlistFromBytes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine_anim/NullRenderer.h"

namespace {

// Keys of several sheet formats share one list, so a single frame can mix them whatever format the
// metadata declares.
const std::vector<const char*> kFrameKeys = {
    "x",     "y",          "width",   "height",          "offsetX",     "offsetY",          "originalWidth",
    "originalHeight",      "frame",   "offset",          "sourceSize",  "rotated",          "sourceColorRect",
    "textureRect",         "spriteOffset",               "spriteSourceSize",                "spriteSize",
    "textureRotated",      "aliases"};
const std::vector<const char*> kMetadataKeys = {"format", "textureFileName", "realTextureFileName", "size"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    fuzzsupport::PlistFromBytes bytes(data, size);
    engine::PlistValue root = engine::PlistValue::makeDict();
    engine::PlistValue meta = bytes.dict(kMetadataKeys, 0, 3);
    // Replaces any format drawn with the metadata. The remainder 0 to 5 becomes -1 to 4, so a byte
    // of 11 gives 5 and then 4.
    meta.dict()["format"] = engine::PlistValue::makeInteger(static_cast<int>(bytes.byte() % 6) - 1);
    root.dict()["metadata"] = meta;
    engine::PlistValue frames = engine::PlistValue::makeDict();
    // At most five frames are drawn, fewer when the input runs out. A repeated name overwrites the
    // earlier entry.
    for (std::size_t n = bytes.byte() % 6; n > 0 && !bytes.exhausted(); --n) {
        std::string name = bytes.text(6);
        // Bytes divisible by 8 take the value() branch, so the reader also meets entries that were
        // not built as a frame dictionary.
        frames.dict()[name] = bytes.byte() % 8 ? bytes.dict(kFrameKeys, 1, 10) : bytes.value(kFrameKeys, 1);
    }
    root.dict()["frames"] = frames;

    engine::SheetDescription sheet;
    if (!engine::parseSpriteSheet(root, "fuzz.plist", sheet)) return 0;
    engine_test::NullRenderer renderer;
    // Declared after the renderer and so destroyed before it.
    engine::AutoreleasePool pool;
    // One opaque white 32 by 32 image, 4096 bytes, built once. Accepted frames are not clamped to
    // it, so their rectangles may reach past its edges.
    static const std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 32, 32);
    for (const engine::SheetFrame& f : sheet.frames) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        // No sprite may come back for a frame; the remaining frames are still drawn.
        if (!sprite) continue;
        sprite->setPosition(16, 16);
        sprite->visit(renderer);
        sprite->boundingBox();
    }
    return 0;
}
