#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

// Accessor pairs of the table records. Each macro leaves the member's declaration open so that
// a default initialiser can follow: `DATA_PROPERTY(int, id_, Id) = -1;`. The macros end in a
// private section, so records list their properties last.

#define DATA_PROPERTY(Type, member, Name)                  \
public:                                                    \
    Type get##Name() const { return member; }              \
    void set##Name(Type value) { member = value; }         \
                                                           \
private:                                                   \
    Type member

#define DATA_STRING_PROPERTY(member, Name)                                  \
public:                                                                     \
    const std::string& get##Name() const { return member; }                 \
    void set##Name(const std::string& value) { member = value; }            \
                                                                            \
private:                                                                    \
    std::string member

// A list the record owns: created empty with the record, released with it; never null (setting
// null installs an empty list).
#define DATA_ARRAY_PROPERTY(member, Name)                                                  \
public:                                                                                    \
    engine::Array* get##Name() const { return member.get(); }                              \
    void set##Name(engine::Array* value) { member.reset(value ? value : engine::Array::create()); } \
                                                                            \
private:                                                                    \
    engine::RefPtr<engine::Array> member { engine::Array::create() }
