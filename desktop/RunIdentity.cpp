/*
 * Gathers what describes the running game: its version, checksums of its content, the scene in
 * front and the score. Both checksum functions read files through readWholeFile. Scene and score
 * are looked up afresh on each call, with a fallback when there is no layer or profile yet.
 */
#include "RunIdentity.h"

#include <zlib.h>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/platform/FileUtils.h"
#include "ui/TamoMainLayer.h"

#ifndef PRISMHOLD_VERSION
#define PRISMHOLD_VERSION "unknown"
#endif

namespace desktop {

const char* programVersion()
{
    return PRISMHOLD_VERSION;
}

bool readWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. An empty file has size 0, skips the read and counts as success.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

std::uint32_t fileCrc(const std::string& path)
{
    std::string bytes;
    // An empty file gives 0 as well, since the CRC-32 of no bytes is 0.
    if (!readWholeFile(path, bytes)) return 0;
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::uint32_t packIdentity()
{
    engine::FileUtils& files = engine::FileUtils::shared();
    uLong crc = ::crc32(0, nullptr, 0);
    for (const char* name : GameData::tableFileNames()) {
        std::string path = files.getWritablePath() + name;
        std::string bytes;
        // A failed read leaves `bytes` empty, so the pack's copy starts from a clear buffer.
        if (!readWholeFile(path, bytes)) files.getFileData(name, bytes);
        // The name is summed before the contents, so two tables that swap contents change the
        // result. The order of the names matters too.
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::char_traits<char>::length(name)));
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    }
    return static_cast<std::uint32_t>(crc);
}

const void* currentSceneIdentity()
{
    return TamoMainLayer::currentMainLayer();
}

std::string currentSceneName()
{
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    if (!layer) return "none";
    const char* mangled = typeid(*layer).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the release through free. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

long currentScore()
{
    Profile* profile = Profile::sharedProfile();
    return profile ? profile->getTrueCurrentSocre() : 0;
}

}  // namespace desktop
