/*
 * Carries out the rare end of reference counting: deletes on the last release, logs a release
 * beyond it, and passes deferred releases to the current pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::releaseLast()
{
    if (referenceCount_ == 0) {
        logError("Ref::release on an object with no references left");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
