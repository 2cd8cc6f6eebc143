#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Scene;
class TransitionScene;
}  // namespace engine

class MIConnectingLayer;
class MILoadingLayer;
class MIMainLayer;
class MIMessageLayer;
class MINotifyProtocolHeaderDecoder;
class MIProtocol;

// The framework's service object, one per process. The game subclasses it to supply its own
// loading screen, message box and connecting popup, and to apply its audio settings.
class MI : public engine::Ref {
public:
    // Both paths of a scene switch end in one fade of this length into the new scene.
    static constexpr float SCENE_FADE_DURATION = 0.5f;

    MI() = default;

    virtual MINotifyProtocolHeaderDecoder* getNotifyProtocolHeaderDecoder() { return nullptr; }
    // Switches to the scene of `layer`, a newly constructed main layer whose only reference the
    // caller hands over. Its resources are loaded first: behind the loading screen, one file per
    // frame, when there is anything to load; otherwise at once. Then the layer is initialised and
    // faded in. A given `transition` replaces the fade of the direct path.
    virtual void replaceMainLayer(MIMainLayer* layer, engine::TransitionScene* transition);
    // The factories return a new object (one reference, for the caller), or null.
    virtual MILoadingLayer* createLoadingLayer() { return nullptr; }
    virtual MIConnectingLayer* createConnectingLayer() { return nullptr; }
    virtual MIMessageLayer* createMessageLayer() { return nullptr; }
    // The "waiting for the server" popup on `owner` for `protocol`, timing out after `ticks`
    // network frames; ignored while `owner` shows one already.
    virtual void showConnectingLayer(MIMainLayer* owner, MIProtocol* protocol, int ticks);
    // A message box on `owner`: mode 0 has one button (tag 1000), mode 1 two (1000, 1001). The
    // answer goes to owner->onMessageLayerResult(button, tag, userObject) before the box closes.
    virtual void showMessageLayer(const std::string& text, MIMainLayer* owner, int mode, const std::string& text2,
                                  engine::Ref* userObject, int tag);
    virtual std::string getFontName() { return "Arial"; }
    virtual std::string getWritablePath();
    // The effect id, or 0 when nothing plays.
    virtual int playSound(const std::string& file, bool loop);
    // Never restarts the music that is current; an empty name stops the music.
    virtual void playMusic(const std::string& file, bool loop);
    virtual void sendProtocol(MIProtocol* protocol, MIMainLayer* owner);

    static MI* sharedMI() { return s_sharedMI; }
    // Takes over the caller's reference to `mi`; sets up the network client, seeds the random
    // generator with the time and creates the resource lists.
    static void initStatic(MI* mi);
    static void finalizeStatic();
    static int currentZOrder() { return s_zOrder; }
    // The writable directory becomes the only search path, ahead of the packaged assets.
    static void addWritePathToSearchPath();

    // Holds one reference; a plain pointer so that no static destructor runs game code.
    static MI* s_sharedMI;
    // The popup z-order counter: 0 after a main layer's initialisation, +100 per popup.
    static int s_zOrder;
    // The music now playing, empty for none.
    static std::string s_backgroundMusicFile;

private:
    // The scene `layer` is in, wrapping it into a new one when it has none.
    static engine::Scene* sceneFor(MIMainLayer* layer);
    void switchDirectly(MIMainLayer* layer, engine::TransitionScene* transition);
};
