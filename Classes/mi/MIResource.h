#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

// One file a layer declared it needs, and the process-wide bookkeeping of what is loaded.
//
// Declarations are made in a layer's constructor and queued by the layer's prepareResource; the
// file itself is loaded once, however many layers declare it. A loaded file has one record in the
// loaded list whose use count is the number of declarations currently using it, plus one when the
// file is kept. The file is unloaded when its last user goes, unless it is kept: kept files stay
// loaded until finalizeStatic. Two declarations with the same file name are the same resource.
//
// Game thread only.
class MIResource : public engine::Ref {
public:
    enum Type {
        TYPE_PLIST = 0,     // sprite sheet: frames into the sprite-frame cache
        TYPE_IMAGE = 1,     // texture cache
        TYPE_SOUND = 2,     // sound effect
        TYPE_MUSIC = 3,     // background music (preloaded; never unloaded)
        TYPE_ARMATURE = 4   // skeletal animation: image (the identity), sheet and configuration file
    };

    MIResource(int type, const std::string& fileName, const std::string& plistPath = "",
               const std::string& configFilePath = "", bool keep = false);

    virtual bool getLoaded() const { return loaded_; }
    virtual void setLoaded(bool loaded) { loaded_ = loaded; }
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual const std::string& getFileName() const { return fileName_; }
    virtual void setFileName(const std::string& fileName) { fileName_ = fileName; }
    virtual const std::string& getPlistPath() const { return plistPath_; }
    virtual void setPlistPath(const std::string& path) { plistPath_ = path; }
    virtual const std::string& getConfigFilePath() const { return configFilePath_; }
    virtual void setConfigFilePath(const std::string& path) { configFilePath_ = path; }
    virtual bool getKeepResource() const { return keep_; }
    virtual void setKeepResource(bool keep) { keep_ = keep; }

    // Of a loaded record: the declarations using its file, plus one when the file is kept.
    int getUseCount() const { return useCount_; }

    // Creates (and releases) the four global lists.
    static void initStatic();
    static void finalizeStatic();

    // The first entry of `list` with that file name, or null (also for a null list).
    static MIResource* findResource(const std::string& fileName, const engine::Array* list);
    static void removeResource(const std::string& fileName, engine::Array* list);

    // Queues `resource` unless its file is already pending or kept; 1 when queued, else 0.
    static int addLoadResource(MIResource* resource);
    // For a declaration with the keep flag: 0 when its file is kept already, else queues it (if
    // it is not pending yet) and returns 1.
    int addKeepResource();

    // Makes the file available, loading it unless it is loaded already; marks this declaration
    // loaded. Returns 1 (loading is synchronous).
    int load();
    // Loads every pending declaration in order, then empties the pending list; returns how many
    // loads returned 1.
    static int loadStatic();
    static void loadCompleteStatic();

    // Queues this declaration's file for the next recycle, if the file is loaded.
    void addRecycleResource();
    // Gives up this declaration's use of its file; the last user of a file that is not kept
    // removes it from its cache.
    void unload();
    static void recycleStatic();

    // Logs the file name of every loaded record between two rules.
    static void dumpInfo();

    // The lists themselves (null before initStatic and after finalizeStatic).
    static engine::Array* pendingList() { return s_pLoadResourceArray; }
    static engine::Array* loadedList() { return s_pResourceArray; }
    static engine::Array* keptList() { return s_pKeepResourceArray; }
    static engine::Array* recycleList() { return s_pRecycleResourceArray; }

    // The loaded record of a file, or null.
    static MIResource* loadedRecord(const std::string& fileName);

private:
    // Loads or unloads the file in the engine's cache for its kind.
    void loadFile() const;
    void unloadFile() const;
    void loadArmature() const;
    void unloadArmature() const;

    // Plain pointers, each holding one reference: no static destructor may touch the caches.
    static engine::Array* s_pLoadResourceArray;
    static engine::Array* s_pResourceArray;
    static engine::Array* s_pKeepResourceArray;
    static engine::Array* s_pRecycleResourceArray;

    int type_;
    std::string fileName_;
    std::string plistPath_;
    std::string configFilePath_;
    bool keep_;
    bool loaded_ = false;
    int useCount_ = 0;
};
