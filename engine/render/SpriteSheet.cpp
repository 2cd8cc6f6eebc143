/*
 * Turns a parsed property list into a SheetDescription. parseSpriteSheet checks the document's
 * shape and format number, picks the texture name, then hands each dictionary entry to readFrame,
 * which asks frameKeys for the entry's key layout and fills one SheetFrame from it. An entry that
 * fails is counted and dropped without stopping the rest, so a bad frame costs only itself.
 * Nothing is kept between calls.
 */
#include "engine/render/SpriteSheet.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Exporters do not always write the keys their declared format names (format 3 files with the
// format 2 keys exist), so a frame is read by the keys it has.
enum class FrameKeys { Coordinates, FrameRect, TextureRect, Unknown };

FrameKeys frameKeys(const PlistValue& d)
{
    // The order decides for an entry carrying keys of several layouts: one with both textureRect
    // and width/height is read by textureRect. Only presence is tested here; readFrame finds out
    // whether the values parse.
    if (d.has("textureRect")) return FrameKeys::TextureRect;
    if (d.has("frame")) return FrameKeys::FrameRect;
    if (d.has("width") && d.has("height")) return FrameKeys::Coordinates;
    return FrameKeys::Unknown;
}

bool readFrame(const std::string& name, const PlistValue& d, SheetFrame& f)
{
    f.name = name;
    switch (frameKeys(d)) {
    case FrameKeys::Coordinates: {
        f.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
        f.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
        // Some exporters write negative original sizes; the size is what counts.
        f.sourceSize = Size(std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat()));
        return f.rect.size.width > 0 && f.rect.size.height > 0;
    }
    case FrameKeys::FrameRect: {
        if (!parsePlistRect(d["frame"].asString(), f.rect)) return false;
        if (d.has("offset") && !parsePlistPoint(d["offset"].asString(), f.offset)) return false;
        if (d.has("sourceSize") && !parsePlistSize(d["sourceSize"].asString(), f.sourceSize)) return false;
        f.rotated = d["rotated"].asBool();
        return true;
    }
    case FrameKeys::TextureRect: {
        if (!parsePlistRect(d["textureRect"].asString(), f.rect)) return false;
        Size spriteSize;
        // spriteSize replaces the rect's size and leaves its origin: 32 by 48 at (10, 20) with a
        // spriteSize of 30 by 48 becomes 30 by 48 at (10, 20). One that does not parse is ignored,
        // whereas a malformed spriteOffset or spriteSourceSize rejects the frame.
        if (d.has("spriteSize") && parsePlistSize(d["spriteSize"].asString(), spriteSize) && spriteSize.width > 0)
            f.rect.size = spriteSize;
        if (d.has("spriteOffset") && !parsePlistPoint(d["spriteOffset"].asString(), f.offset)) return false;
        if (d.has("spriteSourceSize") && !parsePlistSize(d["spriteSourceSize"].asString(), f.sourceSize))
            return false;
        f.rotated = d["textureRotated"].asBool();
        for (const PlistValue& alias : d["aliases"].array()) {
            std::string text = alias.asString();
            if (!text.empty()) f.aliases.push_back(text);
        }
        return true;
    }
    case FrameKeys::Unknown: break;
    }
    return false;
}

}  // namespace

bool parseSpriteSheet(const PlistValue& root, const std::string& sheetName, SheetDescription& out,
                      std::string* problem)
{
    auto report = [&](const std::string& line) {
        if (problem) *problem = line;
        else log("%s", line.c_str());
    };
    if (problem) problem->clear();
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        report("SpriteFrameCache: " + sheetName + " has no frames");
        return false;
    }
    const PlistValue& meta = root["metadata"];
    // From here on the caller's description is overwritten even if the call then fails, so read it
    // only after a true result.
    out = SheetDescription{};
    out.format = meta["format"].asInt(0);
    if (out.format < 0 || out.format > 3) {
        report("SpriteFrameCache: " + sheetName + " has unsupported format " + std::to_string(out.format));
        return false;
    }
    out.textureName = meta["textureFileName"].asString();
    if (out.textureName.empty()) out.textureName = meta["realTextureFileName"].asString();
    out.frames.reserve(frames.dict().size());
    // One line for all the frames that do not read: a broken export repeats its fault in each.
    std::size_t skipped = 0;
    // Set at the first skip only, so it is non-null whenever skipped is above 0, which the last
    // report relies on.
    const std::string* firstSkipped = nullptr;
    for (const auto& [name, value] : frames.dict()) {
        SheetFrame frame;
        if (!value.isDict() || !readFrame(name, value, frame)) {
            if (skipped++ == 0) firstSkipped = &name;
            continue;
        }
        // A source size that is not positive in either direction is replaced whole: 0 by 40 on a
        // 32 by 48 rect becomes 32 by 48.
        if (frame.sourceSize.width <= 0 || frame.sourceSize.height <= 0) frame.sourceSize = frame.rect.size;
        out.frames.push_back(std::move(frame));
    }
    if (out.frames.empty()) {
        report("SpriteFrameCache: " + sheetName + " has no frame that reads (" + std::to_string(skipped) +
               " malformed)");
        return false;
    }
    // Partial success: the problem is reported yet the result is true, so a non-empty problem
    // alone does not mean failure.
    if (skipped > 0) {
        report("SpriteFrameCache: " + sheetName + ": " + std::to_string(skipped) +
               " malformed frame(s) skipped, the first " + *firstSkipped);
    }
    return true;
}

}  // namespace engine
