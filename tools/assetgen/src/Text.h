#pragma once

// Text drawn with SDL_ttf from Debian's fonts. Rendering goes through one lock, since the
// font library is shared; a missing font leaves the text out (shapes are still drawn).

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

enum class FontFace { Regular, Bold, Narrow };

struct TextStyle {
    FontFace face = FontFace::Bold;
    float size = 24.f;  // pixels (font point size at 72 dpi)
    Paint fill = Col{1.f, 1.f, 1.f, 1.f};
    Col outline{0.f, 0.f, 0.f, 0.f};
    float outlineWidth = 0.f;
    Col shadow{0.f, 0.f, 0.f, 0.f};
    V2 shadowOffset{0.f, 2.f};
    float shadowBlur = 0.f;
};

// Font files tried in order for each face (set once at start-up).
void setFontCandidates(FontFace face, std::vector<std::string> paths);
bool fontsAvailable();
void shutdownText();

// Size of the text's ink box (all lines) at the style's size, outline included.
V2 measureText(const std::string& text, const TextStyle& style);
// Largest size, at most style.size, at which the text fits in maxW x maxH.
float fitTextSize(const std::string& text, TextStyle style, float maxW, float maxH);
// Draws with the text box's point (ax, ay) (fractions of its size) at `at`; lines centred.
void drawText(Image& img, const std::string& text, V2 at, float ax, float ay, const TextStyle& style);
// Fits and centres the text in the box.
void drawTextInBox(Image& img, const std::string& text, Box box, TextStyle style);
// The text as an alpha mask (white), for shapes cut from letters.
Image textMask(const std::string& text, const TextStyle& style);

}  // namespace assetgen
