/*
 * Creates autoreleased strings and reads numbers from their start: "12abc" gives 12 and text
 * without a number gives 0.
 */
#include "engine/base/String.h"

#include <cstdlib>

namespace engine {

String* String::create(const std::string& text)
{
    return autoreleased(new String(text));
}

int String::intValue() const
{
    return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
}

float String::floatValue() const
{
    return std::strtof(text_.c_str(), nullptr);
}

}  // namespace engine
