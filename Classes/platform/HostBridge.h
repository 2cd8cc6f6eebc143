#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/HostEvent.h"

class HostServices;

// The game's side of the boundary to its host.
//
// Incoming: `post` may be called from any thread, at any time. The request is handed to the game
// thread through the director's locked queue; at the start of the next frame its value, if any,
// is stored in the profile and its callback is scheduled on the current main layer, which runs it
// in the same frame (or once that layer is running). The exit request alone acts at once, when
// it is handed over: a paused director or a stopped frame loop does not hold it back. Without a
// main layer (before the first scene, after the last) the request is dropped with a log line.
//
// Outgoing: `sendMessage` and `askLoginType` go to the installed services, and do nothing
// without them.
class HostBridge {
public:
    static void post(HostEvent event);
    static void post(HostEvent event, int value);
    static void post(HostEvent event, std::optional<int> value);

    // Sees every request as `post` receives it, on the posting thread, before it is handed over
    // (what a recording of the input needs); an empty function removes it. Set it while no other
    // thread posts.
    using PostObserver = std::function<void(HostEvent, std::optional<int>)>;
    static void setPostObserver(PostObserver observer);

    // Not owned; null uninstalls. Installed before the game thread starts asking.
    static void setServices(HostServices* services);
    static HostServices* services();

    static void sendMessage(const std::string& text);
    static std::optional<int> askLoginType();

    // The game-thread half of `post` (exposed for tests that drive it directly).
    static void deliver(HostEvent event, std::optional<int> value);
};
