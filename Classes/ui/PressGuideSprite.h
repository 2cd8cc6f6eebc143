#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}

class Color;
class GuideCellSprite;

// The practice palette's recipe strip for a colour: for each channel that is on, its intensity
// key and colour key joined by plus signs, then an equals sign and a swatch of the colour.
class PressGuideSprite : public MINode {
public:
    static constexpr const char* kBackground = "toturial_level_bg.png";
    static constexpr const char* kSwatch = "color_cell_normal.png";

    static PressGuideSprite* create(Color* color, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    // The colour record shown.
    Color* getColorObj() const { return color_.get(); }
    // The channels of the colour that are on.
    int getColorNum() const;
    // Cells at x = 0.15, 0.45 and 0.75 (null where none is).
    GuideCellSprite* getCell(int slot) const { return slot >= 0 && slot < 3 ? cells_[slot] : nullptr; }
    engine::Sprite* getSwatch() const { return swatch_; }

private:
    explicit PressGuideSprite(Color* color);
    void build();

    engine::RefPtr<Color> color_;
    std::array<GuideCellSprite*, 3> cells_{};  // children
    engine::Sprite* swatch_ = nullptr;
};
