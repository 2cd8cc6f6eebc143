#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class MIMainLayer;
class MIMenuItemImage;
class MISprite;

// Layout pieces the two hangar screens and their widgets share.
namespace HangarNodes {

// The hangar's own sounds.
constexpr const char* kClickSound = "menu_click_sound.mp3";
constexpr const char* kBuyOrLevelUpSound = "plane_buy_level_up_sound.wav";
constexpr const char* kNotEnoughSound = "gold_not_enough_sound.mp3";
constexpr const char* kRefitSound = "barbette_refit_sound.wav";

// Plays an effect through the service object (silent when the player muted sound).
void playSound(const char* file);

// `image` covering `parent`: full width with its aspect height, or full height with its aspect
// width when the aspect height would leave a gap.
MISprite* addCoveringBackground(const std::string& image, engine::Node* parent, int z);

// Sizes a composite widget to `bounds` (fractions of `parent`, centred on (x, y)), anchors it at
// its centre and adds it to `parent` at `z`.
void placeWidget(engine::Node* widget, const engine::Rect& bounds, engine::Node* parent, int z);

// Gives `item` other normal and pressed images, keeping its size and place.
void setItemImages(MIMenuItemImage* item, const std::string& normal, const std::string& selected);

// A message box with one button on `owner` (the current main layer when null), for notices.
void showNotice(const std::string& text, MIMainLayer* owner);
// A confirmation (two buttons) on `owner` whose answer comes back under `tag`.
void showQuestion(const std::string& text, MIMainLayer* owner, int tag);

// Removes `node` (when there is one) from its parent with cleanup and clears the pointer.
template <typename T>
void removeAndForget(T*& node);

}  // namespace HangarNodes

template <typename T>
void HangarNodes::removeAndForget(T*& node)
{
    if (!node) return;
    node->removeFromParentAndCleanup(true);
    node = nullptr;
}
