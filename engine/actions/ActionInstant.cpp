/*
 * Carries out changes that take no time. A step ignores its dt and calls update(1), and the
 * updates ignore their argument, so the effect is the same whether an action is stepped directly
 * or updated by a composite. Where a reverse is defined here, Show and Hide produce each other and
 * the others produce an equal copy.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::step(float)
{
    update(1.f);
}

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const
{
    return create();
}

// Gives the opposite state, not the earlier one: a node that was visible before Show ends up
// hidden.
ActionInstant* Show::reverse() const
{
    return Hide::create();
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility());
}

void ToggleVisibility::update(float)
{
    // Reads the state when it runs, so two toggles cancel out and a toggle can serve as its own
    // reverse.
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const
{
    return create();
}

Place* Place::create(const Vec2& position)
{
    return autoreleased(new Place(position));
}

void Place::update(float)
{
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const
{
    return create(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float)
{
    // Removal with cleanup can stop this action and the sequence around it during the call, so
    // nothing may use target_ afterwards.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return create(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    // Calling an empty std::function throws, so it is refused here and update() can call without a
    // check.
    if (!fn) {
        logError("CallFunc::create: empty function");
        return nullptr;
    }
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::update(float)
{
    fn_();
}

CallFunc* CallFunc::clone() const
{
    // Copies the function object: values captured by copy are duplicated, while captured pointers
    // and references still lead to the same objects.
    return create(fn_);
}

CallFunc* CallFunc::reverse() const
{
    return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    if (!fn) {
        logError("CallFuncN::create: empty function");
        return nullptr;
    }
    return autoreleased(new CallFuncN(std::move(fn)));
}

void CallFuncN::update(float)
{
    fn_(target_);
}

CallFuncN* CallFuncN::clone() const
{
    return create(fn_);
}

CallFuncN* CallFuncN::reverse() const
{
    return create(fn_);
}

}  // namespace engine
