#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Collects references handed over by `autorelease` and releases them when drained. The
// director drains the pool after every frame; pools can be nested (a scoped pool in a test or
// a loader), and `current()` is the innermost one.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases everything collected before the call. Objects autoreleased while draining (by a
    // destructor, say) stay for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

    static AutoreleasePool& current();

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
    AutoreleasePool* outer_ = nullptr;
};

}  // namespace engine
