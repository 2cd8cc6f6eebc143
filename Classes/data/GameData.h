#pragma once

#include <functional>
#include <optional>
#include <vector>

class TiXmlElement;

// Loads every table once at start (profile first, then strings, colours, dialogs, levels, props,
// barbettes, planes, books) and releases them at shutdown.
class GameData {
public:
    // Asks the host for the channel id; nullopt when there is no host or it does not answer,
    // in which case the profile keeps its channel id.
    using ChannelProvider = std::function<std::optional<int>()>;

    static void initAll();
    static void finalizeAll();

    // Installed by the platform layer (the Java host bridge, or the desktop's --channel). The
    // default provider answers nothing.
    static void setChannelProvider(ChannelProvider provider);

    // Present for symmetry with the tables; they do nothing.
    static bool initStatic(bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();

    // The eight tables' file names, in the order initAll loads them.
    static const std::vector<const char*>& tableFileNames();

    // Diamonds exchanged into gold: 100 gold each.
    static int getGoldByDiamond(int diamonds);
};
