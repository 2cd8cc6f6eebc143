#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ui/TamoPopupLayer.h"

class TamoMainLayer;

// The key-map picture the host asks for on its pointer channels: "game_guide.png" over a dimmed
// screen. A host whose player has other keys (the desktop's keyboard and controllers) gives
// their maps as text; they stand on a panel beside the picture. As a popup it takes every touch
// below it and does nothing with them.
class GuidePopupLayer : public TamoPopupLayer {
public:
    static constexpr int Z_ABOVE_MAIN_LAYER = 1000;
    static constexpr const char* IMAGE = "game_guide.png";

    // Built and added to `owner` at its z-order + 1000; null without an owner.
    static GuidePopupLayer* create(TamoMainLayer* owner);

    GuidePopupLayer();
    bool init() override;

private:
    void buildWithMaps();
    void addMap(std::size_t index, std::size_t count, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& lines);
};
