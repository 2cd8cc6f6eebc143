#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "mi/MINode.h"
#include "mi/ui/MIProgressTimerExProtocol.h"

class MISprite;

// A bar drawn from the two ends of one image, so that a bar with rounded or decorated ends keeps
// both ends at any length: at p percent it covers the first p percent of the box (left to right,
// or bottom to top when vertical), the first half of that length showing the image's first end
// and the second half its other end. The box is the rectangle in the parent's points; nothing
// shows before the first setPercentage.
class MIProgressTimerEx : public MINode, public MIProgressTimerExProtocol {
public:
    static MIProgressTimerEx* create(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                                     bool horizontal, bool add);

    virtual bool init(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                      bool horizontal);
    float getPercentage() const override { return percentage_; }
    // Stores p and draws the bar anew (values outside 0..100 are drawn as the nearest end).
    void setPercentage(float percentage) override;

    bool isHorizontal() const { return horizontal_; }
    const std::string& getImageName() const { return imageName_; }
    MISprite* getFirstPiece() const { return first_; }
    MISprite* getSecondPiece() const { return second_; }

    using MINode::init;

protected:
    MIProgressTimerEx() = default;

private:
    float percentage_ = 0.f;
    std::string imageName_;
    MISprite* first_ = nullptr;   // child
    MISprite* second_ = nullptr;  // child
    bool horizontal_ = true;
};
