/*
 * Checks a game pack against what the game loads from it and records each mismatch as a finding.
 * checkAssets makes one PackFiles for the run and gives it first the images and frames the tables
 * name, then the inventory's lists, then the armatures. An armature file is parsed with the
 * engine's own reader, and the parsed data then goes through separate passes for played bones and
 * movements, particle displays and sprite frames. A check that can't go on returns early, and the
 * run continues with the next file.
 */
#include "AssetChecks.h"

#include <set>

#include "GameNeeds.h"
#include "PackFiles.h"
#include "engine/armature/ArmatureJsonReader.h"

namespace contentcheck {

namespace {

const ArmatureEntry* inventoryEntry(const AssetInventory& inventory, const std::string& config)
{
    for (const ArmatureEntry& entry : inventory.armatures) {
        if (entry.config == config) return &entry;
    }
    return nullptr;
}

// Returns a pointer into data, so data must stay alive and unmodified while the result is used;
// null means no armature has exactly this name.
const engine::ArmatureData* armatureNamed(const engine::ArmatureFileData& data, const std::string& name)
{
    for (const engine::ArmatureData& armature : data.armatures) {
        if (armature.name == name) return &armature;
    }
    return nullptr;
}

// Animations are a separate list from armatures and are matched by the armature's name, so either
// can be present without the other.
const engine::AnimationData* animationNamed(const engine::ArmatureFileData& data, const std::string& name)
{
    for (const engine::AnimationData& animation : data.animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

// Bones and movements the game plays on this armature.
void checkPlayedParts(const needs::ArmatureNeed& need, const engine::ArmatureFileData& data, Findings& findings)
{
    const Place place{need.config, std::string("armature \"") + need.armature + "\"", 0};
    const engine::ArmatureData* armature = armatureNamed(data, need.armature);
    const engine::AnimationData* animation = animationNamed(data, need.armature);
    if (!armature) {
        std::string present;
        for (const engine::ArmatureData& other : data.armatures) {
            present += (present.empty() ? "\"" : ", \"") + other.name + "\"";
        }
        findings.add(place, std::string(animation ? "is not in the file" : "is not in the file, nor its animation") +
                                (present.empty() ? std::string() : " (the file holds " + present + ")") +
                                "; the game creates the armature by this name");
        // A missing armature doesn't end the check if its animation exists, because the movements
        // below are read from the animation alone. With neither, there is nothing left to compare.
        if (!animation) return;
    } else {
        std::set<std::string> bones;
        for (const engine::BoneData& bone : armature->bones) bones.insert(bone.name);
        for (const char* bone : need.bones) {
            if (!bones.count(bone)) findings.add(place, std::string("has no bone \"") + bone + "\", which the game colours");
        }
    }
    if (!animation) {
        findings.add(place, "has no animation of its name; the game plays its movements by index");
        return;
    }
    const int count = static_cast<int>(animation->movements.size());
    // Movements are numbered from 0, so a need of 5 covers indices 0 to 4. A file with 3 gets this
    // finding, while extra movements are accepted.
    if (count < need.movements) {
        findings.add(place, "has " + std::to_string(count) + " movements; the game plays movements 0 to " +
                                std::to_string(need.movements - 1) + " by index");
    }
    for (const needs::MovementNeed& movement : need.named) {
        // This test must come before the vector is indexed: with 3 movements, index 3 is already
        // out of range. The loop goes on, so the other named movements are still checked.
        if (movement.index >= count) {
            findings.add(place, "has no movement " + std::to_string(movement.index) + " (\"" + movement.name +
                                    "\"), whose end the game waits for");
            continue;
        }
        const engine::MovementData& played = animation->movements[static_cast<std::size_t>(movement.index)];
        if (played.name != movement.name) {
            findings.add(place, "movement " + std::to_string(movement.index) + " is \"" + played.name +
                                    "\"; the game plays it by index and waits for the end of \"" + movement.name + "\"");
        } else if (movement.mustLoop && !played.loop) {
            findings.add(place, std::string("movement \"") + movement.name +
                                    "\" does not loop; the game waits for its loop-complete event");
        }
    }
}

// Every sprite a bone shows must be a frame of the armature's sheet.
void checkDisplays(const std::string& config, const engine::ArmatureFileData& data, const std::string& plist,
                   const SheetInfo& sheet, const std::string& onlyArmature, Findings& findings)
{
    for (const engine::ArmatureData& armature : data.armatures) {
        if (!onlyArmature.empty() && armature.name != onlyArmature) continue;
        for (const engine::BoneData& bone : armature.bones) {
            for (const engine::DisplayData& display : bone.displays) {
                if (display.type != engine::DisplayType::Sprite || display.name.empty()) continue;
                if (!sheet.frames.count(display.name)) {
                    findings.add(Place{config, "armature \"" + armature.name + "\", bone \"" + bone.name + "\"", 0},
                                 "shows the frame \"" + display.name + "\", which " + plist + " does not have");
                }
            }
        }
    }
}

// Every particle display names a particle file the engine can run; the engine looks for it next
// to the configuration first.
void checkParticleDisplays(const std::string& config, const engine::ArmatureFileData& data, PackFiles& files,
                           Findings& findings)
{
    // The slash stays in the folder so that a name can be appended directly: "fx/hero.json" gives
    // "fx/". A config without a slash gives an empty folder, and the lookup beside it is skipped.
    const std::size_t slash = config.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : config.substr(0, slash + 1);
    for (const engine::ArmatureData& armature : data.armatures) {
        for (const engine::BoneData& bone : armature.bones) {
            for (const engine::DisplayData& display : bone.displays) {
                if (display.type != engine::DisplayType::Particle) continue;
                const Place place{config, "armature \"" + armature.name + "\", bone \"" + bone.name + "\"", 0};
                if (display.plist.empty()) {
                    findings.add(place, "has a particle display that names no particle file (plist)");
                    continue;
                }
                std::string name = display.plist;
                std::string probe;
                // The read serves only to test that the file exists beside the configuration; the
                // text in probe is not used. If it fails, the name is passed on as written.
                if (!folder.empty() && files.read(folder + name, probe)) name = folder + name;
                files.particle(name, place);
            }
        }
    }
}

// need is null for an armature that only the inventory lists: the bone and movement checks are
// then skipped, and the sprite check covers each armature in the file instead of just the needed
// one.
void checkArmature(const std::string& config, const needs::ArmatureNeed* need, const AssetInventory& inventory,
                   PackFiles& files, Findings& findings)
{
    const Place inventoryPlace{config, "", 0};
    if (files.reportIfMissing(config, "armature file", inventoryPlace)) return;
    std::string text;
    files.read(config, text);
    engine::ArmatureFileData data;
    bool parsed = false;
    std::vector<std::string> engineLines;
    {
        EngineLines capture;
        parsed = engine::parseArmatureJson(text, config, data);
        engineLines = capture.lines();
    }
    // Reader lines are reported even when parsing succeeded, so this loop must stay ahead of the
    // return below.
    for (const std::string& line : engineLines) files.reportBroken(config, "the engine's armature reader says: " + line);
    if (!parsed) return;
    if (need) checkPlayedParts(*need, data, findings);
    checkParticleDisplays(config, data, files, findings);

    // The game loads the armature with the image and sheet of its inventory entry; without one,
    // those the file itself names.
    std::string image;
    std::string plist;
    // The entry is taken whole: image and plist both come from it and are not mixed with the
    // file's own paths. Without an entry the first path of each list is used, and an empty list
    // leaves its string empty.
    if (const ArmatureEntry* entry = inventoryEntry(inventory, config)) {
        image = entry->image;
        plist = entry->plist;
    } else {
        if (!data.sheetPaths.empty()) plist = data.sheetPaths.front();
        if (!data.imagePaths.empty()) image = data.imagePaths.front();
    }
    if (plist.empty()) {
        files.reportBroken(config, "names no sprite sheet for its bones (config_file_path)");
        return;
    }
    const SheetInfo& sheet = files.sheet(plist, image, inventoryPlace);
    // Displays are compared only with a sheet that could be read; otherwise one bad sheet would
    // also bring a finding for sprite after sprite.
    if (sheet.readable) checkDisplays(config, data, plist, sheet, need ? need->armature : "", findings);
}

}  // namespace

void checkAssets(const std::string& dir, const AssetInventory& inventory, const TableFacts& facts, Findings& findings)
{
    PackFiles files(dir, findings);

    // Named by the tables first, so a missing file is reported at the record that names it.
    for (const NamedFile& named : facts.images) files.image(named.name, named.place);
    for (const NamedFrame& named : facts.frames) {
        // texture stays empty when the inventory doesn't list the sheet. The loop runs to its end,
        // so if several entries share a plist, the last one's image is used.
        std::string texture;
        for (const SheetEntry& sheet : inventory.sheets) {
            if (sheet.plist == named.sheet) texture = sheet.image;
        }
        const SheetInfo& sheet = files.sheet(named.sheet, texture, Place{named.sheet, "", 0});
        if (sheet.readable && !sheet.frames.count(named.frame)) {
            findings.add(named.place, named.attribute + " \"" + named.frame + "\" is not a frame of " + named.sheet);
        }
    }

    for (const std::string& name : inventory.images) files.image(name, Place{name, "", 0});
    for (const std::string& name : inventory.sounds) files.sound(name, Place{name, "", 0});
    for (const std::string& name : inventory.particles) files.particle(name, Place{name, "", 0});
    for (const SheetEntry& entry : inventory.sheets) {
        const SheetInfo& sheet = files.sheet(entry.plist, entry.image, Place{entry.plist, "", 0});
        if (!sheet.readable) continue;
        for (const std::string& frame : entry.frames) {
            if (!sheet.frames.count(frame)) {
                findings.add(Place{entry.plist, "", 0}, "has no frame \"" + frame + "\", which the game shows");
            }
        }
    }

    // Configurations checked against a need are remembered so that the inventory pass doesn't
    // repeat them without one. The first loop ignores the result of insert, because two needs may
    // share a file yet ask for different armatures.
    std::set<std::string> armaturesDone;
    for (const needs::ArmatureNeed& need : needs::armatures()) {
        armaturesDone.insert(need.config);
        checkArmature(need.config, &need, inventory, files, findings);
    }
    for (const ArmatureEntry& entry : inventory.armatures) {
        // insert gives true only for a configuration not seen before, so an entry listed twice is
        // checked once.
        if (armaturesDone.insert(entry.config).second) checkArmature(entry.config, nullptr, inventory, files, findings);
    }
}

}  // namespace contentcheck
