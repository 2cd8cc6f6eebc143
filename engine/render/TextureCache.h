#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

struct SDL_Surface;

namespace engine {

// Images by name (PNG or JPEG, found through FileUtils), decoded once and shared. A name that
// cannot be found or decoded is logged once and reads as null; the caller draws without it.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;
    // Hands a finished asynchronous load to the game thread.
    using Poster = std::function<void(std::function<void()>)>;

    static TextureCache& shared();

    Texture2D* addImage(const std::string& name);
    // Decodes on a worker thread; `callback` runs on the game thread with the texture (or null),
    // never inside this call, even when the image is already loaded.
    void addImageAsync(const std::string& name, Callback callback);
    // The loaded texture of that name, or null; never loads.
    Texture2D* textureForKey(const std::string& name) const;
    // Registers a texture made in memory under a key of the caller's choosing.
    void addTexture(Texture2D* texture, const std::string& key);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture nothing else holds.
    void removeUnusedTextures();
    // Drops every texture, and forgets which names failed so they are tried again.
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    // Where asynchronous results go; the default posts to the director's game-thread queue.
    void setPoster(Poster poster);
    // Blocks until the worker has decoded everything asked of it and posted the results (tests).
    void waitForAsyncDecodes();

    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache();

    // A decoded image on its way to the game thread; freed if it never arrives.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        ~Decoded();
    };
    using SurfacePtr = std::shared_ptr<Decoded>;
    struct Job {
        std::string key;   // full path
        std::string name;  // as asked, for the log
    };

    std::string keyFor(const std::string& name) const;
    Texture2D* insertDecoded(const std::string& key, const std::string& name, SurfacePtr surface);
    void workerLoop();
    void finishAsync(const std::string& key, const std::string& name, SurfacePtr surface);
    void post(std::function<void()> task);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> failed_;
    std::unordered_map<std::string, std::vector<Callback>> waiting_;

    std::mutex mutex_;  // guards jobs_, busy_, stopping_, poster_
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    Poster poster_;
    std::thread worker_;
};

}  // namespace engine
