#pragma once

#include <string>

namespace engine {

// The TTF file for a font name: "<name>.ttf" (or the name itself when it names a file) through
// the search paths, then the system's metric-compatible face (Liberation), then DejaVu Sans.
// Empty when none of them exists. Results are remembered per name.
std::string fontFileForName(const std::string& fontName);

// Forgets remembered results (search paths changed; tests).
void purgeFontFileCache();

}  // namespace engine
