#pragma once

#include <string>

#include "engine/base/Geometry.h"

struct SDL_Surface;

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

struct TextStyle {
    std::string fontFile;  // a TTF file path (FontMapper resolves names)
    int pixelSize = 16;
    // A box of zero width and height is the text's own size; otherwise lines wrap at the box's
    // width, the text is aligned in the box, and what does not fit is cut at its edges.
    int boxWidth = 0;
    int boxHeight = 0;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Renders UTF-8 text white on transparent with SDL2_ttf (nodes tint it through vertex colours).
// Returns an RGBA surface the caller frees, or null when the font cannot be opened (logged once
// per file). Empty text gives the box (or a 1x1 surface) fully transparent.
SDL_Surface* renderText(const std::string& text, const TextStyle& style);

// The size `text` takes without a box (the widest line x the line count times the line height);
// zero when the font cannot be opened.
Size measureText(const std::string& text, const std::string& fontFile, int pixelSize);

// Closes the fonts kept open (tests, shutdown).
void closeAllFonts();

}  // namespace engine
