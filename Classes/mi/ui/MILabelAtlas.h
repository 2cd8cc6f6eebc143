#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/text/LabelAtlas.h"
#include "mi/ui/MIActionLabelTimerDelegate.h"
#include "mi/util/MINumberToStringMode.h"

// An atlas label fitted into a box: the characters are scaled uniformly to the box's height and
// the text is aligned in the box's width and height (0/1/2: left/centre/right, top/centre/
// bottom), again after every change of text. The character strip is the one registered last with
// initStatic, process-wide, so callers register the strip they want right before creating a
// label.
//
// The label's position is the box's centre: setPosition moves the box and getPosition returns
// its centre, not the node's adjusted position. Node::setPosition is not virtual, so code that
// moves the label through a plain Node pointer (actions) moves the node itself instead.
class MILabelAtlas : public engine::LabelAtlas, public MIActionLabelTimerDelegate {
public:
    // The strip every atlas label initialised from now on uses: a loaded image, its cell size in
    // pixels and the character code of its first cell.
    static void initStatic(const std::string& image, int itemWidth, int itemHeight, int startChar);

    static MILabelAtlas* create(const std::string& text, const engine::Rect& rect, int z, engine::Node* parent,
                                int hAlign, int vAlign, bool add);
    static MILabelAtlas* create(std::int64_t number, const engine::Rect& rect, int z, engine::Node* parent, int mode,
                                int hAlign, int vAlign, bool add);

    // The box's centre, in the parent's points.
    void setPosition(const engine::Vec2& position);
    void setPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
    const engine::Vec2& getPosition() const { return boxCentre_; }
    // Keeps the characters as high as the box (and, when shrinking to the box, no wider than it).
    void setContentSize(const engine::Size& size) override;
    // A text too long for the box is scaled down, height and width alike, until it fits the box's
    // width: for numbers that can grow past the digits the box was drawn for.
    void setShrinkToBoxWidth(bool shrink);
    bool getShrinkToBoxWidth() const { return shrinkToBoxWidth_; }
    void setString(const std::string& text) override;

    virtual bool init(const std::string& text, const engine::Rect& rect, int z, engine::Node* parent, int mode,
                      int hAlign, int vAlign);
    virtual bool init(std::int64_t number, const engine::Rect& rect, int z, engine::Node* parent, int mode, int hAlign,
                      int vAlign);
    bool isTimeMode() const override;
    std::int64_t getNum() const override { return number_; }
    // Shows the number in the label's mode, followed by "/<maximum>" when a maximum is set; a
    // mode without a text (3) keeps the text shown.
    void setNum(std::int64_t num) override;
    virtual std::int64_t getThousandThreshold() const { return thousandThreshold_; }
    virtual void setThousandThreshold(std::int64_t threshold) { thousandThreshold_ = threshold; }
    virtual std::int64_t getMillionThreshold() const { return millionThreshold_; }
    virtual void setMillionThreshold(std::int64_t threshold) { millionThreshold_ = threshold; }

    // From the next setNum on, numbers are followed by a slash and `maximum`.
    void setMaximum(std::int64_t maximum);
    bool hasMaximum() const { return hasMaximum_; }
    std::int64_t getMaximum() const { return maximum_; }
    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    // The box in the parent's points (origin at its centre).
    const engine::Rect& getBox() const { return box_; }

    using engine::LabelAtlas::init;

    static std::string s_pCharMapFile;
    static int s_itemWidth;
    static int s_itemHeight;
    static int s_startCharMap;

protected:
    MILabelAtlas() = default;

private:
    engine::Rect box_;
    engine::Vec2 boxCentre_;
    int hAlign_ = 1;
    int vAlign_ = 1;
    int mode_ = MINumberToStringModeNone;
    std::int64_t number_ = 0;
    std::int64_t thousandThreshold_ = 0;
    std::int64_t millionThreshold_ = 0;
    bool hasMaximum_ = false;
    bool shrinkToBoxWidth_ = false;
    std::int64_t maximum_ = 0;
};
