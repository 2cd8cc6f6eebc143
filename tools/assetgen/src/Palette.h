#pragma once

// One palette for the whole pack, so every screen reads as the same game.

#include <string>

#include "Canvas.h"

namespace assetgen {

namespace pal {
// Ink and UI.
inline const Col ink = hex(0x2a1f3d);          // outlines
inline const Col inkSoft = hex(0x4a3d63);
inline const Col panelTop = hex(0x4b4fa8);     // night-blue panels
inline const Col panelBottom = hex(0x2c2f70);
inline const Col panelRim = hex(0xf4c65a);     // gold rim
inline const Col panelRimDark = hex(0xb8862b);
inline const Col paper = hex(0xfdf3d8);
inline const Col paperDark = hex(0xe8d3a5);
inline const Col cream = hex(0xfff4d6);
inline const Col gold = hex(0xffc83d);
inline const Col goldDark = hex(0xd68910);
inline const Col orange = hex(0xff9a2e);
inline const Col orangeDark = hex(0xe0581c);
inline const Col teal = hex(0x2fc7b5);
inline const Col tealDark = hex(0x16897d);
inline const Col berry = hex(0xf0506e);
inline const Col berryDark = hex(0xb3243f);
inline const Col violet = hex(0x8e6cf0);
inline const Col violetDark = hex(0x5a3cc0);
inline const Col grey = hex(0xa7a9b8);
inline const Col greyDark = hex(0x6d6f80);
inline const Col white = hex(0xffffff);
inline const Col black = hex(0x000000);
// The colour keys: the pure primaries the player mixes.
inline const Col keyRed = hex(0xff3b3b);
inline const Col keyGreen = hex(0x3bd65a);
inline const Col keyBlue = hex(0x3b7bff);
inline const Col light = hex(0xfff3a6);
inline const Col dark = hex(0x3a2c78);
// Nature.
inline const Col sky = hex(0x8fd3ff);
inline const Col skyLow = hex(0xdff4ff);
inline const Col grass = hex(0x79c44a);
inline const Col grassDark = hex(0x4c9a35);
inline const Col leaf = hex(0x3f8f3a);
inline const Col earth = hex(0xb98a5a);
inline const Col earthDark = hex(0x8a6040);
inline const Col stone = hex(0x9aa0b5);
inline const Col stoneDark = hex(0x676c85);
inline const Col snow = hex(0xf4f9ff);
inline const Col snowShade = hex(0xc9dcf2);
}  // namespace pal

bool paletteColour(const std::string& name, Col& out);

}  // namespace assetgen
