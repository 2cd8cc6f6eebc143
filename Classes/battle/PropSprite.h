#pragma once

#include "engine/base/Geometry.h"
#include "data/Prop.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}

// A prop lying on the battle field: its icon filling its box. Once in the scene it joins the
// battle's props in view and stays for the prop's duration unless the player picks it up.
class PropSprite : public MINode {
public:
    static PropSprite* create(Prop* prop, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;
    void onEnter() override;

    virtual Prop* getProp() const { return prop_.get(); }
    virtual void setProp(Prop* prop) { prop_.reset(prop); }
    virtual bool getIsSelected() const { return isSelected_; }
    virtual void setIsSelected(bool value) { isSelected_ = value; }
    virtual bool getIsUsed() const { return isUsed_; }
    virtual void setIsUsed(bool value) { isUsed_ = value; }

    // Runs once, the prop's duration after it entered the scene: a prop nobody picked up goes.
    void propOnShowingSchedule(float dt);

    engine::Sprite* getIcon() const { return icon_; }

protected:
    explicit PropSprite(Prop* prop) : prop_(prop) {}

private:
    engine::RefPtr<Prop> prop_;
    bool isSelected_ = false;
    bool isUsed_ = false;
    bool hasEntered_ = false;
    engine::Sprite* icon_ = nullptr;  // child
};
