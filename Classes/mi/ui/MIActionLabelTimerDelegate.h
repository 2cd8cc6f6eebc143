#pragma once

#include <cstdint>
#include <string>

// What the number animations drive: a label that shows a 64-bit number in its display mode.
class MIActionLabelTimerDelegate {
public:
    virtual ~MIActionLabelTimerDelegate() = default;
    virtual void setNum(std::int64_t num) = 0;
    virtual std::int64_t getNum() const = 0;
    virtual void setString(const std::string& text) = 0;
    // The number is milliseconds shown as a clock or as seconds (modes 0, 1 and 2).
    virtual bool isTimeMode() const = 0;
};
