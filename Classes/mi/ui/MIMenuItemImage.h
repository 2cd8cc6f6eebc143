#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItemSprite.h"

// An image button placed by a screen-fraction rectangle. The item is as large as its normal
// image and stretched to cover the rectangle; the pressed (and disabled) images are stretched to
// the item's size. Not added anywhere: the caller puts it into a menu. An empty name is no image.
class MIMenuItemImage : public engine::MenuItemImage {
public:
    static MIMenuItemImage* create(const std::string& normal, const std::string& selected, const engine::Rect& rect,
                                   engine::Node* parent, Callback target);
    static MIMenuItemImage* createWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                                      const engine::Rect& rect, engine::Node* parent,
                                                      Callback target);
    // The same with a member function as the target, called with the item.
    template <typename T>
    static MIMenuItemImage* create(const std::string& normal, const std::string& selected, const engine::Rect& rect,
                                   engine::Node* parent, T* target, void (T::*selector)(engine::Ref*))
    {
        return create(normal, selected, rect, parent, bind(target, selector));
    }
    template <typename T>
    static MIMenuItemImage* createWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                                      const engine::Rect& rect, engine::Node* parent, T* target,
                                                      void (T::*selector)(engine::Ref*))
    {
        return createWithSpriteFrameName(normal, selected, rect, parent, bind(target, selector));
    }

    virtual bool initWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, const engine::Rect& rect, engine::Node* parent,
                                         Callback target);
    virtual bool initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const engine::Rect& rect, engine::Node* parent,
                                     Callback target);
    virtual bool initWithNormalSprite(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                      Callback target);

    template <typename T>
    static Callback bind(T* target, void (T::*selector)(engine::Ref*))
    {
        if (!target || !selector) return nullptr;
        return [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
    }

protected:
    MIMenuItemImage() = default;

private:
    // `images` are the normal, selected and disabled sprites (any may be null); `size` the
    // item's content size.
    bool initWithImages(engine::Node* const (&images)[3], const engine::Size& size, const engine::Rect& rect,
                        engine::Node* parent, Callback target);
};
