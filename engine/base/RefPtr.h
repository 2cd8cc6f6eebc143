/*
 * Keeps an object alive by owning one of its references, released when the handle is destroyed or
 * pointed elsewhere. Copies retain, moves pass the reference on and leave the source null, and
 * adopting takes over a reference without adding one. Assignment and destruction go through reset,
 * which fixes the order of retain and release.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// RAII handle holding one reference to an engine object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains `object`.
    explicit RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // Without this test a self-move would release the object and leave the handle null.
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    // Takes over a reference the caller already owns (for example from `new`), without retaining.
    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.object_ = object;
        return handle;
    }

    void reset(T* object = nullptr)
    {
        // Retain comes before release: if the new object is the one already held, with a count of
        // 1, releasing first would delete it. The handle already shows its new value when the old
        // object's destructor runs.
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.object_ != b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }
    friend bool operator!=(const RefPtr& a, const T* b) { return a.object_ != b; }

private:
    T* object_ = nullptr;
};

// A new object starts with a count of 1 and adopt takes over that reference; retaining here as
// well would leave the count at 2 and leak the object.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
