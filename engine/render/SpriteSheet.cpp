/*
 * Turns a parsed property list into a SheetDescription, hiding the differences between sheet
 * formats 0 to 3. parseSpriteSheet checks the overall structure and picks the format; readFrame
 * then reads each entry by that format's keys. A bad entry costs only itself, while a missing
 * frame dictionary or an unsupported format fails the whole sheet.
 */
#include "engine/render/SpriteSheet.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool readFrame(int format, const std::string& name, const PlistValue& d, SheetFrame& f)
{
    f.name = name;
    switch (format) {
    case 0: {
        f.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
        f.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
        // Some exporters write negative original sizes; the size is what counts.
        f.sourceSize = Size(std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat()));
        // This format stores separate numbers with no text to fail parsing, so a positive size is
        // the test for a usable frame.
        return f.rect.size.width > 0 && f.rect.size.height > 0;
    }
    case 1:
    case 2: {
        if (!parsePlistRect(d["frame"].asString(), f.rect)) return false;
        if (d.has("offset") && !parsePlistPoint(d["offset"].asString(), f.offset)) return false;
        if (d.has("sourceSize") && !parsePlistSize(d["sourceSize"].asString(), f.sourceSize)) return false;
        // Only format 2 reads the flag; format 1 frames keep the default.
        if (format == 2) f.rotated = d["rotated"].asBool();
        return true;
    }
    case 3: {
        if (!parsePlistRect(d["textureRect"].asString(), f.rect)) return false;
        Size spriteSize;
        // spriteSize replaces only the rectangle's size and keeps its origin. Unlike the offset
        // and source size below, a malformed value is ignored and does not reject the frame.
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
    default: return false;
    }
}

}  // namespace

bool parseSpriteSheet(const PlistValue& root, const std::string& sheetName, SheetDescription& out)
{
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        log("SpriteFrameCache: %s has no frames", sheetName.c_str());
        return false;
    }
    const PlistValue& meta = root["metadata"];
    // Starts from an empty description so nothing from an earlier use of `out` remains. Without a
    // frame dictionary `out` is left untouched.
    out = SheetDescription{};
    // A missing format counts as 0.
    out.format = meta["format"].asInt(0);
    if (out.format < 0 || out.format > 3) {
        log("SpriteFrameCache: %s has unsupported format %d", sheetName.c_str(), out.format);
        return false;
    }
    out.textureName = meta["textureFileName"].asString();
    if (out.textureName.empty()) out.textureName = meta["realTextureFileName"].asString();
    out.frames.reserve(frames.dict().size());
    for (const auto& [name, value] : frames.dict()) {
        SheetFrame frame;
        if (!value.isDict() || !readFrame(out.format, name, value, frame)) {
            log("SpriteFrameCache: %s: frame %s is malformed, skipped", sheetName.c_str(), name.c_str());
            continue;
        }
        // An absent source size means untrimmed, so users of the description find a usable size
        // here.
        if (frame.sourceSize.width <= 0 || frame.sourceSize.height <= 0) frame.sourceSize = frame.rect.size;
        out.frames.push_back(std::move(frame));
    }
    // Succeeds even if every entry was skipped; the description then has no frames.
    return true;
}

}  // namespace engine
