/*
 * Drives the start and shutdown of the game's data. initAll loads the profile and then the tables
 * in dependency order, moves the writable directory to the front of the search paths, and last
 * asks the channel provider for a login type. A provider must therefore be installed before
 * initAll runs to have an effect. finalizeAll releases the tables and the profile again.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/Barbette.h"
#include "data/Book.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/ColorAssist.h"
#include "data/Profile.h"
#include "data/Prop.h"
#include "data/StringRes.h"
#include "engine/platform/FileUtils.h"

namespace {

// The function-local static is built on first use, so a provider can be installed at any time. It
// stays empty until then.
GameData::ChannelProvider& channelProvider()
{
    static GameData::ChannelProvider provider;
    return provider;
}

// The writable directory goes ahead of the packaged assets, so a table or image written there
// replaces the packaged one from now on.
void putWritablePathFirst()
{
    auto& files = engine::FileUtils::shared();
    const std::string writable = files.getWritablePath();
    std::vector<std::string> paths = files.getSearchPaths();
    // Removing the path before inserting it keeps it in the list just once, even when this runs
    // again.
    paths.erase(std::remove(paths.begin(), paths.end(), writable), paths.end());
    paths.insert(paths.begin(), writable);
    files.setSearchPaths(paths);
    // Lookups cached under the old order could still point to the packaged files.
    files.purgeCachedEntries();
}

}  // namespace

void GameData::initAll()
{
    initStatic(true);
    Profile::initStatic();  // the level and colour tables read it
    ColorAssist::reload();
    StringRes::initStatic(true);
    Color::initStatic(true);
    Dialog::initStatic(true);  // before the levels, which sort the dialogs into their lists
    Level::initStatic(true);
    Prop::initStatic(true);
    Barbette::initStatic(true);
    Plane::initStatic(true);
    Book::initStatic(true);
    // Comes after the loads above, so those still ran with the search order as it stood before
    // this call.
    putWritablePathFirst();
    // Calling an empty std::function would throw, hence the first test. An empty answer leaves the
    // login type alone.
    if (channelProvider()) {
        if (const std::optional<int> channel = channelProvider()()) Profile::sharedProfile()->setLoginType(*channel);
    }
}

const std::vector<const char*>& GameData::tableFileNames()
{
    static const std::vector<const char*> names = {
        StringRes::XML_FILE_NAME, Color::XML_FILE_NAME,    Dialog::XML_FILE_NAME, Level::XML_FILE_NAME,
        Prop::XML_FILE_NAME,      Barbette::XML_FILE_NAME, Plane::XML_FILE_NAME,  Book::XML_FILE_NAME};
    return names;
}

void GameData::finalizeAll()
{
    finalizeStatic();
    Profile::finalizeStatic();
    StringRes::finalizeStatic();
    Color::finalizeStatic();
    Level::finalizeStatic();
    Dialog::finalizeStatic();
    Prop::finalizeStatic();
    Barbette::finalizeStatic();
    Plane::finalizeStatic();
    Book::finalizeStatic();
}

void GameData::setChannelProvider(ChannelProvider provider)
{
    channelProvider() = std::move(provider);
}

bool GameData::initStatic(bool)
{
    return true;
}

bool GameData::parseData(TiXmlElement*)
{
    return true;
}

void GameData::finalizeStatic() {}

int GameData::getGoldByDiamond(int diamonds)
{
    // The product is formed in 64 bits and then clamped: 30,000,000 diamonds would make
    // 3,000,000,000 gold and give INT32_MAX instead of wrapping round.
    const long long gold = static_cast<long long>(diamonds) * 100;
    return gold > INT32_MAX ? INT32_MAX : gold < INT32_MIN ? INT32_MIN : static_cast<int>(gold);
}
