#pragma once

#include "engine/base/RefPtr.h"
#include "mi/MIPopupLayer.h"

namespace engine {
class Array;
}

// A popup that swallows touches except those on the nodes it lists, which pass through to the
// handlers below (a tutorial that lets one button through, say).
class MIBlockLayer : public MIPopupLayer {
public:
    MIBlockLayer();

    static MIBlockLayer* create(MILayer* owner);

    // Told of a touch that passes: the node it landed on, or null when nothing is listed or
    // remove-on-touch is set.
    virtual void onNodeTouch(engine::Node* node);
    virtual bool getRemoveOnTouch() const { return removeOnTouch_; }
    virtual void setRemoveOnTouch(bool remove) { removeOnTouch_ = remove; }

    bool onTouchBegan(engine::Touch* touch) override;

    void addTouchNode(engine::Node* node);
    void clearTouchNode();

private:
    engine::RefPtr<engine::Array> touchNodes_;
    bool removeOnTouch_ = false;
};
