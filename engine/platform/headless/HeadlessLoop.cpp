/*
 * Steps the director's main loop by hand, a bounded number of times, checking before each step
 * that it has not ended.
 */
#include "engine/platform/headless/HeadlessLoop.h"

#include "engine/platform/Director.h"

namespace engine {

HeadlessLoop::HeadlessLoop(Director& director) : director_(director) {}

HeadlessLoop::HeadlessLoop() : HeadlessLoop(Director::shared()) {}

int HeadlessLoop::run(int frames)
{
    int ran = 0;
    while (ran < frames && !director_.hasEnded()) {
        director_.mainLoop();
        ++ran;
    }
    return ran;
}

int HeadlessLoop::runUntil(const std::function<bool()>& done, int maxFrames)
{
    int ran = 0;
    while (ran < maxFrames && !director_.hasEnded()) {
        director_.mainLoop();
        ++ran;
        // Checked after the frame, so one frame runs even if it already holds.
        if (done && done()) break;
    }
    return ran;
}

}  // namespace engine
