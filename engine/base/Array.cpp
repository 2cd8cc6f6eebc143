/*
 * Keeps one retain for each stored slot and gives it back when the slot is emptied or overwritten.
 * Objects leave the vector before they are released, since a release may run a destructor that
 * reaches this array again. Null objects and out-of-range indexes are ignored, except that an
 * insert index is clamped.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <utility>

namespace engine {

Array* Array::create()
{
    return autoreleased(new Array());
}

Array* Array::createWithCapacity(std::size_t capacity)
{
    Array* array = create();
    array->items_.reserve(capacity);
    return array;
}

Array::~Array()
{
    removeAllObjects();
}

bool Array::containsObject(const Ref* object) const
{
    return indexOfObject(object) != npos;
}

std::size_t Array::indexOfObject(const Ref* object) const
{
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(it - items_.begin());
}

void Array::addObject(Ref* object)
{
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index)
{
    if (!object) return;
    object->retain();
    // An index past the end appends: inserting at 9 into 3 items puts the object at 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), object);
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index >= items_.size()) return;
    Ref* object = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeObject(const Ref* object)
{
    // An object that is not found gives npos, which the range check in removeObjectAtIndex turns
    // into no change.
    removeObjectAtIndex(indexOfObject(object));
}

void Array::removeLastObject()
{
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects()
{
    // Release after clearing: a release may run a destructor that looks at this array.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* object : old) object->release();
}

void Array::exchangeObjectsAtIndex(std::size_t a, std::size_t b)
{
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object)
{
    if (index >= items_.size() || !object) return;
    // Retain comes first because object may be the very one stored here; releasing it first could
    // destroy it.
    object->retain();
    Ref* old = std::exchange(items_[index], object);
    old->release();
}

}  // namespace engine
