#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/text/LabelTTF.h"
#include "mi/ui/MIActionLabelTimerDelegate.h"
#include "mi/util/MINumberToStringMode.h"

// A TrueType label laid out in a box: the rectangle's size (in the parent's points) is the text
// box, its centre the label's position. Font sizes are fractions of the screen height; alignment
// 0/1/2 is left/centre/right and top/centre/bottom. A number label shows its number through
// Utils::Num2String in its mode, abbreviated by its thresholds (0 = never).
class MILabelTTF : public engine::LabelTTF, public MIActionLabelTimerDelegate {
public:
    static MILabelTTF* create(const std::string& text, float fontSize, const engine::Rect& rect, int z,
                              engine::Node* parent, bool add, int hAlign, int vAlign);
    static MILabelTTF* create(std::int64_t number, float fontSize, const engine::Rect& rect, int z,
                              engine::Node* parent, int mode, bool add, int hAlign, int vAlign);

    void setString(const std::string& text) override;
    virtual bool init(const std::string& text, float fontSize, const engine::Rect& rect, int z, engine::Node* parent,
                      int mode, int hAlign, int vAlign);
    virtual bool init(std::int64_t number, float fontSize, const engine::Rect& rect, int z, engine::Node* parent,
                      int mode, int hAlign, int vAlign);
    bool isTimeMode() const override;
    std::int64_t getNum() const override { return number_; }
    // Shows the number in the label's mode; a mode without a text (3) keeps the text shown.
    void setNum(std::int64_t num) override;
    // Take effect with the next setNum.
    virtual std::int64_t getThousandThreshold() const { return thousandThreshold_; }
    virtual void setThousandThreshold(std::int64_t threshold) { thousandThreshold_ = threshold; }
    virtual std::int64_t getMillionThreshold() const { return millionThreshold_; }
    virtual void setMillionThreshold(std::int64_t threshold) { millionThreshold_ = threshold; }

    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }

    // For a text meant as one line: from now on a text too wide or too tall for the box at the
    // label's font size is shown smaller, on one line, instead of wrapping and being cut.
    void setShrinkToOneLine(bool shrink);
    bool getShrinkToOneLine() const { return shrinkToOneLine_; }

    using engine::LabelTTF::init;

protected:
    MILabelTTF() = default;

private:
    void fitFontSize();

    int mode_ = MINumberToStringModeNone;
    bool shrinkToOneLine_ = false;
    float wantedFontSize_ = 0.f;
    std::int64_t number_ = 0;
    std::int64_t thousandThreshold_ = 0;
    std::int64_t millionThreshold_ = 0;
};
