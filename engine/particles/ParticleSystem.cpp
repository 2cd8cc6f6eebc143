/*
 * Simulates and draws one particle emitter. A file becomes text, then a property list, then a
 * ParticleConfig, from which the pool is sized and the texture loaded. Each step goes through
 * advance(), which emits first, then ages and moves the living; drawing turns them into quads with
 * one draw call. The living particles are the first particleCount_ entries of pool_, in no lasting
 * order, and quads_ has the same length so one index serves both.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Base64Decode.h"
#include "engine/base/Inflate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Clamping comes before the cast because colours may drift outside 0..1, and a value above 255
// would wrap round in a byte. Halves round up: 0.5 gives 127.5 and so 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); }

// The slash is kept so a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// path without a slash gives an empty string.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    // Every failing return in initWithFile() comes before scheduleUpdate(), so a system deleted
    // here was never scheduled.
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    return autoreleased(system);
}

// The config keeps its defaults, with an emission rate and a life of 0, so nothing appears until
// the caller sets at least those two.
ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int count)
{
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    return autoreleased(system);
}

bool ParticleSystem::initWithTotalParticles(unsigned int count)
{
    // The limit is applied here and not in setTotalParticles(), which takes any count it is given.
    setTotalParticles(std::min(count, ParticleConfig::kMaxParticlesLimit));
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    std::string text;
    if (!FileUtils::shared().getFileData(plistFile, text)) {
        log("particle file not loaded: %s", plistFile.c_str());
        return false;
    }
    PlistValue root;
    std::string error;
    if (!parsePropertyList(text, root, &error)) {
        log("particle file not loaded: %s (%s)", plistFile.c_str(), error.c_str());
        return false;
    }
    ParticleConfig config;
    // No log line here: parseParticleConfig() has already written one.
    if (!parseParticleConfig(root, plistFile, config)) return false;
    return initWithConfig(config, plistFile);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& sourceName)
{
    // The config must be stored before loadTexture(), which reads the texture name and the
    // embedded image from config_.
    config_ = config;
    initWithTotalParticles(config.maxParticles);
    setPosition(config.sourcePosition);
    loadTexture(sourceName);
    // The embedded image is only needed once, to make the texture.
    config_.textureImageData.clear();
    // clear() leaves the capacity allocated; this asks for the memory itself to be given back.
    config_.textureImageData.shrink_to_fit();
    return true;
}

// Tries the named file first and the image embedded in the config second. A refused or missing
// file still leaves the embedded image its chance, and if both fail the system goes on without a
// texture.
void ParticleSystem::loadTexture(const std::string& sourceName)
{
    const std::string& name = config_.textureFileName;
    Texture2D* texture = nullptr;
    const std::string from = sourceName.empty() || sourceName.front() == '/' ? std::string() : directoryOf(sourceName);
    if (!name.empty() && !isContentFileName(from + name)) {
        log("particle file %s names the texture %s, which lies outside the content folders; not opened",
            sourceName.c_str(), name.c_str());
    } else {
        // Next to the particle file first, then wherever the search paths find it.
        const std::string path = FileUtils::shared().findBeside(name, sourceName);
        if (!path.empty()) texture = TextureCache::shared().addImage(path);
    }
    if (!texture && !config_.textureImageData.empty()) {
        // The key is built from the particle file's full path, so a second system made from the
        // same file finds the cached texture and skips the decoding. The suffix keeps it apart
        // from a texture cached under the path itself.
        const std::string key = FileUtils::shared().findFullPath(sourceName) + "#textureImageData";
        texture = TextureCache::shared().textureForKey(key);
        if (!texture) {
            std::string packed;
            std::string image;
            if (base64Decode(config_.textureImageData, packed)) {
                // Normally gzip-compressed; plain image bytes are taken as they are.
                if (!inflateData(packed, image)) image = std::move(packed);
                texture = Texture2D::createWithImageData(image.data(), image.size());
            }
            if (texture) {
                TextureCache::shared().addTexture(texture, key);
            } else {
                log("particle file %s: embedded image does not decode", sourceName.c_str());
            }
        }
    }
    if (!texture) log("particle texture not loaded: %s (for %s)", name.c_str(), sourceName.c_str());
    texture_.reset(texture);
}

// The emission rate is left alone: a config of 100 particles living 4 s stays at 25 per second
// even when the pool grows to 200.
void ParticleSystem::setTotalParticles(unsigned int count)
{
    pool_.assign(count, Particle());
    quads_.assign(count, Quad());
    particleCount_ = 0;
}

void ParticleSystem::stopSystem()
{
    // Clearing the flag skips only the emission half of advance(), so particles already born go on
    // moving and ageing.
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Dropping the count is enough to kill them all; the old entries stay in the pool until
    // emitParticle() takes their slots again.
    particleCount_ = 0;
}

// Every call moves the one shared state on, so adding, removing or reordering draws changes what a
// given seed produces. The state must not be 0, which xorshift would never leave; setRandomSeed()
// turns 0 into 1.
float ParticleSystem::random11()
{
    // xorshift32: cheap, allocation-free, and repeatable from a seed.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The state spans 1 to 4294967295, so the quotient lies between 0 and 2: a state of 2147483648
    // gives 1 and returns 0.
    return static_cast<float>(random_) / 2147483647.5f - 1.f;
}

Vec2 ParticleSystem::emitterPosition() const
{
    switch (positionType_) {
    case PositionType::Free: return nodeToWorldTransform().apply(Vec2());
    case PositionType::Relative: return nodeToParentTransform().apply(Vec2());
    case PositionType::Grouped: break;
    }
    return {};
}

// The caller must make sure there is a free slot, as both loops in advance() do; the index is not
// checked here. Only the fields of the current mode are written, and the other mode's keep what
// the slot held.
void ParticleSystem::emitParticle(Vec2 emitterPosition)
{
    Particle& p = pool_[particleCount_++];
    const ParticleConfig& c = config_;
    // A life of 2 with a variance of 0.5 gives 1.5 to 2.5 s. A particle with no time to live gets
    // an inverse of 0, so its rates of change are 0 rather than a division by zero.
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * random11());
    const float inverseLife = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;

    p.startPosition = emitterPosition;
    // Braces evaluate left to right, so x is drawn before y; in a parenthesised call that order
    // would be unspecified and the repeatability lost.
    p.position = {c.positionVariance.x * random11(), c.positionVariance.y * random11()};

    auto vary = [this](const Color4F& base, const Color4F& variance) {
        Color4F out;
        out.r = clamp01(base.r + variance.r * random11());
        out.g = clamp01(base.g + variance.g * random11());
        out.b = clamp01(base.b + variance.b * random11());
        out.a = clamp01(base.a + variance.a * random11());
        return out;
    };
    Color4F start = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.endColor, c.endColorVariance);
    p.color = start;
    // Changes are stored per second: red going from 1 to 0 over 2 s gives -0.5.
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

    float startSize = std::max(0.f, c.startSize + c.startSizeVariance * random11());
    float endSize = c.endSize == ParticleConfig::kSizeEqualToStart
                        ? startSize
                        : std::max(0.f, c.endSize + c.endSizeVariance * random11());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * inverseLife;

    float startSpin = c.startSpin + c.startSpinVariance * random11();
    float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    const float angle = degreesToRadians(c.angle + c.angleVariance * random11());
    if (c.mode == ParticleEmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * random11();
        // With y up, an angle of 90 and a speed of 100 give about (0, 100), straight up. The
        // length of direction is the speed, so it serves as the velocity.
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
    } else {
        float startRadius = c.startRadius + c.startRadiusVariance * random11();
        float endRadius = c.endRadius + c.endRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        p.angle = angle;
        // Holds radians per second in spite of its name; advance() adds it to p.angle, which is in
        // radians too.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
    }
}

void ParticleSystem::update(float dt)
{
    advance(dt, nullptr);
}

void ParticleSystem::updateInOwner(float dt, const AffineTransform& emitterToOwner)
{
    advance(dt, &emitterToOwner);
}

// Emission comes before motion, so a newborn particle already ages and moves by dt in the step
// that creates it.
void ParticleSystem::advance(float dt, const AffineTransform* emitterToOwner)
{
    // A rate of zero or less skips the whole block, so elapsed_ stands still as well and the
    // duration does not run out.
    if (active_ && config_.emissionRate > 0) {
        Vec2 origin;
        // The transform is worked out only when there is room to emit, and one origin serves every
        // particle of the step.
        if (particleCount_ < pool_.size()) origin = emitterToOwner ? emitterToOwner->apply(Vec2()) : emitterPosition();
        if (std::isinf(config_.emissionRate)) {
            while (particleCount_ < pool_.size()) emitParticle(origin);
        } else {
            const float interval = 1.f / config_.emissionRate;
            // Time is not saved up while the pool is full; otherwise the first deaths would be
            // followed by a burst. At 50 per second the interval is 0.02, so a dt of 0.05 emits
            // two particles and carries about 0.01 over.
            if (particleCount_ < pool_.size()) emitCounter_ += dt;
            while (particleCount_ < pool_.size() && emitCounter_ > interval) {
                emitParticle(origin);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Any negative duration means endless. A duration of 0 still emits during one step,
        // because the test comes after the emission.
        if (config_.duration >= 0 && config_.duration < elapsed_) stopSystem();
    }

    const Vec2 gravity = config_.gravity;
    const bool gravityMode = config_.mode == ParticleEmitterMode::Gravity;
    std::size_t i = 0;
    while (i < particleCount_) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = pool_[particleCount_ - 1];  // the last living particle takes the dead one's slot
            --particleCount_;
            // The index stays put because the particle just moved into this slot has not been
            // stepped yet.
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            // The unit vector away from the birth point. A particle still exactly on that point
            // has no such direction and would divide by zero, so it feels gravity alone.
            if (p.position.x != 0 || p.position.y != 0) radial = p.position / p.position.length();
            // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
            Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            Vec2 acceleration = radial * p.radialAccel + tangential + gravity;
            // The velocity changes first and the position uses the new one: direction (0, 100),
            // gravity (0, -100) and a dt of 0.1 give a velocity of 90 and a move of 9.
            p.direction += acceleration * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius in each step, so the position variance
            // drawn at birth has no effect in this mode. Angle 0 with radius 50 lies at (-50, 0),
            // left of the source.
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // This must stay the last thing advance() does: leaving the parent may release the last
    // reference and destroy the system, so no member may be touched afterwards.
    if (!active_ && particleCount_ == 0 && autoRemoveOnFinish_) {
        unscheduleUpdate();
        if (getParent()) removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer)
{
    if (particleCount_ == 0) return;
    // Particles that do not follow the emitter are kept in another space; bring them into ours.
    AffineTransform toNode;
    if (positionType_ == PositionType::Free) {
        // drawParticles() applies worldTransform() again on top of this inverse; the two cancel
        // out, which is why moving the emitter does not move Free particles.
        toNode = worldTransform().inverse();
    } else if (positionType_ == PositionType::Relative) {
        toNode = parentToNodeTransform();
    }
    drawParticles(renderer, toNode, worldTransform(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

void ParticleSystem::drawInOwner(Renderer& renderer, const AffineTransform& ownerToWorld, Color4B tint)
{
    if (particleCount_ == 0) return;
    drawParticles(renderer, AffineTransform(), ownerToWorld, tint);
}

void ParticleSystem::drawParticles(Renderer& renderer, const AffineTransform& toSpace, const AffineTransform& toWorld,
                                   Color4B shown)
{
    const Color4F tint{shown.r / 255.f, shown.g / 255.f, shown.b / 255.f, shown.a / 255.f};
    for (std::size_t i = 0; i < particleCount_; ++i) {
        const Particle& p = pool_[i];
        Vec2 center = toSpace.apply(p.startPosition + p.position);
        float half = p.size / 2;
        // Spin is clockwise in degrees.
        float radians = -degreesToRadians(p.rotation);
        // Both are already scaled by half the size, so right and up reach from the centre to the
        // edges: size 10 without rotation gives (5, 0) and (0, 5), and the corners lie 5 away on
        // each axis.
        float cs = std::cos(radians) * half;
        float sn = std::sin(radians) * half;
        Vec2 right{cs, sn};
        Vec2 up{-sn, cs};
        Color4B color(toByte(p.color.r * tint.r), toByte(p.color.g * tint.g), toByte(p.color.b * tint.b),
                      toByte(p.color.a * tint.a));
        Quad& q = quads_[i];
        // Texture v runs downwards, so the bottom corners take 1 and the top ones 0.
        q.bl = {center - right - up, color, {0, 1}};
        q.br = {center + right - up, color, {1, 1}};
        q.tl = {center - right + up, color, {0, 0}};
        q.tr = {center + right + up, color, {1, 0}};
    }
    // The blend function is renderer state shared with whatever is drawn next, so it is put back
    // after the call.
    const BlendFunc saved = renderer.getBlendFunc();
    renderer.setBlendFunc(config_.blend);
    renderer.drawQuads(texture_.get(), quads_.data(), particleCount_, toWorld);
    renderer.setBlendFunc(saved);
}

}  // namespace engine
