#pragma once

// Shared by the data and settings tests: a scratch writable directory holding the settings
// file, a profile created over it, and in-memory XML fixtures.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace datatest {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "prismhold-data-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string slashPath() const { return path_ + "/"; }
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(path_ + "/" + name, std::ios::binary) << content;
    }

private:
    std::string path_;
};

// Where the settings point between tests: an empty directory of this process, never the
// player's real one.
inline const TempDir& idleWritableDir()
{
    static const TempDir dir;
    return dir;
}

// Points the settings store at a fresh, empty writable directory for one test.
class ScratchSettings {
public:
    ScratchSettings()
    {
        engine::FileUtils::shared().setWritablePath(dir_.slashPath());
        engine::SettingsStore::shared().reload();
    }
    ~ScratchSettings()
    {
        engine::FileUtils::shared().setWritablePath(idleWritableDir().slashPath());
        engine::SettingsStore::shared().reload();
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

// A shared profile over scratch settings (a first run: every default), released afterwards.
class ScopedProfile {
public:
    ScopedProfile() { Profile::initStatic(); }
    ~ScopedProfile() { Profile::finalizeStatic(); }
    Profile* operator->() const { return Profile::sharedProfile(); }
    const ScratchSettings& settings() const { return settings_; }

private:
    ScratchSettings settings_;
    engine::AutoreleasePool pool_;
};

// The entries of an engine list as records of one kind.
template <class Record>
std::vector<Record*> items(const engine::Array* list)
{
    std::vector<Record*> result;
    if (list)
        for (engine::Ref* object : *list) result.push_back(static_cast<Record*>(object));
    return result;
}

template <class Record>
std::vector<int> ids(const engine::Array* list)
{
    std::vector<int> result;
    for (Record* record : items<Record>(list)) result.push_back(record->getId());
    return result;
}

// Parses an XML fixture; root() is its first element (null if it is not XML).
class Fixture {
public:
    explicit Fixture(const std::string& xml) { document_.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8); }
    TiXmlElement* root() { return document_.FirstChildElement(); }

private:
    TiXmlDocument document_;
};

}  // namespace datatest
