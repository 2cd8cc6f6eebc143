#pragma once

// The screen shapes a player meets and every screen is checked on: the design size, a wide phone,
// a 4:3 tablet and a 16:9 window.

#include <array>
#include <string>

namespace testsupport {

struct ScreenShape {
    int w, h;
};

inline constexpr std::array<ScreenShape, 4> kScreenShapes{{{960, 640}, {1136, 640}, {1024, 768}, {1280, 720}}};

// "960x640": for test names and the names of kept captures.
inline std::string shapeName(const ScreenShape& shape)
{
    return std::to_string(shape.w) + "x" + std::to_string(shape.h);
}

}  // namespace testsupport
