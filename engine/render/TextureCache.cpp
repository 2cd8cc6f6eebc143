/*
 * Loads images into a map from full path to texture, either at once in addImage or through one
 * worker thread in addImageAsync. The worker takes jobs from a queue, reads and decodes them, and
 * posts finishAsync, which stores the texture and runs the waiting callbacks. Both paths end in
 * insertDecoded, which also records failures. The textures, failures and waiting callbacks have no
 * lock, so the calls using them belong on the game thread; the mutex covers only what is shared
 * with the worker.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecode.h"

namespace engine {

namespace {

// Touches no cache state, so the worker and addImage can both use it. The loaded surface is freed
// even if conversion fails, and the result is then null.
SDL_Surface* decode(const std::string& bytes, const std::string& name)
{
    SDL_Surface* loaded = decodeImage(bytes.data(), bytes.size(), name);
    if (!loaded) return nullptr;
    // Converted here so the game thread only wraps the pixels.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    return rgba;
}

}  // namespace

TextureCache::Decoded::~Decoded()
{
    if (surface) SDL_FreeSurface(surface);
}

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache()
{
    poster_ = [](std::function<void()> task) { Director::shared().post(std::move(task)); };
}

TextureCache::~TextureCache()
{
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep. A job in progress is finished before the join
        // returns; queued ones are dropped.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string TextureCache::keyFor(const std::string& name) const
{
    if (name.empty()) return {};
    return FileUtils::shared().findFullPath(name);
}

Texture2D* TextureCache::insertDecoded(const std::string& key, const std::string& name, SurfacePtr surface)
{
    Texture2D* texture = nullptr;
    // The exchange empties the holder, so its destructor does not free a surface the texture has
    // taken over.
    if (surface && surface->surface) texture = Texture2D::createWithSurface(std::exchange(surface->surface, nullptr));
    if (!texture) {
        if (failed_.insert(key).second) log("TextureCache: cannot decode image %s", name.c_str());
        return nullptr;
    }
    textures_[key].reset(texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    std::string key = keyFor(name);
    if (key.empty()) {
        // A name that resolves to no path is remembered only to silence the log: the lookup runs
        // again on each call, so a file that appears later is found. Failures stored under a full
        // path do stop further attempts.
        if (failed_.insert(name).second) log("TextureCache: image not found: %s", name.c_str());
        return nullptr;
    }
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    if (failed_.count(key)) return nullptr;
    std::string bytes;
    if (!FileUtils::shared().getFileData(key, bytes)) {
        if (failed_.insert(key).second) log("TextureCache: cannot read image %s", name.c_str());
        return nullptr;
    }
    auto decoded = std::make_shared<Decoded>();
    decoded->surface = decode(bytes, name);
    return insertDecoded(key, name, std::move(decoded));
}

void TextureCache::addImageAsync(const std::string& name, Callback callback)
{
    std::string key = keyFor(name);
    // The texture is looked up at delivery, not captured now, so an image removed in between
    // arrives as null.
    auto deliver = [this, callback = std::move(callback), key]() mutable {
        if (!callback) return;
        auto found = textures_.find(key);
        callback(found == textures_.end() ? nullptr : found->second.get());
    };
    if (key.empty()) {
        if (failed_.insert(name).second) log("TextureCache: image not found: %s", name.c_str());
        post(std::move(deliver));
        return;
    }
    if (textures_.count(key) || failed_.count(key)) {
        post(std::move(deliver));
        return;
    }
    auto& queue = waiting_[key];
    bool first = queue.empty();
    // Pushed even when the callback is empty, so the queue shows that a decode is pending. Three
    // requests for one path before it finishes make one job and three entries.
    queue.push_back([deliver = std::move(deliver)](Texture2D*) mutable { deliver(); });
    if (!first) return;  // already being decoded
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{key, name});
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void TextureCache::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so waitForAsyncDecodes cannot see an empty queue
            // while a job is still in hand.
            busy_ = true;
        }
        std::string bytes;
        auto surface = std::make_shared<Decoded>();
        // FileUtils reads from any thread.
        if (FileUtils::shared().getFileData(job.key, bytes)) surface->surface = decode(bytes, job.name);
        // Called without the lock, since post takes the same mutex. busy_ is cleared only
        // afterwards, so a waiter wakes once the result has been posted.
        post([this, key = job.key, name = job.name, surface]() { finishAsync(key, name, surface); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void TextureCache::finishAsync(const std::string& key, const std::string& name, SurfacePtr surface)
{
    // addImage may have loaded the same path meanwhile; that texture is kept and the worker's
    // surface is freed with its holder.
    if (!textures_.count(key)) insertDecoded(key, name, std::move(surface));
    auto found = waiting_.find(key);
    if (found == waiting_.end()) return;
    // Taken out of the map before running, so a callback that requests the same path again cannot
    // alter the list being walked.
    std::vector<Callback> callbacks = std::move(found->second);
    waiting_.erase(found);
    auto loaded = textures_.find(key);
    Texture2D* texture = loaded == textures_.end() ? nullptr : loaded->second.get();
    for (Callback& callback : callbacks) callback(texture);
}

void TextureCache::post(std::function<void()> task)
{
    Poster poster;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied so it runs unlocked: a poster that runs the task at once may lead back into
        // addImageAsync, which locks this mutex.
        poster = poster_;
    }
    if (poster) poster(std::move(task));
}

void TextureCache::setPoster(Poster poster)
{
    std::lock_guard<std::mutex> lock(mutex_);
    poster_ = std::move(poster);
}

void TextureCache::waitForAsyncDecodes()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

Texture2D* TextureCache::textureForKey(const std::string& name) const
{
    if (name.empty()) return nullptr;
    // Tried as given first, because keys passed to addTexture need not be file paths.
    auto direct = textures_.find(name);
    if (direct != textures_.end()) return direct->second.get();
    std::string key = FileUtils::shared().findFullPath(name);
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (!texture || key.empty()) return;
    textures_[key].reset(texture);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // Walks the whole map because one texture can be registered under several keys.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    if (textures_.erase(name)) return;
    std::string key = keyFor(name);
    textures_.erase(key);
    // Clearing both the path and the name lets a failed image be tried, and logged, again.
    failed_.erase(key);
    failed_.erase(name);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->retainCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures()
{
    // Queued decodes and waiting callbacks stay, so a load under way still adds its texture
    // afterwards.
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
