#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine_render/SceneFixture.h"

namespace engine_test {

// Writes a PNG of `w` x `h`, each pixel from `paint(x, y)` (y down, as in the file).
template <typename Paint>
bool writePng(const std::string& path, int w, int h, Paint paint)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = paint(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The sheet: four frames in a 64x16 image, all white except the grey shadow.
//   body.png 16x16 at (0,0), head.png 8x8 at (16,0), shadow.png 16x8 at (32,0), mark.png 16x16 at (48,0).
inline const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>body.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,16}</string></dict>
  <key>head.png</key><dict><key>frame</key><string>{{16,0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
  <key>shadow.png</key><dict><key>frame</key><string>{{32,0},{16,8}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,8}</string></dict>
  <key>mark.png</key><dict><key>frame</key><string>{{48,0},{16,16}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,16}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>hero0.png</string></dict>
</dict></plist>)";

// Armature "hero": shadow (z 0) and body (z 1) at the root, head (z 2, pivot at its bottom)
// 20 points above the body, ghost (z 3) showing nothing (dI -1). Armature "stack": two marks on
// top of each other, "top" (z 2) listed before "bottom" (z 1).
inline const char* kArmatureJson = R"({
 "content_scale": 1.0,
 "armature_data": [
  { "name": "hero", "bone_data": [
    { "name": "shadow", "parent": "", "dI": 0, "x": 0, "y": -10, "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
      "display_data": [ { "name": "shadow.png", "displayType": 0, "skin_data": [ { "x": 0, "y": 0 } ] } ] },
    { "name": "body", "parent": "", "dI": 0, "x": 0, "y": 0, "z": 1,
      "display_data": [ { "name": "body.png", "displayType": 0, "skin_data": [ { "x": 0, "y": 0 } ] } ] },
    { "name": "head", "parent": "body", "dI": 0, "x": 0, "y": 20, "z": 2,
      "display_data": [ { "name": "head.png", "displayType": 0, "skin_data": [ { "x": 0, "y": 0 } ] } ] },
    { "name": "ghost", "parent": "", "dI": -1, "x": 40, "y": 0, "z": 3,
      "display_data": [ { "name": "mark.png", "displayType": 0, "skin_data": [ { "x": 0, "y": 0 } ] } ] } ] },
  { "name": "stack", "bone_data": [
    { "name": "top", "parent": "", "dI": 0, "z": 2, "display_data": [ { "name": "mark.png", "displayType": 0 } ] },
    { "name": "bottom", "parent": "", "dI": 0, "z": 1, "display_data": [ { "name": "mark.png", "displayType": 0 } ] } ] } ],
 "animation_data": [
  { "name": "hero", "mov_data": [
    { "name": "walk", "dr": 24, "lp": true, "to": 6, "drTW": 24, "twE": 0, "sc": 1, "mov_bone_data": [
      { "name": "body", "dl": 0, "frame_data": [
        { "fi": 0, "dI": 0, "x": 0, "y": 0, "z": 0, "cX": 1, "cY": 1, "twE": 0, "tweenFrame": true,
          "color": { "a": 255, "r": 255, "g": 255, "b": 255 }, "evt": null },
        { "fi": 12, "dI": 0, "x": 12, "y": 0, "z": 0, "twE": 0, "tweenFrame": true },
        { "fi": 24, "dI": 0, "x": 0, "y": 0, "z": 0, "twE": 0, "tweenFrame": true } ] },
      { "name": "head", "dl": 0, "frame_data": [
        { "fi": 0, "dI": 0 }, { "fi": 12, "dI": 0, "evt": "step" } ] } ] },
    { "name": "fast", "dr": 24, "lp": true, "to": 0, "sc": 2, "mov_bone_data": [] },
    { "name": "die", "dr": 10, "lp": false, "to": 0, "sc": 1, "mov_bone_data": [
      { "name": "body", "frame_data": [ { "fi": 0, "y": 0 }, { "fi": 10, "y": -10, "cX": 2 } ] } ] },
    { "name": "curves", "dr": 20, "lp": false, "to": 0, "mov_bone_data": [
      { "name": "body", "frame_data": [
        { "fi": 0, "x": 0, "twE": 4 }, { "fi": 10, "x": 10, "tweenFrame": false }, { "fi": 20, "x": 20 } ] },
      { "name": "head", "frame_data": [ { "fi": 0, "x": 0, "twE": -1 }, { "fi": 10, "x": 10 } ] } ] },
    { "name": "tint", "dr": 10, "lp": true, "to": 0, "mov_bone_data": [
      { "name": "body", "frame_data": [ { "fi": 0, "color": { "a": 255, "r": 255, "g": 0, "b": 0 } } ] },
      { "name": "head", "frame_data": [ { "fi": 0, "dI": -1 } ] } ] } ] },
  { "name": "stack", "mov_data": [
    { "name": "still", "dr": 10, "lp": true, "mov_bone_data": [] },
    { "name": "swap", "dr": 10, "lp": true, "mov_bone_data": [
      { "name": "top", "frame_data": [ { "fi": 0, "z": -5 } ] } ] } ] } ],
 "texture_data": [ { "name": "head", "width": 8, "height": 8, "pX": 0.5, "pY": 0.0 } ],
 "config_file_path": [ "hero0.plist" ], "config_png_path": [ "hero0.png" ]
})";

// A running headless scene with the test armatures loaded from files written by the test.
class ArmatureTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(writePng(dir.file("hero0.png"), 64, 16, [](int x, int) {
            if (x >= 32 && x < 48) return engine::Color4B(128, 128, 128, 255);
            return engine::Color4B(255, 255, 255, 255);
        }));
        writeText(dir.file("hero0.plist"), kSheetPlist);
        writeText(dir.file("hero.ExportJson"), kArmatureJson);
        ASSERT_TRUE(engine::ArmatureDataManager::shared().addArmatureFileInfo("hero0.png", "hero0.plist",
                                                                              "hero.ExportJson"));
        frames(1);  // the scene runs from here on, so armatures added now update every frame
    }
    void TearDown() override
    {
        engine::ArmatureDataManager::shared().removeAll();
        SceneTest::TearDown();
    }

    // A new armature in the running scene, at `position`.
    engine::Armature* addArmature(const std::string& name, engine::Vec2 position = {160, 100})
    {
        engine::Armature* armature = engine::Armature::create(name);
        if (armature) {
            armature->setPosition(position);
            scene->addChild(armature);
        }
        return armature;
    }
};

}  // namespace engine_test
