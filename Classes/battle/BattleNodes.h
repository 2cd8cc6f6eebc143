#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

// Small helpers the battle's widgets share.
namespace battle {

// The framework's node creation for composite widgets: content size = the rectangle's size in
// the parent's points, anchor at the centre, position = the rectangle's centre. (x, y, w, h) are
// fractions of the parent's content size, (x, y) the centre.
void placeInBox(engine::Node* node, const engine::Rect& bounds, const engine::Node* parent);

// The name of frame `index` of a frame-name pattern such as "laser_%d.png". Only the first
// integer conversion is expanded (the pattern may come from a data file); "%%" gives "%".
std::string frameNameAt(const std::string& pattern, int index);

// The frames 0 .. count - 1 of the pattern, `delay` seconds each, once or for ever; null when
// no frame of the pattern is loaded.
engine::Action* framesOnce(const std::string& pattern, int count, float delay);
engine::Action* framesForever(const std::string& pattern, int count, float delay);

// A sound effect through the service object (which applies the player's mute setting); nothing
// without one.
void playEffect(const std::string& file);

}  // namespace battle
