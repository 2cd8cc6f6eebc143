/*
 * Checks the asset files of a pack by name: images are decoded, sounds are recognised by their
 * header, and sheets and particle files go through the engine's own parsers. Each check first
 * calls reportIfMissing, then reads the file, and reports what is wrong with its content under the
 * file's own name. Sheets and particles pass their textures on to the image check. Results are
 * remembered by name, so an asset that several records share is examined once. Engine log lines
 * are captured during the parsing and, for sheets and particles, turned into findings.
 */
#include "PackFiles.h"

#include <cmath>
#include <filesystem>

#include "TableSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Base64Decode.h"
#include "engine/base/Inflate.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Texture2D.h"

namespace contentcheck {

namespace {

// Swaps the extension, or appends one when there is none: "ui/hero.plist" gives "ui/hero.png".
std::string withPngExtension(const std::string& plist)
{
    const std::size_t dot = plist.find_last_of('.');
    const std::size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/hero" becomes "v1.2/hero.png" and
    // not "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// The length is tested first, so data shorter than the offset plus the prefix gives false.
bool startsWith(const std::string& data, const char* magic, std::size_t at = 0)
{
    const std::string prefix(magic);
    return data.size() >= at + prefix.size() && data.compare(at, prefix.size(), prefix) == 0;
}

// WAV, MP3 (with or without an ID3 tag), Ogg or FLAC: what the audio engine's decoder reads.
bool looksLikeAudio(const std::string& data)
{
    // The four bytes between the two marks hold the RIFF chunk size, which differs from file to
    // file and is not compared.
    if (startsWith(data, "RIFF") && startsWith(data, "WAVE", 8)) return true;
    if (startsWith(data, "ID3") || startsWith(data, "OggS") || startsWith(data, "fLaC")) return true;
    // An MP3 without a tag starts with a frame sync of eleven set bits: 0xFF, then a byte with its
    // top three bits set, such as 0xFB. The casts are needed because a plain char may be signed,
    // and 0xFF would then compare as -1.
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0;
}

// The decoded size of an image, or false when it does not decode.
bool decodeImage(const std::string& bytes, int& width, int& height)
{
    // Declared before `texture` and so destroyed after it; whatever the decode autoreleased goes
    // at the end of each call instead of piling up over a whole pack.
    engine::AutoreleasePool pool;
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImageData(bytes.data(), bytes.size()));
    // Width and height are left as they were when the decode fails.
    if (!texture) return false;
    width = texture->getPixelsWide();
    height = texture->getPixelsHigh();
    return true;
}

// Points at the asset file itself, with no record or line.
Place inventoryPlace(const std::string& name)
{
    return Place{name, "", 0};
}

}  // namespace

// Defined here so that the header does not need the engine's log.
struct EngineLines::Capture {
    engine::ScopedLogCapture log;
};

EngineLines::EngineLines() : capture_(std::make_unique<Capture>()) {}
// Defaulted here, where Capture is complete; the unique_ptr could not delete it from the header.
EngineLines::~EngineLines() = default;

// Splits the captured text at line breaks and drops blank lines: "a\n\nb" gives "a" and "b". A
// last line without a break is kept.
std::vector<std::string> EngineLines::lines() const
{
    std::vector<std::string> out;
    const std::string& text = capture_->log.text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Gives false for a name that leads out of the pack before the disk is touched.
bool PackFiles::read(const std::string& name, std::string& out) const
{
    if (!support::staysInsidePack(name)) return false;
    return support::readWholeFile(dir_ + "/" + name, out);
}

// True means the caller has to stop, whether the finding was made now or earlier. False means the
// file is there and within the size limit, or its size could not be told.
bool PackFiles::reportIfMissing(const std::string& name, const std::string& what, const Place& needer)
{
    if (!support::staysInsidePack(name)) {
        findings_.add(needer, "names the " + what + " \"" + name + "\", which is not a file name inside the pack");
        return true;
    }
    // Keeps the filesystem calls from throwing; a path that cannot be examined counts as missing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir_ + "/" + name, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(dir_ + "/" + name, ec);
        if (ec || size <= engine::kMaxFileBytes) return false;
        if (reported_.insert(name).second) {
            findings_.add(Place{name, "", 0}, "the file is " + std::to_string(size) + " bytes, more than the " +
                                                  std::to_string(engine::kMaxFileBytes) + " the game reads");
        }
        return true;
    }
    // A file is reported as missing once, under the first record that needed it; later ones only
    // get the true result.
    if (!reported_.insert(name).second) return true;
    // When the file is its own needer, naming it twice would say nothing, so the message is
    // shorter.
    if (needer.record.empty() && needer.file == name) {
        findings_.add(needer, "the " + what + " is missing from the pack");
    } else {
        findings_.add(needer, "names the " + what + " \"" + name + "\", which is missing from the pack");
    }
    return true;
}

void PackFiles::reportBroken(const std::string& name, const std::string& message)
{
    findings_.add(inventoryPlace(name), message);
}

const ImageInfo& PackFiles::image(const std::string& name, const Place& needer)
{
    const auto known = images_.find(name);
    if (known != images_.end()) {
        // The cached failure still goes through here, so that a name leading out of the pack is
        // reported for each record that uses it. A file already reported as missing adds nothing.
        if (!known->second.readable) reportIfMissing(name, "image", needer);
        return known->second;
    }
    // The entry is made before the checks, so a failure on any path below is remembered and the
    // file is not decoded again.
    ImageInfo& info = images_[name];
    if (reportIfMissing(name, "image", needer)) return info;
    std::string bytes;
    read(name, bytes);
    int declaredWidth = 0;
    int declaredHeight = 0;
    // Looks at the size in the header before decoding, so that a small file declaring huge sides
    // does not make the decoder allocate them. When no size can be read, the decode below decides.
    if (engine::declaredImageSize(bytes.data(), bytes.size(), declaredWidth, declaredHeight) &&
        (declaredWidth > engine::kMaxImageSide || declaredHeight > engine::kMaxImageSide)) {
        reportBroken(name, "the image declares " + std::to_string(declaredWidth) + " x " + std::to_string(declaredHeight) +
                               " pixels, more than " + std::to_string(engine::kMaxImageSide) +
                               " on a side; the game does not decode it");
        return info;
    }
    // Holds back the engine's log lines during the decode; they are not read, as the finding below
    // covers the failure.
    EngineLines quiet;
    if (decodeImage(bytes, info.width, info.height) && info.width > 0 && info.height > 0) {
        info.readable = true;
    } else {
        reportBroken(name, bytes.empty() ? "the image file is empty" : "the image does not decode as PNG or JPEG");
    }
    return info;
}

void PackFiles::sound(const std::string& name, const Place& needer)
{
    // The first needer decides where a finding goes; later calls with the same name do nothing.
    if (!soundsChecked_.insert(name).second) return;
    if (reportIfMissing(name, "sound", needer)) return;
    std::string bytes;
    read(name, bytes);
    // Only the header is looked at; the sound is not decoded.
    if (!looksLikeAudio(bytes)) {
        reportBroken(name, bytes.empty() ? "the sound file is empty"
                                         : "the file is not audio the game can play (no WAV, MP3, Ogg or FLAC header)");
    }
}

// Remembered by `plist` alone, so the `texture` of the first call is the one checked. The frame
// names are filled in before the texture is looked at, and are there even when `readable` stays
// false because of the image.
const SheetInfo& PackFiles::sheet(const std::string& plist, const std::string& texture, const Place& needer)
{
    const auto known = sheets_.find(plist);
    if (known != sheets_.end()) return known->second;
    SheetInfo& info = sheets_[plist];
    if (reportIfMissing(plist, "sprite sheet", needer)) return info;

    std::string text;
    read(plist, text);
    engine::PlistValue root;
    std::string error;
    engine::SheetDescription sheet;
    bool parsed = false;
    std::vector<std::string> engineLines;
    {
        EngineLines capture;
        // The sheet parser runs only on a property list that parsed. The lines are copied out
        // before the capture ends with this block.
        parsed = engine::parsePropertyList(text, root, &error) && engine::parseSpriteSheet(root, plist, sheet);
        engineLines = capture.lines();
    }
    if (!error.empty()) {
        reportBroken(plist, "the sprite sheet is not a property list (" + error + ")");
        return info;
    }
    // Reported even when the parse succeeded, since the reader may complain about single frames
    // and still return a sheet.
    for (const std::string& line : engineLines) reportBroken(plist, "the engine's sheet reader says: " + line);
    if (!parsed) {
        if (engineLines.empty()) reportBroken(plist, "the file is not a sprite sheet");
        return info;
    }
    for (const engine::SheetFrame& frame : sheet.frames) {
        info.frames.insert(frame.name);
        // Aliases count as frame names too, so a request by alias is found.
        info.frames.insert(frame.aliases.begin(), frame.aliases.end());
    }

    // The game opens the sheet's own name for its image, whatever the inventory says.
    if (!sheet.textureName.empty() && !support::staysInsidePack(sheet.textureName)) {
        findings_.add(Place{plist, "", 0}, "names the texture \"" + sheet.textureName +
                                               "\", which is not a file name inside the pack; the game does not open it");
    }
    std::string textureName = texture;
    // The caller's texture comes first, then the one the sheet names, then the sheet's own name
    // with .png.
    if (textureName.empty()) textureName = sheet.textureName.empty() ? withPngExtension(plist) : sheet.textureName;
    // The `this->` is required: the new local variable has the same name and already hides the
    // method here.
    const ImageInfo& image = this->image(textureName, Place{plist, "", 0});
    if (!image.readable) return info;
    for (const engine::SheetFrame& frame : sheet.frames) {
        // The rectangle keeps the upright size, so a rotated frame swaps its sides: 30 x 50 takes
        // up 50 x 30 in the texture. A frame that ends exactly on the edge passes.
        const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
        const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
        if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0 || frame.rect.origin.x + w > static_cast<float>(image.width) ||
            frame.rect.origin.y + h > static_cast<float>(image.height)) {
            findings_.add(Place{plist, "frame \"" + frame.name + "\"", 0},
                          "lies outside its texture " + textureName + " (" + std::to_string(image.width) + " x " +
                              std::to_string(image.height) + " pixels)");
        }
    }
    // Frames outside the texture are reported above but do not make the sheet unreadable.
    info.readable = true;
    return info;
}

void PackFiles::particle(const std::string& name, const Place& needer)
{
    if (!particlesChecked_.insert(name).second) return;
    if (reportIfMissing(name, "particle file", needer)) return;
    std::string text;
    read(name, text);
    engine::PlistValue root;
    std::string error;
    if (!engine::parsePropertyList(text, root, &error)) {
        reportBroken(name, "the particle file is not a property list (" + error + ")");
        return;
    }
    engine::ParticleConfig config;
    bool parsed = false;
    std::vector<std::string> engineLines;
    {
        EngineLines capture;
        parsed = engine::parseParticleConfig(root, name, config);
        engineLines = capture.lines();
    }
    for (const std::string& line : engineLines) reportBroken(name, "the engine's particle reader says: " + line);
    if (!parsed) return;
    if (config.maxParticles == 0) reportBroken(name, "the particle file allows no particle, so it shows nothing");
    // Values no screen can show: a particle far larger than any texture, or living, moving or
    // circling beyond what a frame can hold. The engine quietly drops the wildest of them.
    const struct {
        const char* key;
        const char* variance;
        double limit;
    } magnitudes[] = {
        {"startParticleSize", "startParticleSizeVariance", 4096},
        {"finishParticleSize", "FinishParticleSizeVariance", 4096},
        {"particleLifespan", "particleLifespanVariance", 3600},
        {"speed", "speedVariance", 100000},
        {"maxRadius", "maxRadiusVariance", 100000},
        {"minRadius", "minRadiusVariance", 100000},
    };
    for (const auto& m : magnitudes) {
        // The largest size the value can reach in either direction: -3000 with a variance of 2000
        // counts as 5000, beyond the limit of 4096.
        const double value = std::fabs(root[m.key].asReal(0)) + std::fabs(root[m.variance].asReal(0));
        // Written as a negation so that NaN, which fails every comparison, is reported as well.
        if (!(value <= m.limit)) {
            reportBroken(name, std::string("the particle file's ") + m.key + " (with its variance) is " +
                                   support::decimalText(value) + ", beyond " + support::decimalText(m.limit) +
                                   "; no screen shows such a particle");
        }
    }

    // The engine takes the named texture first and the embedded image otherwise.
    if (!config.textureFileName.empty() && !support::staysInsidePack(config.textureFileName)) {
        reportIfMissing(config.textureFileName, "texture", Place{name, "", 0});
    } else if (!config.textureFileName.empty()) {
        std::string probe;
        // Tried without reporting, because an embedded image can still stand in for a missing
        // file. A file that is there but does not decode is reported by image(), and the embedded
        // one is then tried too.
        if (read(config.textureFileName, probe)) {
            if (image(config.textureFileName, Place{name, "", 0}).readable) return;
        }
    }
    if (!config.textureImageData.empty()) {
        std::string packed;
        std::string bytes;
        int width = 0;
        int height = 0;
        EngineLines quiet;
        if (engine::base64Decode(config.textureImageData, packed)) {
            // The embedded data may be compressed or not; when it does not inflate, the decoded
            // bytes are taken as the image itself.
            if (!engine::inflateData(packed, bytes)) bytes = std::move(packed);
            if (decodeImage(bytes, width, height)) return;
        }
        reportBroken(name, "the particle file's embedded image does not decode");
        return;
    }
    if (config.textureFileName.empty()) {
        reportBroken(name, "the particle file names no texture and embeds none");
    } else {
        // Reached when nothing is embedded, so the named file was the only source and its absence
        // now matters.
        reportIfMissing(config.textureFileName, "texture", Place{name, "", 0});
    }
}

}  // namespace contentcheck
