#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "mi/MINode.h"
#include "mi/ui/MIActionLabelTimerDelegate.h"

class MILabelAtlas;
class MILabelTTF;
class MISprite;

// An icon at the left edge of a box, as high as the box, with a text or number right-aligned in
// the box. `textHeight` is a fraction of the parent's height like the rectangle's (the
// rectangle's height when left out). Label type 0 is a TrueType label, 1 an atlas label in the
// strip registered last (MILabelAtlas::initStatic); any other type has no label, and the label
// operations then do nothing.
class MIIconText : public MINode {
public:
    enum LabelType { LABEL_TTF = 0, LABEL_ATLAS = 1 };

    static MIIconText* create(const std::string& image, const std::string& text, const engine::Rect& rect,
                              float textHeight, engine::Node* parent, int z, int labelType, bool add);
    static MIIconText* create(const std::string& image, std::int64_t number, const engine::Rect& rect,
                              float textHeight, engine::Node* parent, int z, int mode, int labelType, bool add);
    static MIIconText* create(const std::string& image, const std::string& text, const engine::Rect& rect,
                              engine::Node* parent, int z, int labelType, bool add);
    static MIIconText* create(const std::string& image, std::int64_t number, const engine::Rect& rect,
                              engine::Node* parent, int z, int mode, int labelType, bool add);
    static MIIconText* createWithSpriteFrameName(const std::string& frameName, const std::string& text,
                                                 const engine::Rect& rect, float textHeight, engine::Node* parent,
                                                 int z, int labelType, bool add);
    static MIIconText* createWithSpriteFrameName(const std::string& frameName, std::int64_t number,
                                                 const engine::Rect& rect, float textHeight, engine::Node* parent,
                                                 int z, int mode, int labelType, bool add);
    static MIIconText* createWithSpriteFrameName(const std::string& frameName, const std::string& text,
                                                 const engine::Rect& rect, engine::Node* parent, int z,
                                                 int labelType, bool add);
    static MIIconText* createWithSpriteFrameName(const std::string& frameName, std::int64_t number,
                                                 const engine::Rect& rect, engine::Node* parent, int z, int mode,
                                                 int labelType, bool add);

    void setLabelText(const std::string& text);
    void setLabelNumber(std::int64_t number);
    // 0 without a label.
    std::int64_t getLabelNum() const;
    MILabelTTF* getLabelTTF() const;
    MILabelAtlas* getLabelAtlas() const;
    MIActionLabelTimerDelegate* getLabel() const { return label_; }
    MISprite* getIcon() const { return icon_; }

    // A new icon of that loaded image, laid out again ("pTexture is NULL" when it is not loaded).
    void setImageName(const std::string& image);
    // Shows that frame in the icon without laying it out again ("SpriteFrame is NULL" when the
    // frame is missing).
    void setSpriteFrameName(const std::string& frameName);

protected:
    MIIconText() = default;

private:
    // What the widget is made of, gathered so one initialisation serves every variant.
    struct Setup {
        const std::string& icon;
        bool iconIsFrame;
        const std::string* text;  // null: a number label
        std::int64_t number;
        int mode;
        engine::Rect rect;
        float textHeight;
        int labelType;
    };
    static MIIconText* make(const Setup& setup, engine::Node* parent, int z, bool add);
    void build(const Setup& setup, engine::Node* parent);
    void createIcon(const std::string& name, bool isFrame);
    void createLabel(const Setup& setup);

    MISprite* icon_ = nullptr;                      // child
    MIActionLabelTimerDelegate* label_ = nullptr;  // child
    engine::Node* labelNode_ = nullptr;             // the same child, as a node
};
