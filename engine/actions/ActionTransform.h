/*
 * Declares the move, jump, scale and rotate actions. For moves and jumps the absolute form derives
 * from the relative one and turns its end point into a delta when it starts; for scaling the
 * relative form derives from the absolute one, and the two rotations are independent. Apart from
 * rotation, a pair therefore shares one update(). The start values are filled in by
 * startWithTarget(), so it has to run before update().
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Relative actions start from wherever the target is when they start; absolute ones (…To) go
// to a fixed value and have no reverse.

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // The result is relative too: it leads back to the old position only if it starts where this
    // action ended.
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 start_;
    // Fixed at construction for a plain MoveBy; MoveTo works it out again at each start.
    Vec2 delta_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // Without this override the inherited version would return a MoveBy with a negated delta,
    // which is zero before the first start. Callers have to handle the null.
    MoveTo* reverse() const override { return nullptr; }

protected:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2{}), end_(position) {}

private:
    // Kept apart from delta_ so that clones and restarts still aim at the same point.
    Vec2 end_;
};

// Hops `jumps` times of the given height while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, unsigned int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps)
    {
    }

    Vec2 start_;
    Vec2 delta_;
    // Peak of each hop above the straight path, added to y.
    float height_;
    // Zero is allowed and gives a move without hops.
    unsigned int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

protected:
    JumpTo(float duration, const Vec2& position, float height, unsigned int jumps)
        : JumpBy(duration, Vec2{}, height, jumps), end_(position)
    {
    }

private:
    Vec2 end_;
};

// Takes each axis separately from the scale found at start to its end scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    float startX_ = 1.f, startY_ = 1.f;
    // End scales in ScaleTo, but factors in ScaleBy, which reuses these fields; each class
    // therefore needs its own clone().
    float endX_, endY_;
    float deltaX_ = 0.f, deltaY_ = 0.f;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Returns null when either factor is zero.
    ScaleBy* reverse() const override;

protected:
    using ScaleTo::ScaleTo;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

private:
    // Stored as given and may lie outside 0..360; the start call wraps the difference.
    float end_;
    float start_ = 0.f;
    // Signed turn in degrees, within -180..180 once started.
    float delta_ = 0.f;
};

// Turns by the whole signed angle and does not look for the short way: 270 stays 270 and does not
// become -90.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

private:
    float delta_;
    float start_ = 0.f;
};

}  // namespace engine
