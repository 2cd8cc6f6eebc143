#pragma once

#include "mi/MIMessageLayer.h"

// The game's message box: a dimmed screen, a framed text and one (mode 0) or two (mode 1)
// buttons. Another mode has no buttons and cannot be closed by the player.
class TamoMessageLayer : public MIMessageLayer {
public:
    static constexpr int DEFAULT_TAG = 20000;

    TamoMessageLayer();

    bool initCustom(engine::Array* buttons, const std::string& text, MIMainLayer* owner, int mode,
                    const std::string& text2, engine::Ref* userObject, int tag) override;
    void onPostMessageResult(int buttonTag) override;
};
