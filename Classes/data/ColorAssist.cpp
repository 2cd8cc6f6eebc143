/*
 * Puts a one-value cache in front of the stored setting: isOn fills it on first use, setOn
 * overwrites it and reload empties it.
 */
#include "data/ColorAssist.h"

#include "mi/util/Utils.h"

namespace {

// Unknown is kept apart from Off so that a stored false also counts as read and isn't looked up
// again.
enum class Kept { Unknown, Off, On };
Kept s_kept = Kept::Unknown;

}  // namespace

bool ColorAssist::isOn()
{
    if (s_kept == Kept::Unknown) s_kept = Utils::getBoolForKey(kSettingKey) ? Kept::On : Kept::Off;
    return s_kept == Kept::On;
}

bool ColorAssist::setOn(bool on)
{
    s_kept = on ? Kept::On : Kept::Off;
    return Utils::setBoolForKey(kSettingKey, on);
}

void ColorAssist::reload()
{
    s_kept = Kept::Unknown;
}
