#pragma once

// The application object: the game's life in the process, as the platform drives it.
class AppDelegate {
public:
    struct LaunchOptions {
        // A battle to start in instead of the title menu (-1: none).
        int startLevel = -1;
    };

    // Creates the service object (GameMI) and hands it to the framework; the game's channel id
    // comes from the host through the bridge.
    AppDelegate();
    // Ends the running scenes, the audio engine, the framework and the data tables.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Frame rate 1/60 s and the logo scene as the first scene.
    bool applicationDidFinishLaunching(const LaunchOptions& options);
    bool applicationDidFinishLaunching() { return applicationDidFinishLaunching(LaunchOptions()); }
    // The frame loop stops, the music pauses, the profile is saved.
    void applicationDidEnterBackground();
    // The frame loop restarts; the music resumes unless the player muted it.
    void applicationWillEnterForeground();

    bool isInBackground() const { return inBackground_; }

private:
    bool inBackground_ = false;
};
