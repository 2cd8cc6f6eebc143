#pragma once

// Font sizes shared by the screens' labels, as fractions of the screen height.
struct UIConst {
    static constexpr float FONT_SIZE_LARGE = 0.04f;
    static constexpr float FONT_SIZE_SMALL = 0.02f;
};
