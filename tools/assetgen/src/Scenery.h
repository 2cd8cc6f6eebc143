#pragma once

// Landscape pieces shared by the backgrounds: skies, clouds, ridges, trees, the castle.

#include <cstdint>

#include "Canvas.h"

namespace assetgen {

void paintSky(Image& img, Col top, Col middle, Col bottom, float middleAt = 0.55f);
void paintStars(Image& img, int count, float maxY, std::uint32_t seed, float alpha = 1.f);
void paintCloud(Image& img, V2 c, float width, Col light, Col dark, std::uint32_t seed);
// A ridge whose top is base - height * noise; `period` > 0 makes it wrap at the image width.
void paintRidge(Image& img, float base, float height, Paint paint, std::uint32_t seed, float roughness, bool wrap = false);
// Rolling hills from sines that wrap at the image width.
void paintHills(Image& img, float base, float amplitude, int waves, float phase, Paint paint, Col rim, float rimWidth = 3.f);
enum class TreeKind { Round, Pine, Autumn };
void paintTree(Image& img, V2 base, float height, TreeKind kind, Col canopy, bool snow = false, std::uint32_t seed = 1);
void paintCastle(Image& img, V2 base, float height, Col body, Col roof, Col window, bool prism = true);
void paintSunDisc(Image& img, V2 c, float r, Col core, Col halo);
void paintMoon(Image& img, V2 c, float r);
void paintRainbow(Image& img, V2 c, float r, float width, float alpha);
void paintGrassTufts(Image& img, float y0, float y1, Col c, std::uint32_t seed, int count);
void paintFlowers(Image& img, float y0, float y1, std::uint32_t seed, int count);

}  // namespace assetgen
