/*
 * Logs host messages through %s, so percent signs in them stay literal.
 */
#include "DesktopHost.h"

#include "engine/base/Log.h"

namespace desktop {

void DesktopHost::sendMessage(const std::string& text)
{
    engine::log("host message: %s", text.c_str());
}

}  // namespace desktop
