#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
// Only the game thread creates and drains pools.
AutoreleasePool* innermostPool = nullptr;
}  // namespace

AutoreleasePool::AutoreleasePool() : outer_(innermostPool)
{
    objects_.reserve(256);
    draining_.reserve(256);
    innermostPool = this;
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
    if (innermostPool == this) innermostPool = outer_;
}

void AutoreleasePool::add(Ref* object)
{
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current()
{
    if (!innermostPool) {
        // The process-wide pool; it lives until exit and is drained by the director each frame.
        static AutoreleasePool processPool;
        return processPool;
    }
    return *innermostPool;
}

}  // namespace engine
