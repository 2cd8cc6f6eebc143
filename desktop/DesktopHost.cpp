/*
 * Logs the game's messages, then hands them to the listener if one is set.
 */
#include "DesktopHost.h"

#include "KeyMapping.h"
#include "engine/base/Log.h"

namespace desktop {

void DesktopHost::sendMessage(const std::string& text)
{
    engine::log("host message: %s", text.c_str());
    if (listener_) listener_(text);
}

std::string DesktopHost::keyGuideText()
{
    // Without the qualifier this would call the method itself, endlessly.
    return desktop::keyGuideText();
}

}  // namespace desktop
