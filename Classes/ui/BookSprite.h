#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class MenuItem;
}

class Book;
class SwapNode;

// One story book: its pages in pairs as leaves, the first on top, and (on the shelf) the next- and
// previous-page buttons to its right. One leaf turns at a time; the last leaf never turns.
class BookSprite : public MINode {
public:
    // Placed by `rect` in fractions of `parent`, anchored at its centre, built and added at `z`.
    static BookSprite* create(Book* book, const engine::Rect& rect, engine::Node* parent, int z, bool showMenu);

    virtual int getBookId() const { return bookId_; }
    virtual void setBookId(int id) { bookId_ = id; }
    // False while a leaf is turning.
    virtual bool getTurnedOver() const { return turnedOver_; }
    virtual void setTurnedOver(bool turnedOver) { turnedOver_ = turnedOver; }

    // Makes both page buttons visible.
    void showPageMenu();
    // Turns the next leaf to the left.
    void pageUpCallback(engine::Ref* sender);
    // Turns the last turned leaf back.
    void pageDownCallback(engine::Ref* sender);

    Book* getBook() const { return book_.get(); }
    // How many leaves lie turned to the left.
    int getCurrentLeaf() const { return currentLeaf_; }
    int getLeafCount() const { return leaves_ ? static_cast<int>(leaves_->count()) : 0; }
    SwapNode* getLeaf(int index) const;
    engine::MenuItem* getNextPageItem() const { return nextItem_; }
    engine::MenuItem* getLastPageItem() const { return lastItem_; }
    ~BookSprite() override;

protected:
    BookSprite(Book* book, bool showMenu);
    bool init() override;

private:
    engine::RefPtr<Book> book_;
    int bookId_ = -1;
    engine::RefPtr<engine::Array> pages_;
    engine::RefPtr<engine::Array> leaves_;
    int currentLeaf_ = 0;
    bool turnedOver_ = true;
    bool showMenu_;
    engine::MenuItem* nextItem_ = nullptr;  // in menus that are children of the book
    engine::MenuItem* lastItem_ = nullptr;
};
