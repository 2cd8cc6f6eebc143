/*
 * Generates the image, armature and sound files that the shell's screens load, so the tests need
 * no real artwork. Two small helpers write a filled PNG or a block of bytes and report success,
 * and the public function calls them for each file and combines the results. The sprite sheet, the
 * armature and the square texture refer to each other by file name, so those names have to change
 * together.
 */
#include "platform/ShellContent.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include "support/WavFile.h"

namespace shelltest {

namespace {

// Fills a 32-bit surface with one colour and saves it; the result is kept in a local so that the
// surface is freed whether or not the save worked.
bool writePng(const std::string& path, int w, int h, engine::Color4B fill)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool writeText(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends and WAV bytes exactly as given on platforms that would translate
    // them.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // If the file could not be opened the stream is already in a failed state, the write does
    // nothing, and this gives false.
    return static_cast<bool>(out);
}

std::string wavFile()
{
    return testsupport::wavFile(2.0);
}

// The single frame covers the whole 64 x 64 texture, so its size must match the square written as
// monster0.png.
constexpr const char* kMonsterSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>body.png</key><dict>
    <key>frame</key><string>{{0,0},{64,64}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>sourceSize</key><string>{64,64}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>1</integer>
  <key>textureFileName</key><string>monster0.png</string>
</dict>
</dict></plist>
)";

// The shadow bone and one coloured body bone, both showing the white square.
constexpr const char* kMonsterArmature = R"({ "content_scale": 1.0,
  "armature_data": [ { "name": "monster", "bone_data": [
    { "name": "Layer1", "parent": "", "dI": 0, "x": 0, "y": 0, "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
      "display_data": [ { "name": "body.png", "displayType": 0,
        "skin_data": [ { "x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0 } ] } ] },
    { "name": "Layer81", "parent": "", "dI": 0, "x": 0, "y": 0, "z": 1, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
      "display_data": [ { "name": "body.png", "displayType": 0,
        "skin_data": [ { "x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0 } ] } ] } ] } ],
  "animation_data": [ { "name": "monster", "mov_data": [
    { "name": "walk", "dr": 24, "lp": true, "to": 0, "drTW": 24, "twE": 0, "sc": 1,
      "mov_bone_data": [
        { "name": "Layer1", "dl": 0, "frame_data": [
          { "fi": 0, "dI": 0, "x": 0, "y": 0, "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0, "twE": 0, "tweenFrame": true } ] },
        { "name": "Layer81", "dl": 0, "frame_data": [
          { "fi": 0, "dI": 0, "x": 0, "y": 0, "z": 1, "cX": 1, "cY": 1, "kX": 0, "kY": 0, "twE": 0, "tweenFrame": true } ] } ] } ] } ],
  "texture_data": [ { "name": "body", "width": 64, "height": 64, "pX": 0.5, "pY": 0.5 } ],
  "config_file_path": [ "monster0.plist" ], "config_png_path": [ "monster0.png" ] }
)";

}  // namespace

bool writeShellContent(const std::string& dir)
{
    bool ok = true;
    // "logo.jpg" holds PNG data: images are recognised by their content.
    ok = writePng(dir + "logo.jpg", 200, 100, kLogoColour) && ok;
    // The call stands left of "&& ok", so a file is still attempted after an earlier one failed,
    // while one failure keeps the final result false.
    ok = writePng(dir + "loading_bg.jpg", 960, 640, kLoadingBackground) && ok;
    ok = writePng(dir + "loading_title.png", 600, 100, kLoadingTitle) && ok;
    ok = writePng(dir + "loading_progress_bar.png", 400, 20, kBar) && ok;
    ok = writePng(dir + "loading_progress_bar_bg.png", 400, 20, kBarBackground) && ok;
    // White leaves a tint unchanged, so a coloured bone shows exactly its colour, which the
    // loading screen tests search for.
    ok = writePng(dir + "monster0.png", 64, 64, {255, 255, 255, 255}) && ok;
    ok = writeText(dir + "monster0.plist", kMonsterSheet) && ok;
    ok = writeText(dir + "monster.ExportJson", kMonsterArmature) && ok;
    ok = writePng(dir + "message_layer_bg.png", 450, 300, kLoadingTitle) && ok;
    ok = writePng(dir + "message_layer_frame.png", 405, 150, kBarBackground) && ok;
    for (const char* button : {"menu_sure_normal.png", "menu_sure_selected.png", "menu_cancle_normal.png",
                               "menu_cancle_selected.png"})
        ok = writePng(dir + button, 135, 45, kBar) && ok;
    ok = writePng(dir + "loading_status.png", 64, 64, kLogoColour) && ok;
    ok = writePng(dir + "game_guide.png", 800, 400, kLoadingTitle) && ok;
    // Writes res0.png to res2.png, enough for a test scene that asks for up to three images.
    for (int i = 0; i < 3; ++i) ok = writePng(dir + "res" + std::to_string(i) + ".png", 8, 8, kBar) && ok;
    ok = writeText(dir + "music.wav", wavFile()) && ok;
    return ok;
}

}  // namespace shelltest
