#pragma once

#include <string>

#include "ui/TamoPopupLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class MILabelAtlas;
class MILabelTTF;
class TamoMainLayer;

// The full-screen tutorial pictures of the first plays of levels 0, 12 and 24. Each page holds
// for 3 seconds (with a countdown) before a touch turns it; the touch on the last page hands the
// battle back. Touches are claimed at priority 0 but not swallowed.
class ToturialPopupLayer : public TamoPopupLayer {
public:
    static constexpr float kPauseSeconds = 3.f;

    // Built and added to the battle layer; null without one.
    static ToturialPopupLayer* create(TamoMainLayer* battle, int levelId, int pages);
    // The picture of a page of a level's tutorial, "" when there is none.
    static std::string pictureFor(int levelId, int page);

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // The 3-second pause is over.
    void pauseEndSchedule(float dt);

    int getLevelId() const { return levelId_; }
    int getPageCount() const { return pages_; }
    int getCurrentPage() const { return page_; }
    bool getIsTouchEnabled() const { return touchEnabled_; }
    engine::Sprite* getPicture() const { return picture_; }
    MILabelTTF* getContinueLabel() const { return continueLabel_; }
    MILabelAtlas* getCountdown() const { return countdown_; }

private:
    ToturialPopupLayer(int levelId, int pages);
    void startPause();
    void showPage(int page);

    int levelId_;
    int pages_;
    int page_ = 0;
    bool touchEnabled_ = false;
    bool finished_ = false;

    // Children.
    engine::Sprite* picture_ = nullptr;
    MILabelTTF* continueLabel_ = nullptr;
    MILabelAtlas* countdown_ = nullptr;
};
