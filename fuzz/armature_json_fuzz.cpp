// Skeletal-animation files come from content packs: the reader, and armatures built from
// whatever it accepts, must take any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureJsonReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/HostileShapes.h"
#include "tests/engine_anim/NullRenderer.h"

namespace {

// A particle file the input can name ("spark.plist") from a display, so particle displays run
// too.
bool writeSparkFile()
{
    // A writable array, because mkdtemp replaces the X characters in place and leaves the real
    // directory path here.
    char dir[] = "/tmp/armature_fuzz_XXXXXX";
    if (!mkdtemp(dir)) return false;
    std::FILE* file = std::fopen((std::string(dir) + "/spark.plist").c_str(), "wb");
    if (!file) return false;
    std::fputs("<plist><dict><key>maxParticles</key><integer>20</integer>"
               "<key>particleLifespan</key><real>0</real><key>particleLifespanVariance</key><real>1</real>"
               "<key>startParticleSize</key><real>8</real><key>speed</key><real>30</real></dict></plist>",
               file);
    std::fclose(file);
    // Set only after fclose has written out the buffered text, so a lookup of the bare file name
    // finds the whole file.
    engine::FileUtils::shared().setSearchPaths({dir});
    return true;
}

}  // namespace

// Called by libFuzzer once per input, many times in one process. Input the parser rejects ends the
// run early; accepted data is registered with the shared manager, played, drawn and removed again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Function statics, so the log sink and the particle file are set up once, on the first input.
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    static const bool spark = writeSparkFile();
    (void)quiet;
    (void)spark;
    const std::string deep = fuzzshapes::deeplyNested(data, size, "{\"a\":[", "]}");
    // A first byte of 252 wraps the rest in 40,000 levels; at 250 or below the bytes go in
    // unchanged.
    std::string text = deep.empty() ? std::string(reinterpret_cast<const char*>(data), size) : deep;
    engine::ArmatureFileData file;
    if (!engine::parseArmatureJson(text, "fuzz.ExportJson", file)) return 0;

    engine::ArmatureDataManager& manager = engine::ArmatureDataManager::shared();
    // The names are copied out first because the file's contents are moved into the manager below.
    std::vector<std::string> names;
    for (const auto& armature : file.armatures) names.push_back(armature.name);
    manager.addArmatureFileData("fuzz.ExportJson", std::move(file));
    engine_test::NullRenderer renderer;
    {
        // The inner scope drains the pool before removeAll, so what it releases goes while the
        // manager still holds the data.
        engine::AutoreleasePool pool;
        for (const std::string& name : names) {
            engine::Armature* armature = engine::Armature::create(name);
            if (!armature) continue;
            engine::ArmatureAnimation* animation = armature->getAnimation();
            animation->setEventHandler([](const engine::ArmatureEvent&) {});
            // At most 8 movements of 40 frames, so 320 updates per armature however many movements
            // the input declares.
            for (int m = 0; m < animation->getMovementCount() && m < 8; ++m) {
                animation->playByIndex(m);
                for (int frame = 0; frame < 40; ++frame) armature->update(1.f / 60);
                armature->visit(renderer);
                armature->boundingBox();
            }
        }
    }
    // The manager outlives this call, so leftover armatures would make the next input's result
    // depend on this one.
    manager.removeAll();
    return 0;
}
