#pragma once

namespace desktop {

// SIGTERM and SIGINT ask the run to stop: the frame loop ends at the next frame boundary and the
// profile is saved. A second signal while that is under way ends the process at once (exit status
// 128 + the signal), so a stuck frame can never keep it alive. Replaces SDL's own handlers, which
// only queue a quit event that a headless run never reads.
void installStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace desktop
