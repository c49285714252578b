#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tumble {

/// What each particle of a burst looks like.
enum class ParticleShape {
    Flake,  ///< a thin spinning rectangle (confetti)
    Chunk,  ///< a small tumbling cube (crumbs of a bite)
};

/// How a ParticleBurst throws its particles.
struct ParticleSettings {
    int count = 40;
    /// Each particle takes one of these, picked at random.
    std::vector<Color> colors{Color::hex(0xff5d73), Color::hex(0xffd23f), Color::hex(0x3bceac),
                              Color::hex(0x4d96ff), Color::hex(0xb36bff)};
    float speedMin = 8, speedMax = 14;  ///< launch speed, world units per second
    vec3 direction{0, 1, 0};            ///< centre of the launch cone
    float spreadDegrees = 40;           ///< half-angle of the launch cone
    float gravity = 18;                 ///< downward acceleration, world units per second squared
    float drag = 1.2f;                  ///< fraction of velocity lost per second (air), as a rate
    float lifetime = 2;                 ///< seconds
    float lifetimeJitter = 0.3f;        ///< each particle lives lifetime * (1 - jitter .. 1)
    float sizeMin = 0.35f, sizeMax = 0.6f;  ///< world units
    float spinDegrees = 720;            ///< fastest spin, degrees per second
    ParticleShape shape = ParticleShape::Flake;
    /// With the same seed, every run throws the same particles.
    std::uint64_t seed = 1;
};

/// A one-shot burst of particles thrown from the GameObject's position (confetti at the
/// goal, crumbs of a bite). Particles live in world space, fall under gravity, spin, shrink
/// away at the end of their life and are drawn lit in a single draw call. The simulation
/// runs in update() without a GL context and is deterministic for a seed.
class ParticleBurst : public Drawable {
public:
    struct Particle {
        vec3 position{0};
        vec3 velocity{0};
        quat rotation = identityRotation();
        vec3 spinAxis{0, 1, 0};
        float spinSpeed = 0;  // radians per second
        Color color;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    ParticleBurst();
    explicit ParticleBurst(ParticleSettings settings);

    const ParticleSettings& settings() const { return settings_; }
    void setSettings(ParticleSettings s) { settings_ = std::move(s); }

    /// Throws settings().count particles from the object's world position, added to those
    /// still flying. Each play draws from its own stream of its seed, so a run replays exactly.
    void play();
    /// Removes every particle.
    void clear();
    const std::vector<Particle>& particles() const { return particles_; }
    bool isPlaying() const { return !particles_.empty(); }

    /// Advances the particles by `dt` seconds and drops those past their lifetime.
    void simulate(float dt);
    void update() override;

    /// Fills `out` with every live particle's shape (world space, vertex colours).
    void buildMesh(Mesh& out) const;

    void collectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::uint64_t plays_ = 0;
    std::shared_ptr<Mesh> mesh_;
    Material material_;
    bool meshStale_ = true;
};

}  // namespace tumble
