#pragma once

#include <functional>
#include <vector>

namespace engine {

class Ref;

enum class KeypadKey { Back, Menu };

// Receives the platform's back and menu keys (layers that enabled the keypad).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Delivers each key to every registered delegate in registration order. Delegates added during a
// delivery get the next key; delegates removed during one are not called again. Delegates that
// are also Refs are retained while registered.
class KeypadDispatcher {
public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    // True when at least one delegate received the key.
    bool dispatchKeypadMSG(KeypadKey key);
    // Sees every key the platform hands in (not one a delegate dispatches again from inside a
    // delivery); an empty function removes it.
    void setObserver(std::function<void(KeypadKey)> observer) { observer_ = std::move(observer); }

private:
    struct Entry {
        KeypadDelegate* delegate = nullptr;
        Ref* ref = nullptr;
        bool dead = false;
    };

    void compact();

    std::vector<Entry> entries_;
    std::vector<Ref*> releaseQueue_;
    int dispatchDepth_ = 0;
    bool needsCompact_ = false;
    std::function<void(KeypadKey)> observer_;
};

}  // namespace engine
