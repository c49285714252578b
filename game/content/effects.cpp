#include "game/content/effects.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_burst.h"

namespace tumble {

namespace {

/// Plays every particle burst of its object and the object's children once the clone is
/// complete (and so placed), which is when the world wakes it.
class PlayBurstsOnWake : public Component {
public:
    void awake() override {
        for (ParticleBurst* b : gameObject().getComponentsInChildren<ParticleBurst>()) b->play();
    }
};

}  // namespace

TemplatePtr buildConfettiTemplate() {
    return makeTemplate("ConfettiExp", [](GameObject& root) {
        // Slow, wide and light: the room is only 7 units high and the burst starts just
        // under the ceiling, so the slips spread sideways and drift down like paper.
        ParticleSettings s;
        s.count = 140;
        s.colors = {Color::hex(0xff5d73), Color::hex(0xffd23f), Color::hex(0x3bceac), Color::hex(0x4d96ff),
                    Color::hex(0xb36bff), Color::hex(0xff9f43)};
        s.direction = {0, 1, 0};
        s.spreadDegrees = 100;
        s.speedMin = 3.5f;
        s.speedMax = 9.0f;
        s.gravity = 5.0f;
        s.drag = 2.2f;
        s.lifetime = 4.0f;
        s.lifetimeJitter = 0.35f;
        s.sizeMin = 0.14f;
        s.sizeMax = 0.24f;
        s.spinDegrees = 540;
        s.shape = ParticleShape::Flake;
        s.seed = 11;
        root.addComponent<ParticleBurst>(s);
        root.addComponent<PlayBurstsOnWake>();
    });
}

TemplatePtr buildBiteEffectTemplate() {
    return makeTemplate("BloodFx", [](GameObject& root) {
        const std::vector<Color> reds{Color::hex(0xe0243a), Color::hex(0xb5122b), Color::hex(0xff4b5c)};
        // Heavy droplets that arc up and fall back...
        ParticleSettings drops;
        drops.count = 36;
        drops.colors = reds;
        drops.direction = {0, 1, -0.25f};
        drops.spreadDegrees = 55;
        drops.speedMin = 2.5f;
        drops.speedMax = 5.5f;
        drops.gravity = 14;
        drops.drag = 0.8f;
        drops.lifetime = 1.3f;
        drops.sizeMin = 0.06f;
        drops.sizeMax = 0.14f;
        drops.shape = ParticleShape::Chunk;
        drops.seed = 23;
        root.addComponent<ParticleBurst>(drops);
        // ...and a quick ring of flecks that spreads around the bite.
        GameObject& flecks = root.addChild("Flecks");
        ParticleSettings ring;
        ring.count = 24;
        ring.colors = reds;
        ring.direction = {0, 1, 0};
        ring.spreadDegrees = 85;
        ring.speedMin = 1.5f;
        ring.speedMax = 3.5f;
        ring.gravity = 5;
        ring.drag = 2.5f;
        ring.lifetime = 0.8f;
        ring.sizeMin = 0.1f;
        ring.sizeMax = 0.2f;
        ring.spinDegrees = 360;
        ring.shape = ParticleShape::Flake;
        ring.seed = 29;
        flecks.addComponent<ParticleBurst>(ring);
        root.addComponent<PlayBurstsOnWake>();
    });
}

}  // namespace tumble
