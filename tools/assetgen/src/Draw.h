#pragma once

// The shared look: panels, buttons, captions and icon glyphs used across the painters.

#include <string>

#include "Canvas.h"
#include "Palette.h"
#include "Recipe.h"
#include "Text.h"

namespace assetgen {

Box fullBox(const Image& img);
Box insetBox(Box b, float d);
Box boxFrac(const Image& img, float x0, float y0, float x1, float y1);
V2 centre(Box b);
float boxW(Box b);
float boxH(Box b);

struct PanelStyle {
    Col top = pal::panelTop, bottom = pal::panelBottom;
    Col rim = pal::panelRim, rimDark = pal::panelRimDark;
    float radius = -1.f;   // -1: from the size
    float rimWidth = -1.f;
    bool innerLine = true;
    bool shadow = true;
    float alpha = 1.f;
    float grain = 0.f;
};
PanelStyle panelPreset(const std::string& name);
void drawPanel(Image& img, Box b, const PanelStyle& s);

struct ButtonStyle {
    Col face = pal::orange, faceDark = pal::orangeDark;
    Col text = pal::white;
    bool pressed = false;
    bool round = false;  // circle instead of a rounded bar
    float radius = -1.f;
};
ButtonStyle buttonPreset(const std::string& colour, bool pressed);
// Draws the button and returns the face box (where a label or icon goes).
Box drawButton(Image& img, Box b, const ButtonStyle& s);

TextStyle captionStyle(const std::string& preset, float size);
void drawCaption(Image& img, const std::string& text, Box b, const std::string& preset, float maxSize = 200.f);

// Icon glyphs by name, drawn to fill box b: play, pause, restart, back, next, prev, grid, speaker,
// note, plane, turret, lock, star, coin, diamond, lightning, plus, equal, check, cross, spark,
// trophy, heart, sun, moon, reset, skull, arrow_up, arrow_down, arrow_right, gamepad.
void drawIcon(Image& img, const std::string& name, Box b, Col c, bool outlined = true);

// A gold coin and a diamond, the game's two currencies.
void drawCoin(Image& img, V2 c, float r);
void drawDiamond(Image& img, V2 c, float r);
void drawGloss(Image& img, const SP& shape, Box b, float strength = 0.45f);

}  // namespace assetgen
