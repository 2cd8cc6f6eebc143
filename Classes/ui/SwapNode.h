#pragma once

#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class FiniteTimeAction;
}

class PageData;
class PageSprite;

// One leaf of a story book: two pages back to back that swing about the spine (the leaf's left
// edge) in three dimensions. A forward turn takes 4 s: both sides swing to edge-on, the front
// side goes, the leaf drops below the leaves still on the right, and the back side swings on to
// lie on the left of the spine. A back turn is the same the other way round.
class SwapNode : public MINode {
public:
    static constexpr float kHalfTurnSeconds = 2.f;
    // The z-order of a leaf lying on the left, below every leaf still on the right.
    static constexpr int kTurnedZOrder = -100;

    // Placed by `rect` in fractions of `parent`, anchored at its centre, built and added at `z`.
    static SwapNode* create(int bookId, PageData* backPage, PageData* frontPage, const engine::Rect& rect,
                            engine::Node* parent, int z);

    virtual bool getIsShowEnd() const { return isShowEnd_; }
    virtual void setIsShowEnd(bool showEnd) { isShowEnd_ = showEnd; }

    // Turns the leaf to the left (only while no forward turn is before its midpoint).
    void swapLeft();
    // Turns it back to the right.
    void swapRight();
    void turnEndCallback(engine::Node* node);
    void turnOverCallback(engine::Node* node);
    void turnBackCallback(engine::Node* node);

    PageSprite* getBackPageSprite() const { return backSprite_; }
    PageSprite* getFrontPageSprite() const { return frontSprite_; }
    PageData* getBackPage() const { return backPage_.get(); }
    PageData* getFrontPage() const { return frontPage_.get(); }

    void cleanup() override;
    ~SwapNode() override;

protected:
    SwapNode(int bookId, PageData* backPage, PageData* frontPage);
    bool init() override;

private:
    int bookId_;
    engine::RefPtr<PageData> backPage_;
    engine::RefPtr<PageData> frontPage_;
    PageSprite* backSprite_ = nullptr;  // children
    PageSprite* frontSprite_ = nullptr;
    // The forward turn of each side, made once; each turn runs a fresh copy.
    engine::RefPtr<engine::FiniteTimeAction> backForward_;
    engine::RefPtr<engine::FiniteTimeAction> frontForward_;
    bool isShowEnd_ = true;
};
