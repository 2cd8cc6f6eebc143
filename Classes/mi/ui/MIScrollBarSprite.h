#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

class MIScale9Sprite;

// A scroll bar: a nine-slice thumb whose length is the visible share of the content and whose
// place along the bar follows the scroll position. Hidden while the whole content is in view.
class MIScrollBarSprite : public MINode {
public:
    // Box form, always added to the parent.
    static MIScrollBarSprite* create(const std::string& image, const engine::Rect& rect, float viewLength,
                                     float contentLength, engine::Node* parent, bool horizontal);

    // Hides the bar when the view holds the whole content; otherwise makes a thumb of
    // view / content of the bar's length, at the bar's far end (right, or top).
    void refresh(float viewLength, float contentLength);
    // Moves the thumb to a scroll position from 0 (left, bottom) to 1 (right, top); the component
    // of the bar's axis counts, clamped to 0..1.
    void scroll(const engine::Vec2& offset);

    bool getHorizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal) { horizontal_ = horizontal; }
    MIScale9Sprite* getThumb() const { return thumb_; }
    // How far the thumb's centre can move, in points.
    float getTravel() const { return travel_; }

protected:
    MIScrollBarSprite() = default;

private:
    std::string imageName_;
    MIScale9Sprite* thumb_ = nullptr;  // child
    float travel_ = 0.f;
    bool horizontal_ = true;
};
