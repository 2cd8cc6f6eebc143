#pragma once

#include <optional>
#include <string>

// What the game asks of its host: the Java VM on Android (and in the JNI tests), the desktop
// program's command line elsewhere. Called on the game thread only.
class HostServices {
public:
    virtual ~HostServices() = default;
    // Hands one message text to the host; silently nothing when the host cannot take it.
    virtual void sendMessage(const std::string& text) = 0;
    // The channel id the host reports, or nothing when it does not answer.
    virtual std::optional<int> getLoginType() = 0;
    // The keys this host gives the player, for the key guide to show beside its gamepad picture:
    // a heading line per map (no tab), then "keys<TAB>what they do" lines. Empty when the picture
    // says it all (a host that forwards a real gamepad).
    virtual std::string keyGuideText() { return std::string(); }
};
