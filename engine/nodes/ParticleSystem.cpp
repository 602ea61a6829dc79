/*
 * Turns particle descriptions into live emitters and draws each particle as a quad. Creating by
 * name goes through a process-wide cache of parsed descriptions and pictures, and each system then
 * works on its own copy of the description. The scheduled update ages and moves the living
 * particles, emits new ones from a running credit, and may take the finished system out of its
 * parent. Every random value comes from the system's own generator, so the order of the draws is
 * part of the result for a given seed. A particle's origin is recorded at birth in the space its
 * position type names, and drawing must pick the matching transform.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/core/FileUtils.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// One file read by create(): its description (none when it was refused) and its picture.
struct LoadedFile {
    std::optional<ParticleDescription> description;
    RefPtr<Texture2D> texture;
};

// Built on first use. References to entries survive later insertions, which loadFile relies on
// when it returns one, but they die when the map is cleared.
std::unordered_map<std::string, LoadedFile>& loadedFiles()
{
    static std::unordered_map<std::string, LoadedFile> files;
    return files;
}

// Tries the named file beside the property list, then the name as given, then the embedded data.
// For "res/fx/fire.plist" naming "fire.png" that is "res/fx/fire.png", then "fire.png". The first
// file that exists decides: if it is broken, the embedded data is not tried.
RefPtr<Texture2D> loadPicture(const ParticleDescription& description, const std::string& plistName,
                              const std::string& plistPath)
{
    const FileUtils& files = FileUtils::instance();
    if (!description.textureFileName.empty()) {
        const std::string beside =
            (std::filesystem::path(plistPath).parent_path() / description.textureFileName).lexically_normal().string();
        for (const std::string& name : {beside, description.textureFileName}) {
            if (!files.isFileExist(name)) continue;
            if (Texture2D* texture = TextureCache::instance().addImage(name)) return texture;
            return {};  // the cache logged the broken picture
        }
    }
    if (!description.textureImageData.empty()) {
        std::vector<unsigned char> picture;
        std::string error;
        if (!description.decodeImageData(picture, error)) {
            log("particles: %s: %s; particles are drawn as plain quads", plistName.c_str(), error.c_str());
            return {};
        }
        // Null after its own log line when the bytes are no picture.
        return Texture2D::createWithImageData(picture.data(), picture.size(), plistName);
    }
    log("particles: %s names no picture that can be found; particles are drawn as plain quads", plistName.c_str());
    return {};
}

const LoadedFile& loadFile(const std::string& plistName)
{
    auto found = loadedFiles().find(plistName);
    if (found != loadedFiles().end()) return found->second;
    // The entry is made before the file is read, so a file that fails stays in the map without a
    // description. Later calls return it without reading or logging again until the cache is
    // cleared.
    LoadedFile& file = loadedFiles()[plistName];
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(plistName);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!files.getFileData(path, FileKind::PropertyList, bytes, reason)) {
        log("particles: cannot open %s: file %s", plistName.c_str(), reason.c_str());
        return file;
    }
    file.description = ParticleDescription::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), plistName);
    // A missing picture does not spoil the entry: the description stays usable and the texture is
    // null.
    if (file.description) file.texture = loadPicture(*file.description, plistName, path);
    return file;
}

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 127.5 and then 128. The negated test also sends
// NaN to 0, which keeps it out of the integer conversion.
std::uint8_t toByte(float value)
{
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(value * 255));
}

float clamp01(float value)
{
    return value > 1 ? 1 : (value > 0 ? value : 0);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistName)
{
    const LoadedFile& file = loadFile(plistName);
    if (!file.description) return nullptr;
    return createWithDescription(*file.description, file.texture.get());
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description, Texture2D* texture)
{
    return createAutoreleased<ParticleSystem>(description, texture);
}

void ParticleSystem::removeCachedFiles()
{
    loadedFiles().clear();
}

// Position type and blending are copied out of the description because their setters change them
// per system, while the description keeps the values it was made with.
ParticleSystem::ParticleSystem(const ParticleDescription& description, Texture2D* texture)
    : m_description(description),
      m_texture(texture),
      m_positionType(description.positionType),
      m_additive(description.additive)
{
    // Room for a full system at once, so emitting never reallocates.
    m_particles.reserve(static_cast<std::size_t>(std::max(0, description.maxParticles)));
}

bool ParticleSystem::init()
{
    if (!Node::init()) return false;
    setPosition(m_description.sourcePosition);
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    m_emitCredit = 0;
}

// The generator is not reseeded, so a second run differs from the first unless setRandomSeed is
// called too.
void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0;
    m_emitCredit = 0;
    m_particles.clear();
}

float ParticleSystem::randomSigned()
{
    // 24 random bits, the precision of a float, the same on every platform.
    return static_cast<float>(m_random() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// For a grouped system the origin is zero, since the node's own transform carries its particles at
// draw time.
Vec2 ParticleSystem::emissionOrigin() const
{
    switch (m_positionType) {
    case PositionType::Free: return convertToWorldSpace(Vec2());
    case PositionType::Relative: return getPosition();
    case PositionType::Grouped: break;
    }
    return Vec2();
}

// Draws all the random values of one particle and turns start and end values into rates per second
// over that particle's own life. The early return adds nothing, yet update still charges the
// credit for it.
void ParticleSystem::emitParticle()
{
    const ParticleDescription& d = m_description;
    Particle p;
    p.timeToLive = d.life + d.lifeVariance * randomSigned();
    // A particle born without a life is never shown; skipping it also keeps the deltas finite.
    if (!(p.timeToLive > 0)) return;
    const float life = p.timeToLive;
    p.position = Vec2(d.sourcePositionVariance.x * randomSigned(), d.sourcePositionVariance.y * randomSigned());
    p.origin = emissionOrigin();

    auto varied = [this](const Color4F& base, const Color4F& spread) {
        // Braced initialisation evaluates left to right, which fixes the draw order as red, green,
        // blue, alpha.
        return Color4F{clamp01(base.r + spread.r * randomSigned()), clamp01(base.g + spread.g * randomSigned()),
                       clamp01(base.b + spread.b * randomSigned()), clamp01(base.a + spread.a * randomSigned())};
    };
    Color4F start = varied(d.startColor, d.startColorVariance);
    Color4F end = varied(d.endColor, d.endColorVariance);
    p.color = start;
    // With alpha going from 1 to 0 over a life of 2 seconds, the delta is -0.5 per second.
    p.colorDelta = Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life};

    const float startSize = std::max(0.0f, d.startSize + d.startSizeVariance * randomSigned());
    const float endSize = d.endSize == ParticleDescription::kEndSizeSameAsStart
                              ? startSize
                              : std::max(0.0f, d.endSize + d.endSizeVariance * randomSigned());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    const float startSpin = d.startSpin + d.startSpinVariance * randomSigned();
    const float endSpin = d.endSpin + d.endSpinVariance * randomSigned();
    p.rotation = startSpin;
    p.rotationDelta = (endSpin - startSpin) / life;

    const float angle = (d.angle + d.angleVariance * randomSigned()) * kRadiansPerDegree;
    if (d.emitterMode == ParticleDescription::EmitterMode::Gravity) {
        const float speed = d.speed + d.speedVariance * randomSigned();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVariance * randomSigned();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * randomSigned();
    } else {
        p.radius = d.startRadius + d.startRadiusVariance * randomSigned();
        const float endRadius = d.endRadius + d.endRadiusVariance * randomSigned();
        p.radiusDelta = (endRadius - p.radius) / life;
        p.angle = angle;
        p.angleDelta = (d.rotatePerSecond + d.rotatePerSecondVariance * randomSigned()) * kRadiansPerDegree;
        // Replaces the position drawn earlier, so the source position variance has no effect in
        // radius mode.
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
}

// Gravity mode updates the velocity first and moves with the new one. Radius mode recomputes the
// position from angle and radius, so no error builds up in the position itself.
bool ParticleSystem::advanceParticle(Particle& p, float dt) const
{
    p.timeToLive -= dt;
    if (!(p.timeToLive > 0)) return false;
    if (m_description.emitterMode == ParticleDescription::EmitterMode::Gravity) {
        Vec2 radial;
        const float distance = p.position.length();
        // At the emission origin there is no outward direction; radial stays zero, which avoids a
        // division by zero and leaves only gravity acting.
        if (distance > 0) radial = p.position * (1.0f / distance);
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_description.gravity;
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = Color4F{p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt, p.color.b + p.colorDelta.b * dt,
                      p.color.a + p.colorDelta.a * dt};
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    return true;
}

void ParticleSystem::update(float dt)
{
    // Living particles advance before new ones are emitted, so a newborn is first drawn with its
    // starting values.
    for (std::size_t i = 0; i < m_particles.size();) {
        if (advanceParticle(m_particles[i], dt)) {
            ++i;
        } else {
            // The last particle fills the gap, so removal costs no shifting but changes the
            // drawing order. The index stays put, because the moved particle has not had its step
            // yet.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        }
    }
    if (m_active) {
        const auto capacity = static_cast<std::size_t>(m_description.maxParticles);
        // With 100 particles and a life of 2 seconds the rate is 50 per second, so a frame of
        // 0.016 seconds earns 0.8 of a particle.
        const double rate = m_description.maxParticles / static_cast<double>(m_description.life);
        // Credit beyond the free slots is dropped, so a full system does not burst later and one
        // frame never loops more than its capacity.
        m_emitCredit = std::min(m_emitCredit + dt * rate, static_cast<double>(capacity - m_particles.size()) + 1);
        // Written as a negation so that NaN, for example from infinity times a zero frame time, is
        // reset as well as a negative credit.
        if (!(m_emitCredit >= 0)) m_emitCredit = 0;
        // The tolerance lets credit that rounding left just under 1 count as a whole particle.
        // Credit falls on every pass, so the loop ends even when emitParticle adds nothing.
        while (m_emitCredit >= 1 - kFrameTimeTolerance && m_particles.size() < capacity) {
            emitParticle();
            m_emitCredit -= 1;
        }
        // An emission within the tolerance can leave the credit slightly below zero, and a full
        // system can leave more than one particle owed.
        m_emitCredit = std::clamp(m_emitCredit, 0.0, 1.0);
        m_elapsed += dt;
        // Checked after emitting, so a duration of 0 still gets one update's worth of particles. A
        // negative duration never ends.
        if (m_description.duration >= 0 && m_elapsed >= m_description.duration - kFrameTimeTolerance) stopSystem();
    }
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        // Removal may drop the last reference; keep this alive until the frame's drain.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (m_particles.empty()) return;
    // Free particles are placed in the world, relative ones in the parent, grouped ones in this node.
    AffineTransform toWorld = nodeToWorld;
    if (m_positionType == PositionType::Free) toWorld = AffineTransform::identity();
    // Undoing the node's own transform before applying its full one leaves the parent's transform
    // to the world. The node's scale and rotation therefore do not shape relative particles.
    if (m_positionType == PositionType::Relative) toWorld = nodeToWorld.after(parentToNodeTransform());
    const bool placedAtOrigin = m_positionType != PositionType::Grouped;
    const Color3B tint = getColor();
    const float opacity = getOpacity() / 255.0f;
    const BlendMode blend = m_additive ? BlendMode::Additive : BlendMode::Alpha;
    static constexpr float kCornerX[4] = {-1, 1, -1, 1};  // bottom-left, bottom-right, top-left, top-right
    static constexpr float kCornerY[4] = {-1, -1, 1, 1};
    static constexpr float kU[4] = {0, 1, 0, 1};
    static constexpr float kV[4] = {1, 1, 0, 0};
    for (const Particle& p : m_particles) {
        const Vec2 centre = placedAtOrigin ? p.origin + p.position : p.position;
        const float half = p.size * 0.5f;
        const float turn = p.rotation * kRadiansPerDegree;
        const float cosine = std::cos(turn), sine = std::sin(turn);
        // The node's colour tints only red, green and blue, and its opacity scales only alpha:
        // alpha 0.5 at opacity 128 gives 64.
        const Color4B color{toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                            toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity)};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const float x = kCornerX[i] * half, y = kCornerY[i] * half;
            // Clockwise rotation, y up.
            quad[i].position = toWorld.apply(centre + Vec2(x * cosine + y * sine, -x * sine + y * cosine));
            quad[i].color = color;
            quad[i].u = kU[i];
            quad[i].v = kV[i];
        }
        renderer.drawQuad(m_texture.get(), blend, quad);
    }
}

}  // namespace engine
