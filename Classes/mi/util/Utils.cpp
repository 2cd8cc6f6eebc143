/*
 * Keeps settings as encoded text: the setters format a value and pass it to storeEncoded(), and
 * the getters decode it and parse what they need. A count of open batches, shared by the whole
 * file, suppresses the setters' flushes until the last open batch commits.
 */
#include "mi/util/Utils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/SettingsStore.h"
#include "mi/util/Base64.h"

namespace {

// Open SettingsBatch scopes; only the game thread writes settings.
int openBatches = 0;

bool storeEncoded(const std::string& key, const std::string& text)
{
    auto& store = engine::SettingsStore::shared();
    store.setStringForKey(key, SaveData(text));
    // Inside a batch this is true without a flush, so a failed write shows only in the result of
    // the last commit().
    return openBatches > 0 || store.flush();
}

std::string loadDecoded(const std::string& key)
{
    return ParseData(engine::SettingsStore::shared().getStringForKey(key, ""));
}

}  // namespace

Utils::SettingsBatch::SettingsBatch()
{
    ++openBatches;
}

Utils::SettingsBatch::~SettingsBatch()
{
    // The result is lost here; a caller that needs it must call commit() itself.
    if (!committed_) commit();
}

bool Utils::SettingsBatch::commit()
{
    // Each batch lowers the count once, even if committed twice. With two nested batches, the
    // inner commit takes it from 2 to 1 and returns true without flushing.
    if (!committed_) {
        committed_ = true;
        --openBatches;
    }
    return openBatches > 0 || engine::SettingsStore::shared().flush();
}

bool Utils::setIntegerForKey(const std::string& key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return storeEncoded(key, text);
}

bool Utils::setFloatForKey(const std::string& key, float value)
{
    // The largest float prints 39 digits before the point, so 64 bytes leave room for sign,
    // fraction and terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return storeEncoded(key, text);
}

bool Utils::setBoolForKey(const std::string& key, bool value)
{
    return storeEncoded(key, value ? "1" : "0");
}

bool Utils::setStringForKey(const std::string& key, const std::string& value)
{
    return storeEncoded(key, value);
}

int Utils::getIntegerForKey(const std::string& key)
{
    return leadingInteger(loadDecoded(key));
}

float Utils::getFloatForKey(const std::string& key)
{
    return leadingFloat(loadDecoded(key));
}

bool Utils::getBoolForKey(const std::string& key)
{
    return getIntegerForKey(key) == 1;
}

std::string Utils::getStringForKey(const std::string& key)
{
    return loadDecoded(key);
}

int Utils::leadingInteger(const std::string& text)
{
    // strtol stops at the first byte that is not part of the number; decoded data may hold NULs,
    // which simply end the text here.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Needed where long is wider than int: 3000000000 becomes INT_MAX instead of being cut to its
    // low bits.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float Utils::leadingFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}
