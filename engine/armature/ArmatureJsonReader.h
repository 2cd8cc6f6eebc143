#pragma once

#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Reads a skeletal-animation document (`*.ExportJson`). Forgiving like every content loader:
// unknown keys are ignored, a missing or mistyped value takes its default, an entry without a
// name is skipped. False, with one log line naming `sourceName`, only when the text is not a JSON
// object at all.
bool parseArmatureJson(const std::string& text, const std::string& sourceName, ArmatureFileData& out);

}  // namespace engine
