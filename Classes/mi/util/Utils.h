#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Animate;
class FiniteTimeAction;
class Menu;
class MenuItem;
class Node;
}  // namespace engine

class MIMainLayer;
class MISocketBuffer;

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

    // Holds back the setters' flushes while it lives and flushes once when committed (or at its
    // end), so a group of values reaches the settings file together: all of them or none.
    class SettingsBatch {
    public:
        SettingsBatch();
        ~SettingsBatch();
        SettingsBatch(const SettingsBatch&) = delete;
        SettingsBatch& operator=(const SettingsBatch&) = delete;
        // Flushes what the batch wrote; true when it reached the file.
        bool commit();

    private:
        bool committed_ = false;
    };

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

    // --- Screen-fraction layout (UtilsLayout.cpp) ----------------------------------------------
    // A rectangle (x, y, w, h) is in fractions of a reference node's content size: (x, y) is where
    // the element's anchor goes, (w, h) the size it covers. F_w, F_h below are the view's frame
    // size in pixels.

    // x·F_w, y·F_h.
    static float getScreenX(float x);
    static float getScreenY(float y);
    // px / F_w, py / F_h (0 for an empty frame).
    static float getRelativeX(float px);
    static float getRelativeY(float py);
    static engine::Vec2 getScreenPoint(float x, float y);
    static engine::Size size2ScreenRect(const engine::Size& size);

    // The rectangle in the node's points: (x·cw, y·ch, w·cw, h·ch).
    static engine::Rect Bounds2Rect(float x, float y, float w, float h, const engine::Node* node);
    static engine::Rect Bounds2Rect(const engine::Rect& rect, const engine::Node* node);
    // Scale to fit: position (x·pw, y·ph), scale so the node's content covers w·pw × h·ph.
    static void setBounds(float x, float y, float w, float h, engine::Node* node, const engine::Node* parent);
    static void setBounds(float x, float y, float w, float h, engine::Node* node);
    // Position (x·pw, y·ph) and a uniform scale.
    static void setArmatureBounds(float x, float y, float scale, engine::Node* node, const engine::Node* parent);
    // The product of the node's scale and that of every ancestor.
    static float getWorldScaleX(const engine::Node* node);
    static float getWorldScaleY(const engine::Node* node);
    // The height fraction that keeps the image's aspect for a width fraction of `node`, and the
    // mirror. An image that is not loaded is reported and measured as a square.
    static float getRatioHeight(const std::string& image, float wFraction, const engine::Node* node);
    static float getRatioWidth(const std::string& image, float hFraction, const engine::Node* node);
    // The same for a sprite frame of the sprite-frame cache (its untrimmed size).
    static float getRatioFrameHeight(const std::string& frameName, float wFraction, const engine::Node* node);
    static float getRatioFrameWidth(const std::string& frameName, float hFraction, const engine::Node* node);
    // (size / F_h) × the node's world y scale.
    static float getFontSize(float size, const engine::Node* node);
    static void setContentSizeByImageName(const std::string& image, engine::Node* node);
    static void setContentSizeBySpriteFrameName(const std::string& frameName, engine::Node* node);

    // --- Numbers, text and time (UtilsFormat.cpp) ----------------------------------------------
    // The text of `value` in a MINumberToStringMode; owned by an engine string that lives until
    // the end of the frame. Null for mode 3 and unknown modes. Thresholds of 0 never abbreviate.
    static const char* Num2String(std::int64_t value, int mode, std::int64_t thousandThreshold = 0,
                                  std::int64_t millionThreshold = 0);
    // The pieces between delimiters, empty ones included; the empty text is one empty piece.
    static std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);
    // Wall-clock milliseconds.
    static std::int64_t currentTimeMillis();

    // --- Nodes and actions (UtilsNodes.cpp) ----------------------------------------------------
    // Frames named by `format` (one integer conversion such as "%d" or "%02d") from `start` to
    // count − 1, then from start − 1 down to 0, `delay` seconds each; start −1 picks it at random.
    static engine::Animate* createAnimate(const std::string& format, int count, float delay, int start);
    // A menu of the items at (0, 0), added to `node` at `z`.
    static engine::Menu* createMenu(engine::Node* node, int z, std::initializer_list<engine::MenuItem*> items);
    // Blocks the main layer's input while `action` runs on `node`.
    static void runFiniteActionWithBlocking(engine::Node* node, engine::FiniteTimeAction* action,
                                            MIMainLayer* mainLayer);
    // `node` or its first descendant (depth first, in child order) with that tag.
    static engine::Node* getNodeByTag(engine::Node* node, int tag);

    // --- Files (UtilsFiles.cpp) ----------------------------------------------------------------
    // The whole file found through the search paths, with one zero byte appended; empty when it
    // cannot be read. The engine's missing-file notice is off during the read. `mode` is accepted
    // for the callers' sake: files are always read as bytes.
    static std::vector<char> getFileData(const std::string& fileName, const char* mode = "rb");
    // A data-file update from the server: a 32-bit version; when it is newer than `localVersion`,
    // a 32-bit size and that many bytes, written to `fileName` in the writable directory. The name
    // must be a plain file name (no directories, no ".."); sizes above MAX_UNPACKAGED_FILE_SIZE
    // are refused. True when the file was written.
    static bool unpackageFileData(MISocketBuffer* buffer, int localVersion, const std::string& fileName);
    static constexpr std::int32_t MAX_UNPACKAGED_FILE_SIZE = 16 * 1024 * 1024;
};
