#pragma once

#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

class MILabelTTF;
class PageData;

// One side of a leaf of a story book, drawn by the page's kind: the cover with the book's name,
// a blank page, or a page with its text. Back sides (kinds 1 and 5) are drawn mirrored, so that
// they read the right way round once the leaf has been turned over.
class PageSprite : public MINode {
public:
    // Placed by `rect` in fractions of `parent`, anchored at its centre, built and added at `z`.
    // A null page draws nothing.
    static PageSprite* create(int bookId, PageData* page, const engine::Rect& rect, engine::Node* parent, int z);

    PageData* getPageData() const { return pageData_.get(); }
    void setPageData(PageData* page);
    MILabelTTF* getContentLabel() const { return contentLabel_; }
    void setContentLabel(MILabelTTF* label) { contentLabel_ = label; }
    int getBookId() const { return bookId_; }
    ~PageSprite() override;

protected:
    PageSprite(int bookId, PageData* page);
    bool init() override;

private:
    void drawCover(int z);
    void drawContent(int z, bool mirrored);

    int bookId_;
    engine::RefPtr<PageData> pageData_;
    MILabelTTF* contentLabel_ = nullptr;  // a child
};
