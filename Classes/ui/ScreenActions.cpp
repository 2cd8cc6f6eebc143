/*
 * Passes sound, music and scene requests to the shared MI object, which is looked up anew on every
 * call; without one, sounds and music are skipped silently.
 */
#include "ui/ScreenActions.h"

#include "engine/base/Log.h"
#include "mi/MI.h"
#include "ui/TamoMainLayer.h"

namespace ScreenActions {

void playClick()
{
    playSound(kClickSound);
}

void playSound(const std::string& file)
{
    if (MI* mi = MI::sharedMI()) mi->playSound(file, false);
}

void stopMusic()
{
    if (MI* mi = MI::sharedMI()) mi->playMusic(std::string(), false);
}

void playMusic(const std::string& file, bool loop)
{
    if (MI* mi = MI::sharedMI()) mi->playMusic(file, loop);
}

bool switchTo(TamoMainLayer* next)
{
    if (!next) {
        engine::log("screens: no scene to switch to");
        return false;
    }
    MI* mi = MI::sharedMI();
    if (!mi) {
        engine::logError("screens: no service object to switch scenes");
        // The caller has given its reference away by now, so this path must drop it.
        next->release();
        return false;
    }
    mi->replaceMainLayer(next, nullptr);
    return true;
}

}  // namespace ScreenActions
