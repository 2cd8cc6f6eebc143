#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts with one
// reference owned by its creator; `create` functions hand that reference to the autorelease
// pool so the caller gets an object that lives until the end of the frame unless retained.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: the frame loop retains and releases in its inner loops.
    void retain() { ++referenceCount_; }
    // Drops one reference and deletes the object when none is left.
    void release()
    {
        if (referenceCount_ > 1) {
            --referenceCount_;
            return;
        }
        releaseLast();
    }
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned int retainCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    // The last reference (deletes) or a release too many (logged).
    void releaseLast();

    unsigned int referenceCount_ = 1;
};

// Convenience for `create` functions: autorelease and keep the static type.
template <typename T>
T* autoreleased(T* object)
{
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
