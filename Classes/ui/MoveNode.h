#pragma once

#include <string>

#include "mi/MINode.h"

class MISprite;

// One endlessly scrolling strip of the intro: two copies of an image side by side, moved by a
// fixed step each frame; a copy that has left the strip entirely on one side is put back entirely
// outside the other. The strip schedules nothing: its owner calls update once per frame.
class MoveNode : public MINode {
public:
    // Placed by `rect` in fractions of `parent`, anchored at its centre, added at `z`.
    // `speed`: points per frame, positive to the right.
    static MoveNode* create(float speed, const std::string& image, const engine::Rect& rect, engine::Node* parent,
                            int z);

    void initWidthImage(const std::string& image);
    // One step; the frame time is not used.
    void update(float dt) override;

    float getSpeed() const { return speed_; }
    MISprite* getFirstCopy() const { return first_; }
    MISprite* getSecondCopy() const { return second_; }

protected:
    explicit MoveNode(float speed) : speed_(speed) {}

private:
    void wrap(MISprite* copy, float stripX, float stripWidth) const;

    float speed_;
    MISprite* first_ = nullptr;  // children
    MISprite* second_ = nullptr;
};
