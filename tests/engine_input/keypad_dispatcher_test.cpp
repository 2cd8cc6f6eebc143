/*
 * Checks who receives a key, in what order, and what happens when the set of delegates changes
 * during delivery. Test delegates append their name and key to a shared string and can then run
 * one action, which is how a test changes the dispatcher from inside a callback. The expected
 * strings therefore show both the order and the moment at which a change takes effect. Reference
 * counts show how long the dispatcher holds on to a delegate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"

using engine::KeypadDispatcher;
using engine::KeypadKey;

namespace {

class Keys : public engine::Ref, public engine::KeypadDelegate {
public:
    Keys(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    void keyBackClicked() override { record("back"); }
    void keyMenuClicked() override { record("menu"); }
    std::function<void()> onKey;

private:
    void record(const char* key)
    {
        log_ += name_ + "." + key + " ";
        if (onKey) {
            // The action is moved out of the member before it runs: clearing onKey makes it fire
            // once, and the local copy keeps the closure alive while it executes.
            auto action = onKey;
            onKey = nullptr;
            action();
        }
    }
    std::string name_;
    std::string& log_;
};

class KeypadDispatcherTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, the log before the dispatcher. Unregistering here
    // releases the delegates while the string they refer to still exists.
    ~KeypadDispatcherTest() override { dispatcher.removeAllDelegates(); }
    engine::RefPtr<Keys> keys(const std::string& name)
    {
        auto k = engine::makeRef<Keys>(name, log);
        dispatcher.addDelegate(k.get());
        return k;
    }
    KeypadDispatcher dispatcher;
    std::string log;
};

TEST_F(KeypadDispatcherTest, EveryDelegateGetsBothKeysInRegistrationOrder)
{
    // With no delegate registered the key counts as not handled.
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(KeypadKey::Back));
    auto a = keys("A");
    auto b = keys("B");
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(KeypadKey::Back));
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(KeypadKey::Menu));
    EXPECT_EQ(log, "A.back B.back A.menu B.menu ");
}

TEST_F(KeypadDispatcherTest, ChangesDuringDeliveryApplyToTheNextKey)
{
    struct Case {
        const char* title;
        std::function<void(KeypadDispatcher&, Keys* a, Keys* b, Keys* c, Keys* d)> action;
        const char* expected;
    };
    // Each expected text covers two Back keys. A removal counts at once for delegates not yet
    // reached, so C is missing from the first key already. An addition waits, so D appears only in
    // the second.
    const Case cases[] = {
        {"B removes itself", [](auto& k, auto*, auto* b, auto*, auto*) { k.removeDelegate(b); },
         "A.back B.back C.back A.back C.back "},
        {"B removes C", [](auto& k, auto*, auto*, auto* c, auto*) { k.removeDelegate(c); },
         "A.back B.back A.back B.back "},
        {"B removes everyone", [](auto& k, auto*, auto*, auto*, auto*) { k.removeAllDelegates(); },
         "A.back B.back "},
        {"B adds D", [](auto& k, auto*, auto*, auto*, auto* d) { k.addDelegate(d); },
         "A.back B.back C.back A.back B.back C.back D.back "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto a = keys("A");
        auto b = keys("B");
        auto cc = keys("C");
        // D is created without keys(), so it is unregistered until B's action adds it.
        auto d = engine::makeRef<Keys>("D", log);
        b->onKey = [&] { c.action(dispatcher, a.get(), b.get(), cc.get(), d.get()); };
        dispatcher.dispatchKeypadMSG(KeypadKey::Back);
        dispatcher.dispatchKeypadMSG(KeypadKey::Back);
        EXPECT_EQ(log, c.expected);
        dispatcher.removeAllDelegates();
        log.clear();
    }
}

TEST_F(KeypadDispatcherTest, DelegatesAreRetainedOnceWhileRegistered)
{
    auto a = keys("A");
    // One reference belongs to the local pointer and one to the dispatcher. Adding the delegate
    // again below is refused and takes no third one.
    EXPECT_EQ(a->retainCount(), 2u);
    engine::ScopedLogCapture capture;
    dispatcher.addDelegate(a.get());
    EXPECT_TRUE(capture.contains("already registered"));
    EXPECT_EQ(a->retainCount(), 2u);
    dispatcher.removeDelegate(a.get());
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_FALSE(dispatcher.isRegistered(a.get()));
}

TEST_F(KeypadDispatcherTest, DelegateOwnedOnlyByTheDispatcherSurvivesRemovingItself)
{
    auto* a = new Keys("A", log);
    dispatcher.addDelegate(a);
    // From here on the dispatcher holds the only reference, so removal inside the callback must
    // not destroy the delegate before the callback returns.
    a->release();
    a->onKey = [&] { dispatcher.removeDelegate(a); };
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(KeypadKey::Back));
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(KeypadKey::Back));
    EXPECT_EQ(log, "A.back ");
}

}  // namespace
