/*
 * The handler stores the first signal in a flag that the program polls through stopSignal, and
 * leaves the real work to normal code.
 */
#include "StopSignals.h"

#include <unistd.h>

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void onStopSignal(int signal)
{
    if (requested != 0) {
        static const char kNow[] = "prismhold: second stop signal; ending at once\n";
        // write and _exit may be called from a signal handler; printf and exit may not.
        const ssize_t ignored = write(STDERR_FILENO, kNow, sizeof kNow - 1);
        (void)ignored;
        _exit(128 + signal);
    }
    requested = signal;
    static const char kSoon[] = "prismhold: stop signal; saving and ending after this frame\n";
    const ssize_t ignored = write(STDERR_FILENO, kSoon, sizeof kSoon - 1);
    (void)ignored;
}

}  // namespace

void installStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are resumed where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal()
{
    return requested;
}

}  // namespace desktop
