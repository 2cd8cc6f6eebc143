#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
}

class MIProtocol;
class MIResource;

// The base of every framework layer. Its constructor (or a subclass's) declares the files the
// layer needs; they are loaded before the layer is initialised and given back when it is
// destroyed (see MIResource). Its opacity reaches every visible descendant, and it can clip its
// content to a rectangle.
class MILayer : public engine::Layer, public engine::ColorOpacity {
public:
    MILayer();
    ~MILayer() override;

    // For layers that live inside a scene: loads what the layer declared, synchronously, then
    // initialises it. `userData` is for subclasses.
    virtual bool initAsSubLayer(void* userData);
    // Message-box answer; 0 = not handled.
    virtual int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject);
    virtual int onReceiveNetResponse(MIProtocol* protocol);
    virtual int onReceiveNetNotify(MIProtocol* protocol);
    // Logs "net event:%d".
    virtual int onNetStatusChanged(int event, MIProtocol* protocol);
    // Removes the layer from its parent, with cleanup.
    virtual void leave(void* userData);

    // Declarations, made before the layer is initialised.
    virtual void addUsedImageName(const std::string& file, bool keep = false);
    virtual void addPlistFile(const std::string& file, bool keep = false);
    virtual void addArmatureData(const std::string& image, const std::string& plist, const std::string& config,
                                 bool keep = false);
    virtual void addSoundFile(const std::string& file, bool keep = false);
    virtual void addMusicFile(const std::string& file, bool keep = false);
    // Declares an image and loads it at once.
    virtual MIResource* addLoadedImageByName(const std::string& file);
    // Gives the file back and forgets the declaration.
    virtual void removeLoadedResource(MIResource* resource);
    virtual void removeLoadedResourceByName(const std::string& file);

    // Colour does not apply to a layer (white, never cascades); opacity is stored and set on
    // every visible descendant that takes it.
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override;
    const engine::Color3B& getDisplayedColor() const override;
    std::uint8_t getOpacity() const override { return opacity_; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getDisplayedOpacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return false; }
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool enabled) override;
    bool isCascadeOpacityEnabled() const override { return true; }
    void setCascadeOpacityEnabled(bool enabled) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    virtual engine::Array* getResourceArray() const { return resources_.get(); }

    void visit(engine::Renderer& renderer) override;

    // Queues the declared files that are neither pending nor kept; returns how many were queued.
    int prepareResource();
    // With `enable`, clips to a rectangle of rect's size (fractions of the content size) whose
    // corner is the layer's position in world space at the time of the call.
    void clipContent(const engine::Rect& rect, bool enable);
    bool isClipping() const { return clipping_; }
    const engine::Rect& getClipRect() const { return clipRect_; }

private:
    void declare(int type, const std::string& file, const std::string& plist, const std::string& config, bool keep);

    engine::RefPtr<engine::Array> resources_;
    engine::Rect clipRect_;
    bool clipping_ = false;
    std::uint8_t opacity_ = 255;
};
