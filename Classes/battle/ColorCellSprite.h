#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}
class Color;

// One cell of the practice palette: the colour on a normal or selected frame, a lock while the
// colour is locked, and a spinning mark until the colour has been learned.
class ColorCellSprite : public MINode {
public:
    static ColorCellSprite* create(const engine::Vec2& pos, Color* color, const engine::Rect& bounds,
                                   engine::Node* parent, int zOrder);

    bool init() override;
    ~ColorCellSprite() override;

    virtual bool getIsLocked() const { return isLocked_; }
    virtual void setIsLocked(bool value) { isLocked_ = value; }
    virtual bool getIsSelected() const { return isSelected_; }
    virtual void setIsSelected(bool value) { isSelected_ = value; }
    virtual bool getIsToturialed() const { return isToturialed_; }
    virtual void setIsToturialed(bool value) { isToturialed_ = value; }
    // In fractions of the palette.
    virtual const engine::Rect& getBounds() const { return bounds_; }
    virtual void setBounds(const engine::Rect& bounds) { bounds_ = bounds; }
    virtual const engine::Vec2& getPos() const { return pos_; }
    virtual void setPos(const engine::Vec2& pos) { pos_ = pos; }
    virtual Color* getColorObj() const { return color_.get(); }
    virtual void setColorObj(Color* color);

    void updateDataToUI();
    // Strictly inside the cell (p in fractions of the palette), and unlocked.
    bool isTouched(const engine::Vec2& p) const;

    engine::Sprite* getNormalSprite() const { return normal_; }
    engine::Sprite* getSelectedSprite() const { return selected_; }
    engine::Sprite* getLockedSprite() const { return locked_; }
    engine::Sprite* getRotIcon() const { return rotIcon_; }

protected:
    ColorCellSprite(const engine::Vec2& pos, Color* color, const engine::Rect& bounds);

private:
    bool isLocked_ = true;
    bool isSelected_ = false;
    bool isToturialed_ = false;
    engine::Rect bounds_;
    engine::Vec2 pos_;
    engine::RefPtr<Color> color_;
    engine::Sprite* normal_ = nullptr;  // children
    engine::Sprite* selected_ = nullptr;
    engine::Sprite* locked_ = nullptr;
    engine::Sprite* rotIcon_ = nullptr;
};
