// Every data table loader and the profile's list texts take outside bytes (a studio's pack, a
// file in the writable directory): any input must load or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Barbette.h"
#include "data/Book.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "data/Prop.h"
#include "data/StringRes.h"
#include "data/Wave.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "fuzz/HostileShapes.h"
#include "mi/util/Random.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    Random::seed(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::AutoreleasePool pool;
    const std::string plain(reinterpret_cast<const char*>(data), size);
    const std::string deep = fuzzshapes::deeplyNested(data, size, "<x>", "</x>");
    const std::string& text = deep.empty() ? plain : deep;

    StringRes::initFromData(text, true);
    StringRes::initFromData(text, false);
    StringRes::getText("start");
    Color::initFromData(text, true);
    Dialog::initFromData(text, true);
    Level::initFromData(text, true);
    Level::initFromData(text, false);
    Prop::initFromData(text, true);
    Barbette::initFromData(text, true);
    Plane::initFromData(text, true);
    Book::initFromData(text, true);

    // What the battle asks of a level once it is loaded.
    if (Level::s_pLevelArray) {
        for (engine::Ref* object : *Level::s_pLevelArray) {
            auto* level = static_cast<Level*>(object);
            level->getMonsterNum();
            level->getIsDeblocking();
            level->getGameFailedDialogArray();
            for (engine::Ref* waveObject : *level->getWavesArray()) {
                auto* wave = static_cast<Wave*>(waveObject);
                wave->getBeforeWaveDialogsArray();
                wave->getWaveEndDialogsArray();
                if (wave->getMonsterNum() < 200) wave->getMonsterArray();  // keep each input quick
            }
        }
    }

    int values[Profile::kLevelCount];
    Profile::parseListText(text, values, Profile::kLevelCount);
    Profile::parseListText(text, values, 1);

    GameData::finalizeAll();
    return 0;
}
