#pragma once

#include <SDL.h>

#include <memory>

#include "DesktopHost.h"
#include "Options.h"

#include "platform/AppDelegate.h"

namespace desktop {

// The game inside the desktop program: files from the command line, the desktop standing in for
// the Java host, the application object, and the window's life (minimised = background).
class GameSession {
public:
    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Points the file utilities at the content and data directories, installs the host, creates
    // the application object and launches it. False when the first scene cannot be built.
    bool start(const Options& options);
    // The first step of `start` on its own, taken once: the content and data directories, and
    // the settings store read from the data directory. (Reading it twice would lose what the
    // first read salvaged from a damaged file and moved aside.)
    void preparePaths(const Options& options);
    // Minimised: to the background; restored from there: back to the foreground.
    void onWindowEvent(const SDL_WindowEvent& event);
    // Writes the profile and settings out now (a run asked to stop by a signal).
    void saveProfile();

    AppDelegate* app() const { return app_.get(); }
    DesktopHost* host() const { return host_.get(); }

    // --content, else the content pack the build generates.
    static std::string contentDirFor(const Options& options);

private:
    bool pathsPrepared_ = false;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<AppDelegate> app_;
};

}  // namespace desktop
