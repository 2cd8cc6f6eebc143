/*
 * Uses retain counts to show when the containers take and give up references: a created object
 * starts with the one reference its pool will release, and a container adds one while it holds the
 * object.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using engine::Array;
using engine::AutoreleasePool;
using engine::Dictionary;
using engine::String;

TEST(Containers, ArrayRetainsWhatItHoldsAndReleasesOnRemoval)
{
    AutoreleasePool pool;
    String* a = String::create("a");
    String* b = String::create("b");
    Array* array = Array::create();
    array->addObject(a);
    array->addObject(b);
    // A null object is ignored, so the count below stays at 2.
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(a->retainCount(), 2u);
    array->exchangeObjectsAtIndex(0, 1);
    EXPECT_EQ(array->objectAtIndex(0), b);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(array->objectAtIndex(5), nullptr);
    array->removeObject(a);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(array->indexOfObject(a), Array::npos);
    array->removeAllObjects();
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST(Containers, DictionaryReplacesAndReleases)
{
    AutoreleasePool pool;
    String* first = String::create("1");
    String* second = String::create("2");
    Dictionary* dict = Dictionary::create();
    dict->setObject(first, "k");
    dict->setObject(second, "k");
    // Replacing the value under a key releases the old one, leaving just the pool's reference.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(dict->objectForKey("k"), second);
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    EXPECT_EQ(static_cast<String*>(dict->objectForKey("k"))->intValue(), 2);
    dict->removeObjectForKey("k");
    EXPECT_EQ(second->retainCount(), 1u);
}
