#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
}  // namespace engine

// Small helpers the battle's widgets share.
namespace battle {

// The framework's node creation for composite widgets: content size = the rectangle's size in
// the parent's points, anchor at the centre, position = the rectangle's centre. (x, y, w, h) are
// fractions of the parent's content size, (x, y) the centre.
void placeInBox(engine::Node* node, const engine::Rect& bounds, const engine::Node* parent);

// The rest of that creation for a widget just made with `new`: placed in its box at `zOrder`,
// set up by `init` (deleted, and null returned, when that fails), autoreleased and added to
// `parent`.
template <typename Widget, typename Init>
Widget* finishCreate(Widget* widget, const engine::Rect& bounds, engine::Node* parent, int zOrder, Init init)
{
    widget->setZOrder(zOrder);
    placeInBox(widget, bounds, parent);
    if (!init(*widget)) {
        delete widget;
        return nullptr;
    }
    engine::autoreleased(widget);
    if (parent) parent->addChild(widget, zOrder);
    return widget;
}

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
