#pragma once

#include <functional>

namespace engine {

class Director;

// Drives the director without a window: one mainLoop per frame at the fixed animation interval,
// as fast as the machine allows, so runs are repeatable.
class HeadlessLoop {
public:
    explicit HeadlessLoop(Director& director);
    HeadlessLoop();

    // Runs `frames` frames, or fewer when the director ends; returns how many ran.
    int run(int frames);
    // Runs until `done()` holds after a frame (or the director ends), at most `maxFrames`;
    // returns how many frames ran.
    int runUntil(const std::function<bool()>& done, int maxFrames);

private:
    Director& director_;
};

}  // namespace engine
