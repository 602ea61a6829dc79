#pragma once
// A particle emitter drawn as one textured, tinted, rotated quad per particle. It emits
// maxParticles / lifespan particles per second for its duration (or for ever) and advances with the
// scheduler's scaled frame time, so a time scale of 2 runs it twice as fast. Its randomness comes
// from its own seeded generator: two systems made alike behave alike.
//
// The description's source position becomes the node's initial position; emission points spread
// around the node's origin by the source position variance.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ParticleDescription.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
public:
    using PositionType = ParticleDescription::PositionType;
    static constexpr std::uint32_t kDefaultSeed = 0x9e3779b9u;

    // Null after one log line when the file cannot be used. Descriptions and their pictures are
    // read once per file and shared.
    static ParticleSystem* create(const std::string& plistName);
    // `texture` may be null: particles are then drawn as plain coloured quads.
    static ParticleSystem* createWithDescription(const ParticleDescription& description, Texture2D* texture);
    // Forgets every description read by create(), and the pictures held for them.
    static void removeCachedFiles();

    bool init() override;

    void setBlendAdditive(bool additive) { m_additive = additive; }
    bool isBlendAdditive() const { return m_additive; }

    // Ends emission; living particles play out their lives.
    void stopSystem();
    // Drops every particle and starts emitting from the beginning of the duration.
    void resetSystem();
    // Emitting: false once stopped or past the duration.
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    // When set, the system leaves its parent once it is no longer active and has no particles.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    float getEmissionRate() const { return m_description.emissionRate(); }
    float getDuration() const { return m_description.duration; }
    int getTotalParticles() const { return m_description.maxParticles; }
    const ParticleDescription& getDescription() const { return m_description; }
    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ParticleSystem(const ParticleDescription& description, Texture2D* texture);

private:
    struct Particle {
        Vec2 position;  // from the emission origin
        Vec2 origin;    // where the emitter was, in the space its position type draws in
        Color4F color;
        Color4F colorDelta;
        float size = 0;
        float sizeDelta = 0;
        float rotation = 0;
        float rotationDelta = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode, angles in radians.
        float angle = 0;
        float angleDelta = 0;
        float radius = 0;
        float radiusDelta = 0;
    };

    // -1..1, from the system's own generator.
    float randomSigned();
    void emitParticle();
    // False when the particle's life is over.
    bool advanceParticle(Particle& particle, float dt) const;
    Vec2 emissionOrigin() const;

    ParticleDescription m_description;
    RefPtr<Texture2D> m_texture;
    std::mt19937 m_random{kDefaultSeed};
    std::vector<Particle> m_particles;
    PositionType m_positionType;
    double m_emitCredit = 0;  // particles owed to the emission rate
    double m_elapsed = 0;
    bool m_active = true;
    bool m_additive;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
