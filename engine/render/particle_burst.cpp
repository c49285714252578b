/*
 * Throws particles from the object's position, moves them on the CPU and merges them into one
 * world-space mesh. play() appends particles with random launch, spin, colour and lifetime;
 * update() hands the frame's time to simulate(), which moves them and drops the expired ones.
 * These steps and clear() only set meshStale_, and collectDraws() rebuilds the mesh when it finds
 * the flag set, however many steps ran since the last draw.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cassert>
#include <numbers>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/random.h"

namespace tumble {

ParticleBurst::ParticleBurst() : mesh_(std::make_shared<Mesh>("Particles")), material_(Color(), "Particles") {
    // A flake is a single quad with one front, so it would vanish whenever its spin turned the
    // back to the camera.
    material_.setDoubleSided(true);
}

ParticleBurst::ParticleBurst(ParticleSettings settings) : ParticleBurst() { settings_ = std::move(settings); }

namespace {

/// A unit vector in the cone of half-angle `spread` (radians) around the unit vector `axis`,
/// spread evenly over the cone's cap.
vec3 inCone(Random& rng, vec3 axis, float spread) {
    // A cap's area is proportional to its height, so an even pick of the cosine spreads directions
    // evenly. With a spread of 60 degrees the cosine runs from 1 down to 0.5, and a random value
    // of 0.5 gives 0.75.
    float cosTheta = 1 - rng.value() * (1 - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = rng.range(0.0f, 2 * std::numbers::pi_v<float>);
    vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return glm::rotation(vec3(0, 1, 0), axis) * local;
}

}  // namespace

void ParticleBurst::play() {
    const ParticleSettings& s = settings_;
    assert(s.count >= 0 && s.lifetime > 0 && "a burst needs a positive lifetime and a count of at least zero");
    Random rng(s.seed, plays_++);
    vec3 origin = transform().position();
    vec3 axis = glm::length(s.direction) > 0 ? glm::normalize(s.direction) : vec3(0, 1, 0);
    float spread = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
    // The random draws in this loop share one stream, so adding, removing or reordering one
    // changes what a given seed throws.
    for (int i = 0; i < s.count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = inCone(rng, axis, spread) * rng.range(s.speedMin, s.speedMax);
        p.rotation = glm::angleAxis(rng.range(0.0f, 6.2831853f), inCone(rng, vec3(0, 1, 0), 3.1415926f));
        p.spinAxis = inCone(rng, vec3(0, 1, 0), 3.1415926f);
        p.spinSpeed = glm::radians(rng.range(0.3f, 1.0f) * s.spinDegrees);
        p.color = s.colors.empty() ? Color() : s.colors[static_cast<size_t>(rng.range(0, static_cast<int>(s.colors.size())))];
        p.size = rng.range(s.sizeMin, s.sizeMax);
        p.lifetime = s.lifetime * (1 - std::clamp(s.lifetimeJitter, 0.0f, 1.0f) * rng.value());
        particles_.push_back(p);
    }
    meshStale_ = true;
}

void ParticleBurst::clear() {
    particles_.clear();
    meshStale_ = true;
}

void ParticleBurst::simulate(float dt) {
    if (particles_.empty() || dt <= 0) return;
    // Exponential decay makes the drag independent of the step length: at drag 1.2, one step of
    // 0.5 s keeps exp(-0.6), about 0.55, and two steps of 0.25 s multiply to the same.
    const float keep = std::exp(-settings_.drag * dt);
    for (Particle& p : particles_) {
        p.velocity.y -= settings_.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation = glm::normalize(glm::angleAxis(p.spinSpeed * dt, p.spinAxis) * p.rotation);
        p.age += dt;
    }
    // Survivors have an age below their lifetime, which keeps the remaining share in buildMesh()
    // above zero.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    meshStale_ = true;
}

void ParticleBurst::update() { simulate(world().time().deltaTime()); }

void ParticleBurst::buildMesh(Mesh& out) const {
    const bool flake = settings_.shape == ParticleShape::Flake;
    const size_t perParticle = flake ? 4 : 24;
    std::vector<vec3> pos, normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> idx;
    pos.reserve(particles_.size() * perParticle);
    normals.reserve(pos.capacity());
    colors.reserve(pos.capacity());
    for (const Particle& p : particles_) {
        // Shrinks away over the last quarter of its life instead of popping out.
        float remaining = (p.lifetime - p.age) / (0.25f * p.lifetime);
        // With a lifetime of 2 the shrinking starts at age 1.5; at 1.75 the remaining share is
        // 0.25 / 0.5 = 0.5, and smoothstep gives half size.
        float s = p.size * glm::smoothstep(0.0f, 1.0f, std::min(remaining, 1.0f));
        auto corner = [&](vec3 local) { return p.position + p.rotation * (local * s); };
        auto face = [&](vec3 n, vec3 u, vec3 v) {
            auto base = static_cast<std::uint32_t>(pos.size());
            vec3 c = n * (flake ? 0.0f : 0.5f);
            for (vec3 q : {c - u - v, c - u + v, c + u + v, c + u - v}) pos.push_back(corner(q));
            vec3 wn = p.rotation * n;
            for (int k = 0; k < 4; ++k) {
                normals.push_back(wn);
                colors.push_back(p.color);
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        };
        if (flake) {
            face({0, 0, -1}, {0.5f, 0, 0}, {0, 0.3f, 0});  // a 1 x 0.6 paper slip
        } else {
            const vec3 n[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
            for (vec3 fn : n) {
                // u must be perpendicular to the normal, or the cross product below would collapse
                // to zero; hence x for the top and bottom faces and y for the others.
                vec3 u = std::abs(fn.y) > 0.5f ? vec3(0.5f, 0, 0) : vec3(0, 0.5f, 0);
                // v = u x n winds (c-u-v, c-u+v, c+u+v) clockwise seen from outside, as the flake.
                vec3 v = glm::cross(u, fn);
                face(fn, u, v);
            }
        }
    }
    out.set(std::move(pos), std::move(normals), {}, std::move(idx), std::move(colors));
}

void ParticleBurst::collectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    if (meshStale_) {
        buildMesh(*mesh_);
        meshStale_ = false;
    }
    DrawItem item;
    item.mesh = mesh_;
    item.material = &material_;
    // The vertices are already in world space, so the object's own matrix would move them a second
    // time.
    item.model = mat4(1);
    item.worldBounds = mesh_->bounds();
    item.castShadows = false;
    item.receiveShadows = true;
    item.sortingOrder = sortingOrder();
    out.push_back(std::move(item));
}

}  // namespace tumble
