/*
 * Checks when reference-counted objects die, by counting live Probe objects around pool drains and
 * RefPtr scopes. New objects start with one reference, which autorelease hands to the innermost
 * pool.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

// Shared by the tests, which expect exactly 0 at the end, so a Probe leaked by one would fail the
// later ones too.
int liveProbes = 0;

class Probe : public engine::Ref {
public:
    static Probe* create() { return engine::autoreleased(new Probe()); }
    Probe() { ++liveProbes; }
    ~Probe() override { --liveProbes; }
};

TEST(RefCounting, AutoreleasedObjectLivesUntilDrain)
{
    engine::AutoreleasePool pool;
    Probe* probe = Probe::create();
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_TRUE(pool.contains(probe));
    pool.drain();
    EXPECT_EQ(liveProbes, 0);
}

TEST(RefCounting, RetainedObjectSurvivesDrainWithOneReference)
{
    engine::AutoreleasePool pool;
    Probe* probe = Probe::create();
    probe->retain();
    EXPECT_EQ(probe->retainCount(), 2u);
    pool.drain();
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
    EXPECT_EQ(liveProbes, 0);
}

TEST(RefCounting, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain)
{
    // Its destructor autoreleases another object, which puts a new entry into the pool while the
    // pool is draining.
    struct Chained : engine::Ref {
        ~Chained() override { if (next) next->autorelease(); }
        engine::Ref* next = nullptr;
    };
    engine::AutoreleasePool pool;
    auto* first = new Chained();
    first->next = new Probe();
    first->autorelease();
    pool.drain();
    // The first drain destroyed Chained but left the Probe it had just added; releasing that takes
    // the second drain.
    EXPECT_EQ(liveProbes, 1);
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(liveProbes, 0);
}

TEST(RefCounting, NestedPoolsCollectIntoTheInnermost)
{
    engine::AutoreleasePool outer;
    {
        engine::AutoreleasePool inner;
        Probe::create();
        EXPECT_EQ(inner.size(), 1u);
        EXPECT_EQ(outer.size(), 0u);
    }
    // Leaving the block destroyed the inner pool, which released its Probe and made the outer pool
    // current again.
    EXPECT_EQ(liveProbes, 0);
    EXPECT_EQ(&engine::AutoreleasePool::current(), &outer);
}

TEST(RefCounting, RefPtrHoldsAndReleasesOneReference)
{
    engine::AutoreleasePool pool;
    Probe* probe = Probe::create();
    {
        engine::RefPtr<Probe> handle(probe);
        engine::RefPtr<Probe> copy = handle;
        // One reference from the pool and one from each of the two handles. The move below passes
        // a reference on, so the count stays at 3 and the source becomes null.
        EXPECT_EQ(probe->retainCount(), 3u);
        engine::RefPtr<Probe> moved = std::move(copy);
        EXPECT_EQ(probe->retainCount(), 3u);
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(probe->retainCount(), 1u);
    // adopt takes over the reference from new without adding one, so clearing the handle destroys
    // the object.
    auto adopted = engine::RefPtr<Probe>::adopt(new Probe());
    EXPECT_EQ(adopted->retainCount(), 1u);
    adopted = nullptr;
    pool.drain();
    EXPECT_EQ(liveProbes, 0);
}

}  // namespace
