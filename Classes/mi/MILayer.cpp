/*
 * Keeps the list of files a layer declares and ties their loading to the layer's life.
 * Declarations only go into the list; initAsSubLayer queues them, has them loaded and then runs
 * init, and the destructor gives loaded files back and withdraws what is still queued. The queue
 * belongs to MIResource and is shared, so a layer takes out just its own entries. The rest of the
 * code pushes opacity down the visible tree and clips drawing to a rectangle fixed when
 * clipContent is called.
 */
#include "mi/MILayer.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/render/ScissorScope.h"
#include "mi/MIResource.h"

namespace {

// Kept at file level because the colour getters return a reference, which has to outlive the call.
const engine::Color3B kWhite = engine::Color3B::white();

// Depth first through the visible part of the tree; an invisible node hides its subtree.
void setOpacityOnVisibleDescendants(engine::Node* node, std::uint8_t opacity)
{
    // A child that is itself a MILayer walks its own subtree inside setOpacity, and this recursion
    // then covers that subtree again; the second pass writes the same value.
    const auto& children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Node* child = children[i];
        if (!child->isVisible()) continue;
        if (auto* colored = dynamic_cast<engine::ColorOpacity*>(child)) colored->setOpacity(opacity);
        setOpacityOnVisibleDescendants(child, opacity);
    }
}

}  // namespace

MILayer::MILayer() : resources_(engine::Array::create()) {}

MILayer::~MILayer()
{
    // Files are given back only by the declarations that loaded them; kept files stay.
    bool recycled = false;
    for (engine::Ref* item : *resources_) {
        auto* resource = static_cast<MIResource*>(item);
        if (resource->getKeepResource() || !resource->getLoaded()) continue;
        resource->addRecycleResource();
        recycled = true;
    }
    // One pass for the whole batch, after every file has been marked, and none when the layer had
    // nothing to give back.
    if (recycled) MIResource::recycleStatic();
    // A layer dropped between prepareResource and the load must not leave its declarations
    // queued: they would be loaded for nobody and never given back.
    if (engine::Array* pending = MIResource::pendingList()) {
        // Walks the layer's own list rather than the pending one, since the pending list shrinks
        // inside the loop.
        for (engine::Ref* item : *resources_) {
            if (pending->containsObject(item)) pending->removeObject(item);
        }
    }
}

// The order matters: prepareResource puts the declarations in the queue that loadStatic works
// through, and init comes last so that it can already use the files. A subclass must therefore
// declare its files before calling this.
bool MILayer::initAsSubLayer(void*)
{
    prepareResource();
    MIResource::loadStatic();
    return init();
}

int MILayer::onMessageLayerResult(int, int, engine::Ref*)
{
    return 0;
}

int MILayer::onReceiveNetResponse(MIProtocol*)
{
    return 0;
}

int MILayer::onReceiveNetNotify(MIProtocol*)
{
    return 0;
}

int MILayer::onNetStatusChanged(int event, MIProtocol*)
{
    engine::log("net event:%d", event);
    return 0;
}

// The parent may hold the last reference, so callers should not touch the layer afterwards unless
// they hold one themselves.
void MILayer::leave(void*)
{
    removeFromParentAndCleanup(true);
}

void MILayer::declare(int type, const std::string& file, const std::string& plist, const std::string& config,
                      bool keep)
{
    auto resource = engine::makeRef<MIResource>(type, file, plist, config, keep);
    resources_->addObject(resource.get());
}

void MILayer::addUsedImageName(const std::string& file, bool keep)
{
    declare(MIResource::TYPE_IMAGE, file, "", "", keep);
}

void MILayer::addPlistFile(const std::string& file, bool keep)
{
    declare(MIResource::TYPE_PLIST, file, "", "", keep);
}

void MILayer::addArmatureData(const std::string& image, const std::string& plist, const std::string& config,
                              bool keep)
{
    declare(MIResource::TYPE_ARMATURE, image, plist, config, keep);
}

void MILayer::addSoundFile(const std::string& file, bool keep)
{
    declare(MIResource::TYPE_SOUND, file, "", "", keep);
}

void MILayer::addMusicFile(const std::string& file, bool keep)
{
    declare(MIResource::TYPE_MUSIC, file, "", "", keep);
}

// Skips the queue, so it also works after the layer is initialised. The list keeps the resource
// alive once the local reference goes, so the returned pointer is good while the declaration stays
// listed.
MIResource* MILayer::addLoadedImageByName(const std::string& file)
{
    auto resource = engine::makeRef<MIResource>(MIResource::TYPE_IMAGE, file, "", "", false);
    resource->load();
    resources_->addObject(resource.get());
    return resource.get();
}

void MILayer::removeLoadedResource(MIResource* resource)
{
    // A resource this layer did not declare is ignored, as is null. Unloading comes before removal
    // because the list may hold the last reference.
    if (!resource || !resources_->containsObject(resource)) return;
    resource->unload();
    resources_->removeObject(resource);
}

void MILayer::removeLoadedResourceByName(const std::string& file)
{
    removeLoadedResource(MIResource::findResource(file, resources_.get()));
}

int MILayer::prepareResource()
{
    int queued = 0;
    for (engine::Ref* item : *resources_) {
        auto* resource = static_cast<MIResource*>(item);
        queued += resource->getKeepResource() ? resource->addKeepResource() : MIResource::addLoadResource(resource);
    }
    return queued;
}

// --- colour and opacity -------------------------------------------------------------------------

void MILayer::setColor(const engine::Color3B&) {}

const engine::Color3B& MILayer::getColor() const
{
    return kWhite;
}

const engine::Color3B& MILayer::getDisplayedColor() const
{
    return kWhite;
}

// Descendants receive the same absolute value, not a product: with 128, a child at 255 and a child
// at 50 both end at 128. A node under a hidden branch is passed over and keeps its old value when
// shown later, until opacity is set again.
void MILayer::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
    setOpacityOnVisibleDescendants(this, opacity);
}

// These hooks do nothing, so a parent's colour or opacity never alters the stored value; opacity_
// changes only through setOpacity.
void MILayer::setOpacityModifyRGB(bool) {}
void MILayer::setCascadeColorEnabled(bool) {}
void MILayer::setCascadeOpacityEnabled(bool) {}
void MILayer::updateDisplayedColor(const engine::Color3B&) {}
void MILayer::updateDisplayedOpacity(std::uint8_t) {}

// --- clipping -----------------------------------------------------------------------------------

void MILayer::clipContent(const engine::Rect& rect, bool enable)
{
    // Only the size of rect is used, not its origin. For a content size of 480 x 320, a rect size
    // of (0.5, 1) gives a clip of 240 x 320. Moving or resizing the layer later needs another
    // call.
    if (enable) {
        const engine::Size& content = getContentSize();
        engine::Node* parent = getParent();
        const engine::Vec2 corner = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
        clipRect_ = engine::Rect(corner, engine::Size(rect.size.width * content.width, rect.size.height * content.height));
    }
    clipping_ = enable;
}

void MILayer::visit(engine::Renderer& renderer)
{
    if (!isVisible()) return;
    // One point wider than the clip, as the layer has always drawn it.
    const engine::Rect scissor(clipRect_.origin, engine::Size(clipRect_.size.width + 1.f, clipRect_.size.height));
    // The scope object lives until the function returns, so it spans the drawing of the layer and
    // its children.
    engine::ScissorScope clip(renderer, scissor, clipping_);
    engine::Layer::visit(renderer);
}
