#pragma once

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}

// A speaker's face in the story dialog with the name plate under it. Head types 0 to 4 and name
// ids 0 to 5 have images; other values show nothing in that place.
class HeadIconSprite : public MINode {
public:
    static constexpr int kHeadTypeCount = 5;
    static constexpr int kNameCount = 6;

    static HeadIconSprite* create(int headType, int nameType, const engine::Rect& bounds, engine::Node* parent,
                                  int zOrder);

    int getHeadType() const { return headType_; }
    int getNameType() const { return nameType_; }
    engine::Sprite* getFaceSprite() const { return face_; }
    engine::Sprite* getPlateSprite() const { return plate_; }
    engine::Sprite* getNameSprite() const { return name_; }

private:
    HeadIconSprite(int headType, int nameType) : headType_(headType), nameType_(nameType) {}
    void build();

    int headType_;
    int nameType_;
    engine::Sprite* face_ = nullptr;  // children
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* name_ = nullptr;
};
