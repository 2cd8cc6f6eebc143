/*
 * Declares a reference-counted map that hands out borrowed pointers: a caller retains what it
 * wants to keep after the entry goes.
 */
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A retaining map from string keys to engine objects.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    Ref* objectForKey(const std::string& key) const;
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::size_t count() const { return items_.size(); }

    // Iterates key and object pairs in key order, not in the order they were added.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    ~Dictionary() override;

protected:
    Dictionary() = default;

private:
    std::map<std::string, Ref*> items_;
};

}  // namespace engine
