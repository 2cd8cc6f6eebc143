#pragma once

#include "engine/base/Geometry.h"
#include "ui/TamoMainLayer.h"

namespace engine {
class MenuItem;
}

class BookSprite;

// The story book scene: a shelf of four books, each unlocked by winning a level. A touch on an
// unlocked book brings it to the middle, larger, with its cover turning; its pages turn on the
// page buttons. The back button closes an open book, or (like the back key, at any time) returns
// to the title menu.
class SynopsisLayer : public TamoMainLayer {
public:
    static constexpr int kTag = 120000;
    static constexpr int kShelfSlots = 4;
    static constexpr float kOpenScale = 1.7f;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 1.f;

    // Unlocks, in the profile, every book whose level has been won (and saves); declares the
    // resources. init builds the shelf.
    SynopsisLayer();
    // Constructed, its resources loaded at once, built; autoreleased. Null on failure.
    static SynopsisLayer* create();

    // Shelf book `id` (1 to 4): unlocked once levels 9, 12, 30, 44 respectively have been won.
    static bool isDelcokedBookById(int id);
    // The level shown in a locked book's message for slot 1 to 4.
    static int lockedMessageLevel(int slot);

    bool init() override;
    void keyBackClicked() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void backMenuClickCallback(engine::Ref* sender);
    void bookOpenCallback(engine::Node* node);
    void bookShowOutCallback(engine::Node* node);

    // Slot 1 to 4, or null.
    BookSprite* getBookInSlot(int slot) const;
    int getOpenBookId() const { return openBookId_; }
    bool isBookOpen() const { return isBookOpen_; }
    engine::MenuItem* getBackItem() const { return backItem_; }
    // The title and the clouds it stands on: hidden while a book is open, which would cover them.
    engine::Node* getTitle() const { return title_; }
    engine::Node* getTitleClouds() const { return titleClouds_; }

private:
    // The slot holding the book with the open book's id, or 0.
    int openSlot() const;
    void goBack();
    void setTitleVisible(bool visible);

    int openBookId_ = -1;
    bool isBookOpen_ = false;
    BookSprite* books_[kShelfSlots] = {};  // children of this layer
    engine::Vec2 home_[kShelfSlots];       // fractions of the layer
    float bookHeight_ = 0.f;
    engine::MenuItem* backItem_ = nullptr;
    engine::Node* title_ = nullptr;        // children of this layer
    engine::Node* titleClouds_ = nullptr;
    bool leaving_ = false;
};
