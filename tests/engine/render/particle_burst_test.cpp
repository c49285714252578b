/*
 * Checks particle bursts for repeatable seeds, launch and motion, death, and the single mesh they
 * draw. Burst sets up a world with one burst already playing. Tests then advance it either through
 * world steps or by calling simulate with exact times, and read the live particles or the
 * collected draw item.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

/// A burst on an object at (2, 3, 0), played once.
struct Burst {
    // Must stay above the reference below, because make uses this world while burst is being
    // initialised.
    test::TestWorld tw;
    ParticleBurst& burst;

    explicit Burst(ParticleSettings s) : burst(make(tw.world, std::move(s))) { burst.play(); }

    // Places the object before the constructor calls play, so the particles start at its position.
    static ParticleBurst& make(World& world, ParticleSettings s) {
        GameObject& o = world.createObject("burst");
        o.transform().setLocalPosition({2, 3, 0});
        return o.addComponent<ParticleBurst>(std::move(s));
    }
};

ParticleSettings withSeed(std::uint64_t seed) {
    ParticleSettings s;
    s.seed = seed;
    return s;
}

TEST(RenderParticles, SameSeedReplaysTheSameBurstAndAnotherSeedDoesNot) {
    Burst a(withSeed(11)), b(withSeed(11)), c(withSeed(12));
    for (Burst* x : {&a, &b, &c}) x->tw.step(20);
    ASSERT_EQ(a.burst.particles().size(), 40u);
    ASSERT_EQ(b.burst.particles().size(), a.burst.particles().size());
    bool differs = false;
    for (size_t i = 0; i < a.burst.particles().size(); ++i) {
        // Exact equality is fair here: both bursts take the same steps from the same seed.
        EXPECT_EQ(a.burst.particles()[i].position, b.burst.particles()[i].position) << i;
        EXPECT_EQ(a.burst.particles()[i].color, b.burst.particles()[i].color) << i;
        differs = differs || a.burst.particles()[i].position != c.burst.particles()[i].position;
    }
    EXPECT_TRUE(differs);

    // A second play throws a fresh handful rather than repeating the first.
    Burst fresh(withSeed(11));
    a.burst.play();
    // play() adds to the particles still alive: 40 already flying plus 40 new, which begin at
    // index 40.
    ASSERT_EQ(a.burst.particles().size(), 80u);
    // Both particles have just been thrown and not yet stepped, so their velocities differ only by
    // the random draw.
    EXPECT_NE(a.burst.particles()[40].velocity, fresh.burst.particles()[0].velocity);
}

TEST(RenderParticles, ParticlesLeaveInTheConeFallUnderGravityAndDieAtTheirLifetime) {
    ParticleSettings s;
    s.drag = 0;
    s.gravity = 10;
    s.direction = {1, 0, 0};
    s.spreadDegrees = 30;
    s.lifetime = 1;
    // Jitter shortens a life by up to this fraction, so lifetimes run from 0.5 to 1.
    s.lifetimeJitter = 0.5f;
    s.colors = {Color::hex(0xff0000), Color::hex(0x00ff00)};
    Burst b(s);
    // A copy, because simulate changes the live list and the checks below need the starting
    // values.
    std::vector<ParticleBurst::Particle> start = b.burst.particles();
    for (const auto& p : start) {
        EXPECT_EQ(p.position, vec3(2, 3, 0));
        float speed = glm::length(p.velocity);
        EXPECT_TRUE(speed >= s.speedMin && speed <= s.speedMax) << speed;
        // Dividing by speed leaves a unit vector, so the dot product is the cosine of the angle to
        // the axis. Within 30 degrees it is at least 0.866.
        EXPECT_GE(glm::dot(p.velocity / speed, s.direction), std::cos(glm::radians(30.0f)) - 1e-5f);
        EXPECT_TRUE(p.color == s.colors[0] || p.color == s.colors[1]);
        EXPECT_TRUE(p.lifetime >= 0.5f && p.lifetime <= 1.0f) << p.lifetime;
    }
    b.burst.simulate(0.25f);
    ASSERT_EQ(b.burst.particles().size(), start.size()) << "none dies before half its lifetime";
    // Comparing by index relies on no particle having died, which the size check above makes sure
    // of.
    for (size_t i = 0; i < start.size(); ++i) {
        // Gravity of 10 for 0.25 s takes 2.5 off the upward speed.
        EXPECT_NEAR(b.burst.particles()[i].velocity.y, start[i].velocity.y - 2.5f, 1e-4f);
        EXPECT_NEAR(b.burst.particles()[i].velocity.x, start[i].velocity.x, 1e-4f) << "no drag, no sideways change";
    }
    b.burst.simulate(0.5f);  // 0.75 s: only the long-lived remain
    // The two simulate calls add up to 0.75 s, so survivors are the particles whose lifetime is
    // longer.
    size_t longLived = std::count_if(start.begin(), start.end(), [](const auto& p) { return p.lifetime > 0.75f; });
    EXPECT_EQ(b.burst.particles().size(), longLived);
    b.tw.step(20);  // 1.08 s: all gone, and the world's frames drive it
    EXPECT_FALSE(b.burst.isPlaying());
    std::vector<DrawItem> items;
    b.burst.collectDraws(b.tw.world.createObject("cam").addComponent<Camera>(), items);
    EXPECT_TRUE(items.empty());
}

TEST(RenderParticles, OneDrawForTheWholeBurstInEitherShape) {
    struct Case {
        ParticleShape shape;
        size_t verticesEach;
    };
    // A flake has four vertices. A chunk has four for each of six faces, so corners are not shared
    // between faces; twelve chunks make 288.
    for (const Case& c : {Case{ParticleShape::Flake, 4}, Case{ParticleShape::Chunk, 24}}) {
        ParticleSettings s;
        s.shape = c.shape;
        s.count = 12;
        Burst b(s);
        b.tw.step(3);
        std::vector<DrawItem> items;
        b.burst.collectDraws(b.tw.world.createObject("cam").addComponent<Camera>(), items);
        ASSERT_EQ(items.size(), 1u);
        const Mesh& m = *items[0].mesh;
        EXPECT_EQ(m.validate(), "");
        EXPECT_EQ(m.vertexCount(), 12 * c.verticesEach);
        EXPECT_TRUE(items[0].material->lit() && items[0].material->doubleSided());
        for (const auto& p : b.burst.particles()) {
            vec3 d = p.position - items[0].worldBounds.center();
            EXPECT_LT(glm::length(d), glm::length(items[0].worldBounds.size())) << "bounds hold the particles";
        }
        if (c.shape == ParticleShape::Chunk) {
            // Each cube is closed and wound outwards: its signed volume is positive.
            const auto& p = m.positions();
            const auto& idx = m.indices();
            // A cube takes 12 triangles, so 36 indices, stored one cube after another: cube 2
            // starts at index 72.
            for (size_t cube = 0; cube < 12; ++cube) {
                double v = 0;
                // Measuring from the cube's own corner gives the same volume as from the origin,
                // with smaller numbers and less rounding. The sum is six times the volume, but
                // only its sign is tested.
                vec3 o = p[idx[cube * 36]];
                for (size_t t = cube * 36; t < cube * 36 + 36; t += 3)
                    v += glm::dot(p[idx[t]] - o, glm::cross(p[idx[t + 1]] - o, p[idx[t + 2]] - o));
                EXPECT_GT(v, 0) << "cube " << cube;
            }
        }
    }
}

}  // namespace
}  // namespace tumble
