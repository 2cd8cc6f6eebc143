#pragma once

#include <string>

// Static helpers shared by the framework and the game.
class Utils {
public:
    // Encoded settings: each value's text form ("%d", "%f", 0/1, or the bytes themselves) is
    // stored Base64-encoded in the engine's settings store, and every write flushes the store to
    // disk. The setters return false when that flush failed (the value stays in memory).
    // A missing key reads as the empty text, i.e. 0, 0.0, false or "".
    static bool setIntegerForKey(const std::string& key, int value);
    static bool setFloatForKey(const std::string& key, float value);
    static bool setBoolForKey(const std::string& key, bool value);
    static bool setStringForKey(const std::string& key, const std::string& value);

    // The leading integer of the decoded text, 0 if it has none (clamped to the int range).
    static int getIntegerForKey(const std::string& key);
    // The leading decimal number of the decoded text, 0 if it has none.
    static float getFloatForKey(const std::string& key);
    // True exactly when the decoded text's integer value is 1.
    static bool getBoolForKey(const std::string& key);
    static std::string getStringForKey(const std::string& key);

    // The conversions behind the getters, also used for other stored texts.
    static int leadingInteger(const std::string& text);
    static float leadingFloat(const std::string& text);
};
