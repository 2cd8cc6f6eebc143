#pragma once

#include <string>

// The game run by a host that owns the game thread and its frame clock (the Java host's render
// thread): the application object and one director frame per call. Every function belongs to
// that one thread. Nothing is drawn: the host shows the frames it renders itself.
//
// The game is never entered twice. A host that calls back in from inside the game's call (from
// a message it was sent) or from a second thread while a call runs gets: `start` and `frame`
// refused (false, with a log line); `stop`, `enterBackground` and `enterForeground` carried out,
// in order, by the running call just before it returns (a frame that stopped the game returns
// false).
namespace HostedGame {

// Packaged assets from `resourceRoot`, profile and settings in `writableDir`; then the
// application object is created and launched. False (with a log line) when it cannot start or
// already runs.
bool start(const std::string& resourceRoot, const std::string& writableDir);
bool isStarted();
// One frame; false once the game is ending (its exit was requested) or not started.
bool frame();
void enterBackground();
void enterForeground();
// Destroys the application object.
void stop();

// The host's one finger (its on-screen pointer): `phase` 0 down, 1 moved, 2 up, 3 cancelled, at
// (x, y) in the game's points from the top left. On the game thread like the others; the touch
// reaches the game at the start of its next frame. A move or an up without a down, or any touch
// before the start, is dropped.
void touch(int phase, float x, float y);

}  // namespace HostedGame
