/*
 * Keeps one retain per key and gives it back when the entry is replaced or removed. Entries are
 * taken out or overwritten before the old object is released, as its destructor may come back to
 * this map.
 */
#include "engine/base/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create()
{
    return autoreleased(new Dictionary());
}

Dictionary::~Dictionary()
{
    removeAllObjects();
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    // Storing null means removing the key, so the map never holds null.
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    auto [it, inserted] = items_.emplace(key, object);
    // emplace leaves an existing entry alone, so it is swapped by hand; the earlier retain keeps
    // the object alive when old and new are the same.
    if (!inserted) {
        Ref* old = it->second;
        it->second = object;
        old->release();
    }
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    auto it = items_.find(key);
    if (it == items_.end()) return;
    Ref* old = it->second;
    items_.erase(it);
    old->release();
}

void Dictionary::removeAllObjects()
{
    std::map<std::string, Ref*> old;
    old.swap(items_);
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
