#pragma once

#include <tinyxml.h>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

namespace recordlist {

// Reads every child element named `elementName`, in document order, into `list`. The first
// record whose init fails ends the loop (false); the records before it stay in the list.
template <class Record>
bool append(TiXmlElement* parent, const char* elementName, engine::Array* list)
{
    for (TiXmlElement* element = parent->FirstChildElement(elementName); element;
         element = element->NextSiblingElement(elementName)) {
        auto record = engine::RefPtr<Record>::adopt(new Record());
        if (!record->init(element)) return false;
        list->addObject(record.get());
    }
    return true;
}

// Entry `index` of a list of `Record`s, or null when the list is missing or too short.
template <class Record>
Record* at(const engine::Array* list, int index)
{
    if (!list || index < 0) return nullptr;
    return static_cast<Record*>(list->objectAtIndex(static_cast<std::size_t>(index)));
}

// Releases a static list and clears its pointer.
inline void release(engine::Array*& list)
{
    if (list) list->release();
    list = nullptr;
}

// A fresh, empty static list holding one reference of its own.
inline engine::Array* createOwned()
{
    engine::Array* list = engine::Array::create();
    list->retain();
    return list;
}

}  // namespace recordlist
