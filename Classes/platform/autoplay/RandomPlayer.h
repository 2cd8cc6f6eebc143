#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {
class MenuItem;
}

namespace autoplay {

class Hands;

// A seeded random stream of input for long soaks: taps and drags anywhere, taps on whatever
// button is on screen (so scenes switch, battles pause, restart and end), the host's key codes
// (good ones and stray ones), its other requests, and the back key. It never asks the game to
// quit: the host's exit request is left out and the title menu's exit prompt is always declined.
//
// Call `tick` once before every frame.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    void tick();

    long frames() const { return frame_; }
    long inputsSent() const;
    long buttonsPressed() const { return buttons_; }
    // How often the scene changed under it.
    long sceneChanges() const { return sceneChanges_; }

private:
    int below(int n);
    bool chance(double p);
    void act();
    void tapAnywhere();
    void pressSomeButton();
    void sendHostRequest();
    // The title menu's exit prompt is open: its cancel button, or null.
    engine::MenuItem* exitPromptCancel() const;

    std::mt19937 random_;
    std::unique_ptr<Hands> hands_;
    std::vector<engine::MenuItem*> items_;
    long frame_ = 0;
    long buttons_ = 0;
    long sceneChanges_ = 0;
    const void* scene_ = nullptr;  // compared only
};

}  // namespace autoplay
