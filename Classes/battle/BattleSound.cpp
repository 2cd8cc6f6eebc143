/*
 * Starts looping effects and stops them by a positive id.
 */
#include "battle/BattleSound.h"

#include "engine/audio/AudioEngine.h"
#include "mi/MI.h"

namespace battle {

int playLoop(const std::string& file)
{
    MI* mi = MI::sharedMI();
    const int id = mi ? mi->playSound(file, true) : 0;
    return id > 0 ? id : kNoSound;
}

void stopLoop(int& id)
{
    // Tested before the cast, which would turn kNoSound into a huge id.
    if (id > 0) engine::AudioEngine::shared().stopEffect(static_cast<unsigned int>(id));
    id = kNoSound;
}

}  // namespace battle
