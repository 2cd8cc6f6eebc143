#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/PropertyList.h"

namespace engine {

// One frame of a sheet, in the texture's pixels.
struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

struct SheetDescription {
    int format = 0;
    // From the metadata; empty when the sheet names none.
    std::string textureName;
    std::vector<SheetFrame> frames;
};

// Reads a sheet's property list (formats 0 to 3, each frame by the keys it has). Frames whose
// geometry does not read are skipped; false when the document is no sheet or no frame reads.
// What went wrong is one line naming `sheetName`: logged, or put in `problem` when given (the
// caller then decides how often to say it; empty when nothing did).
bool parseSpriteSheet(const PlistValue& root, const std::string& sheetName, SheetDescription& out,
                      std::string* problem = nullptr);

}  // namespace engine
