// Sheets and particle files come from content packs: the parser and the sheet reader must take
// any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/render/SpriteSheet.h"
#include "fuzz/HostileShapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& document : {text, fuzzshapes::deeplyNested(data, size, "<dict><key>k</key>", "</dict>")}) {
        engine::PlistValue root;
        if (engine::parsePropertyList(document, root)) {
            engine::SheetDescription sheet;
            engine::parseSpriteSheet(root, "fuzz.plist", sheet);
        }
    }
    engine::Rect r;
    engine::parsePlistRect(text, r);
    return 0;
}
