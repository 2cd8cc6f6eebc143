/*
 * Declares an ordered, reference-counted container whose items are plain Ref pointers. Lookups
 * return borrowed pointers without an extra retain, so a caller that keeps one beyond its stay in
 * the array must retain it. Reads outside the range give null instead of failing.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A retaining list of engine objects: adding retains, removing releases.
class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Ref* objectAtIndex(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or npos.
    std::size_t indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    // Removes the first occurrence.
    void removeObject(const Ref* object);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectsAtIndex(std::size_t a, std::size_t b);
    void replaceObjectAtIndex(std::size_t index, Ref* object);

    // Adding or removing items while looping may invalidate these iterators, as they are the
    // vector's own.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    ~Array() override;

protected:
    Array() = default;

private:
    // Never holds null; an object added twice appears twice and is retained twice.
    std::vector<Ref*> items_;
};

}  // namespace engine
