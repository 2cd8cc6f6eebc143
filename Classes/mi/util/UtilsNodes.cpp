// Frame animations, menus, blocking actions and tag search.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Animation.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMainLayer.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"

namespace {

// The frame name for `index` (never negative): the first integer conversion of `format` ("%d", "%i", "%u", with
// an optional "0" flag and width) is replaced by the index and "%%" by "%". The format comes
// from the game's own code, but it is expanded here rather than handed to printf, so a stray
// conversion can never read arguments that are not there.
std::string frameName(const std::string& format, int index)
{
    std::string out;
    out.reserve(format.size() + 8);
    bool substituted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zeroPad = j < format.size() && format[j] == '0';
        if (zeroPad) ++j;
        std::size_t width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 64) {
            width = width * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        const bool integer = j < format.size() && (format[j] == 'd' || format[j] == 'i' || format[j] == 'u');
        if (!integer || substituted) {
            out += c;
            continue;
        }
        std::string digits = std::to_string(index);
        if (digits.size() < width) digits.insert(0, width - digits.size(), zeroPad ? '0' : ' ');
        out += digits;
        substituted = true;
        i = j;
    }
    return out;
}

void appendFrame(std::vector<engine::SpriteFrame*>& frames, const std::string& format, int index)
{
    const std::string name = frameName(format, index);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name)) {
        frames.push_back(frame);
    } else {
        ENGINE_ASSERT(false, "Invalid spriteFrameName: " + name);
    }
}

}  // namespace

engine::Animate* Utils::createAnimate(const std::string& format, int count, float delay, int start)
{
    if (count <= 0) {
        engine::log("Utils::createAnimate: no frames for %s", format.c_str());
        return nullptr;
    }
    if (start == -1) {
        const float draw = static_cast<float>(Random::next31()) / 2147483648.0f;
        start = static_cast<int>(std::floor(draw * static_cast<float>(count)));
    }
    // Single precision can round a draw just below 1 up to 1.
    start = std::clamp(start, 0, count - 1);
    std::vector<engine::SpriteFrame*> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = start; i < count; ++i) appendFrame(frames, format, i);
    for (int i = start - 1; i >= 0; --i) appendFrame(frames, format, i);
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay));
}

engine::Menu* Utils::createMenu(engine::Node* node, int z, std::initializer_list<engine::MenuItem*> items)
{
    engine::Menu* menu = engine::Menu::create();
    for (engine::MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    menu->setPosition(0.f, 0.f);
    if (node) node->addChild(menu, z);
    return menu;
}

void Utils::runFiniteActionWithBlocking(engine::Node* node, engine::FiniteTimeAction* action, MIMainLayer* mainLayer)
{
    if (!node || !action || !mainLayer) return;
    mainLayer->showBlockingLayer();
    engine::RefPtr<MIMainLayer> owner(mainLayer);
    node->runAction(engine::Sequence::create(action, engine::CallFunc::create([owner] { owner->hideBlockingLayer(); })));
}

engine::Node* Utils::getNodeByTag(engine::Node* node, int tag)
{
    if (!node) return nullptr;
    if (node->getTag() == tag) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = getNodeByTag(child, tag)) return found;
    }
    return nullptr;
}
