/*
 * Tracks files by name through four lists: pending, loaded, kept and recycle. Declarations wait in
 * the pending list until loadStatic runs load on them, which either counts one more use on an
 * existing record or loads the file and makes a record. addRecycleResource and recycleStatic later
 * pass declarations to unload, which lowers the count and drops the file with its last use. The
 * lists exist only between initStatic and finalizeStatic.
 */
#include "mi/MIResource.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

engine::Array* MIResource::s_pLoadResourceArray = nullptr;
engine::Array* MIResource::s_pResourceArray = nullptr;
engine::Array* MIResource::s_pKeepResourceArray = nullptr;
engine::Array* MIResource::s_pRecycleResourceArray = nullptr;

namespace {

engine::Array* newList()
{
    engine::Array* list = engine::Array::create();
    list->retain();
    return list;
}

// Clearing the pointer as well lets initStatic build new lists later and makes a second drop
// harmless.
void dropList(engine::Array*& list)
{
    if (!list) return;
    list->release();
    list = nullptr;
}

}  // namespace

MIResource::MIResource(int type, const std::string& fileName, const std::string& plistPath,
                       const std::string& configFilePath, bool keep)
    : type_(type), fileName_(fileName), plistPath_(plistPath), configFilePath_(configFilePath), keep_(keep)
{
}

void MIResource::initStatic()
{
    // The lists are made and dropped together, so one stands for all four; a repeated call keeps
    // the current bookkeeping.
    if (s_pResourceArray) return;
    s_pLoadResourceArray = newList();
    s_pResourceArray = newList();
    s_pKeepResourceArray = newList();
    s_pRecycleResourceArray = newList();
}

void MIResource::finalizeStatic()
{
    // The caches keep their files: the process is ending.
    dropList(s_pLoadResourceArray);
    dropList(s_pRecycleResourceArray);
    dropList(s_pKeepResourceArray);
    dropList(s_pResourceArray);
}

// A linear search by exact name. The cast is unchecked, so the list may hold nothing but
// MIResource objects.
MIResource* MIResource::findResource(const std::string& fileName, const engine::Array* list)
{
    if (!list) return nullptr;
    for (engine::Ref* item : *list) {
        auto* resource = static_cast<MIResource*>(item);
        if (resource->getFileName() == fileName) return resource;
    }
    return nullptr;
}

void MIResource::removeResource(const std::string& fileName, engine::Array* list)
{
    if (MIResource* found = findResource(fileName, list)) list->removeObject(found);
}

MIResource* MIResource::loadedRecord(const std::string& fileName)
{
    return findResource(fileName, s_pResourceArray);
}

int MIResource::addLoadResource(MIResource* resource)
{
    if (!resource) return 0;
    if (!s_pLoadResourceArray) {
        engine::logError("MIResource: lists not initialised; %s is not queued", resource->getFileName().c_str());
        return 0;
    }
    const std::string& name = resource->getFileName();
    // A file that is loaded but not kept still gets queued, because its new user has to pass
    // through load to be counted.
    if (findResource(name, s_pLoadResourceArray) || findResource(name, s_pKeepResourceArray)) return 0;
    s_pLoadResourceArray->addObject(resource);
    return 1;
}

int MIResource::addKeepResource()
{
    if (findResource(fileName_, s_pKeepResourceArray)) return 0;
    addLoadResource(this);
    return 1;
}

int MIResource::load()
{
    if (MIResource* record = loadedRecord(fileName_)) {
        ++record->useCount_;
        // A file first loaded by a plain declaration becomes kept with its first kept one, so
        // that later kept declarations of it are recognised as loaded.
        if (keep_ && !record->keep_ && s_pKeepResourceArray) {
            // Example: a plain declaration loads the file with count 1, then a kept one raises it
            // to 2 and this step to 3. When both unload, 1 remains and the file stays.
            record->keep_ = true;
            ++record->useCount_;
            s_pKeepResourceArray->addObject(record);
        }
        loaded_ = true;
        return 1;
    }
    // A file that fails to load has been reported by its cache; it still counts as handled so
    // that a scene switch completes.
    loadFile();
    if (s_pResourceArray) {
        // The record is a separate object from the declaration, so the count survives when the
        // declaring layer goes away.
        auto record = engine::makeRef<MIResource>(type_, fileName_, plistPath_, configFilePath_, keep_);
        // A kept file starts at 2, one for this declaration and one for the keep flag, so
        // unloading this declaration leaves 1.
        record->useCount_ = keep_ ? 2 : 1;
        s_pResourceArray->addObject(record.get());
        if (keep_ && s_pKeepResourceArray) s_pKeepResourceArray->addObject(record.get());
    }
    loaded_ = true;
    return 1;
}

int MIResource::loadStatic()
{
    if (!s_pLoadResourceArray) return 0;
    // An index loop: an entry appended while loading is loaded too before the list is emptied.
    engine::RefPtr<engine::Array> pending(s_pLoadResourceArray);
    int loadedCount = 0;
    for (std::size_t i = 0; i < pending->count(); ++i) {
        // Holding a reference keeps the entry alive even if its load changes the list.
        engine::RefPtr<MIResource> resource(static_cast<MIResource*>(pending->objectAtIndex(i)));
        loadedCount += resource->load();
    }
    loadCompleteStatic();
    return loadedCount;
}

void MIResource::loadCompleteStatic()
{
    if (s_pLoadResourceArray) s_pLoadResourceArray->removeAllObjects();
}

void MIResource::addRecycleResource()
{
    if (!s_pRecycleResourceArray || !loadedRecord(fileName_)) return;
    s_pRecycleResourceArray->addObject(this);
}

void MIResource::unload()
{
    // A declaration that never loaded holds no use of the file: giving one back would take
    // another layer's.
    if (!loaded_) return;
    MIResource* record = loadedRecord(fileName_);
    // Without a record there is no count to lower, so only the flag is cleared.
    if (!record) {
        loaded_ = false;
        return;
    }
    // With two users, the first unload takes the count from 2 to 1, and the second finds 1 and
    // removes the file.
    if (record->useCount_ <= 1) {
        record->unloadFile();
        // The lists may hold the last references to the record; this one keeps it valid until both
        // removals are done.
        engine::RefPtr<MIResource> keepAlive(record);
        removeResource(fileName_, s_pKeepResourceArray);
        s_pResourceArray->removeObject(record);
    } else {
        --record->useCount_;
    }
    loaded_ = false;
}

void MIResource::recycleStatic()
{
    if (!s_pRecycleResourceArray) return;
    engine::RefPtr<engine::Array> recycle(s_pRecycleResourceArray);
    for (std::size_t i = 0; i < recycle->count(); ++i) {
        engine::RefPtr<MIResource> resource(static_cast<MIResource*>(recycle->objectAtIndex(i)));
        // The same declaration may be queued twice: the first unload clears loaded_, and the
        // second then returns without giving up another use.
        resource->unload();
    }
    recycle->removeAllObjects();
}

void MIResource::dumpInfo()
{
    engine::log("--------------------------------------");
    if (s_pResourceArray) {
        for (engine::Ref* item : *s_pResourceArray) {
            engine::log("%s", static_cast<MIResource*>(item)->getFileName().c_str());
        }
    }
    engine::log("======================================");
}
