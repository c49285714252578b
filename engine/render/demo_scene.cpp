/*
 * Assembles a fixed scene under one root object, "Demo", and returns handles to the parts worth
 * inspecting. buildDemoScene works from back to front: camera and light, wall and floor, platforms
 * and props, then the see-through pane, the aiming line, the sprite and the particle bursts.
 * Meshes go through place, which makes a child object with its own local pose; the arrow's picture
 * is computed by arrowTexture, so no image file is needed. Positions are hand-fitted to mesh
 * sizes, so resizing one prop usually means moving it and its neighbours. The bursts start playing
 * here, with fixed seeds.
 */
#include "engine/render/demo_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"

namespace tumble {

namespace {

// A palette that stays distinct and saturated on a small bright screen.
constexpr Color kSky = Color::hex(0x8fd3f4);
constexpr Color kWall = Color::hex(0xfff1d6);
constexpr Color kGrass = Color::hex(0x6bcb77);
constexpr Color kCoral = Color::hex(0xff6b6b);
constexpr Color kSun = Color::hex(0xffd93d);
constexpr Color kBlue = Color::hex(0x4d96ff);
constexpr Color kPurple = Color::hex(0x9b5de5);
constexpr Color kOrange = Color::hex(0xff9f1c);
constexpr Color kTeal = Color::hex(0x2ec4b6);
constexpr Color kSkin = Color::hex(0xffd6a5);

// Adds a child of `parent` that draws `mesh`; position and Euler angles in degrees are relative to
// that parent. Passing the same mesh or material pointer to several calls shares it between them.
MeshRenderer& place(World& world, GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, vec3 position, vec3 euler = vec3(0)) {
    (void)world;
    GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

/// A white arrow pointing right on a clear background, with soft (4x4 supersampled) edges.
std::shared_ptr<Texture> arrowTexture() {
    const int n = 64;
    Image img(n, n);
    auto inside = [](float x, float y) {  // x, y in 0..1, y down
        // The shaft runs to 0.6 while the head starts at 0.55, so the overlap leaves no gap where
        // they meet.
        bool shaft = x > 0.12f && x < 0.6f && y > 0.38f && y < 0.62f;
        // The head's half-height shrinks linearly from 0.36 at x = 0.55 to 0 at the tip, x = 0.92.
        bool head = x >= 0.55f && x < 0.92f && std::abs(y - 0.5f) < 0.36f * (0.92f - x) / 0.37f;
        return shaft || head;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int hits = 0;
            // Samples sit at the centres of a 4x4 grid inside the pixel, at offsets 0.125, 0.375,
            // 0.625 and 0.875, so they are spread evenly about its middle.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside((x + (sx + 0.5f) / 4) / n, (y + (sy + 0.5f) / 4) / n);
            // The colour is white everywhere and only alpha carries the shape: 8 of 16 samples
            // inside give alpha 0.5.
            img.setPixel(x, y, Color(1, 1, 1, hits / 16.0f));
        }
    return Texture::fromImage(std::move(img));
}

}  // namespace

DemoScene buildDemoScene(World& world) {
    DemoScene demo;
    GameObject& root = world.createObject("Demo");

    GameObject& camObj = root.addChild("Main Camera");
    camObj.transform().setLocalPosition({0, 0, -87});
    Camera& cam = camObj.addComponent<Camera>();
    // From 87 units away, 30 degrees cover 2 * 87 * tan(15 degrees), about 46.6 units of height at
    // z = 0, enough for the whole set.
    cam.setFieldOfView(30);
    cam.setClipPlanes(1, 200);
    cam.setBackgroundColor(kSky);
    demo.camera = cam.refAs<Camera>();

    // The direction set below moves a shadow 0.3 right and 0.55 down for each 0.78 of depth, so
    // from z = 0 to the wall front at z = 4 it shifts about 1.5 right and 2.8 down.
    GameObject& lightObj = root.addChild("Sun");
    // From the upper left and in front, so shadows fall down, right and onto the wall.
    lightObj.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.3f, -0.55f, 0.78f)), vec3(0, 1, 0)));
    Light& light = lightObj.addComponent<Light>();
    light.setIntensity(1.0f);
    demo.light = light.refAs<Light>();

    auto wallMat = std::make_shared<Material>(kWall, "Wall");
    auto grass = std::make_shared<Material>(kGrass, "Grass");
    // One shared material for both platforms; the second recolours its own copy below.
    auto platform = std::make_shared<Material>(kCoral, "Platform");

    // Must follow the wall's placement below: centre z = 4.5 minus half its thickness of 1 gives
    // 4.
    demo.wallFront = 4;
    MeshRenderer& wall = place(world, root, "Wall", makeRoundedBox({24, 40, 1}, 0.5f), wallMat, {0, 1, 4.5f});
    // The light travels towards +z, so the wall's own shadow would fall behind it.
    wall.setCastShadows(false);
    demo.wall = wall.refAs<MeshRenderer>();
    demo.wallColor = kWall;
    // The floor's shadow would fall behind it, out of sight: it need not be drawn.
    place(world, root, "Floor", makeRoundedBox({24, 3, 9}, 0.6f), grass, {0, -19, 0}).setCastShadows(false);

    // Both platforms draw this one mesh and differ only in pose and colour.
    auto slab = makeRoundedBox({9, 1.2f, 5}, 0.45f);
    place(world, root, "Platform A", slab, platform, {-5, -6, 0}, {0, 0, -8});
    MeshRenderer& b = place(world, root, "Platform B", slab, platform, {4, 3, 0}, {0, 0, 6});
    // Recolouring through the renderer leaves Platform A coral; calling setColor on the shared
    // `platform` pointer would change the common material instead.
    b.material().setColor(kSun);

    demo.heroColor = kCoral;
    // The ball gets its own material, although its coral equals the platform's, so a later change
    // to one does not reach the other.
    MeshRenderer& hero =
        place(world, root, "Ball", makeSphere(2.2f, 32, 20), std::make_shared<Material>(kCoral, "Ball"), {5, 11, 0});
    demo.hero = hero.refAs<MeshRenderer>();

    // A ragdoll-like figure standing on the left platform.
    auto body = std::make_shared<Material>(kBlue, "Body");
    // The -8 degree roll matches Platform A, so the figure stands square to the sloping slab.
    place(world, root, "Body", makeCapsule(0.9f, 3.2f), body, {-6, -3.55f, 0}, {0, 0, -8});
    place(world, root, "Head", makeSphere(0.8f), std::make_shared<Material>(kSkin, "Skin"), {-6.25f, -1.1f, 0});

    // The floor's top is at -19 + 1.5 = -17.5. Each prop's centre is half its height above that: 2
    // for this drum gives -15.5, 1.75 for the cone gives -15.75, and 3 for the door gives -14.5.
    place(world, root, "Drum", makeCylinder(1.5f, 4), std::make_shared<Material>(kPurple, "Drum"), {-7, -15.5f, 0});
    place(world, root, "Cone", makeCone(1.6f, 3.5f), std::make_shared<Material>(kOrange, "Cone"), {-2.5f, -15.75f, 0});
    place(world, root, "Door", makeRoundedBox({4.2f, 6, 1}, 0.5f), std::make_shared<Material>(kTeal, "Door"),
          {7, -14.5f, 0.5f});
    // The door's front face is at z = 0.5 - 0.5 = 0, so the knob's centre at -0.2 makes it stick
    // out towards the camera.
    place(world, root, "Knob", makeSphere(0.35f), std::make_shared<Material>(kSun, "Knob"), {5.6f, -14.5f, -0.2f});
    // A see-through pane in front of the door: drawn after the opaque scene.
    auto glass = std::make_shared<Material>(Color::hex(0xffffff, 0.35f), "Glass");
    glass->setTransparent(true);
    // A z of -0.1 keeps the pane just clear of the door's face at 0, so the two do not fight for
    // the same depth.
    MeshRenderer& pane = place(world, root, "Pane", makeQuad({3, 4.4f}), glass, {7, -14.5f, -0.1f});
    // A caster here would darken the door right behind the glass.
    pane.setCastShadows(false);

    // The aiming arc from the figure's hand towards the door.
    GameObject& arc = root.addChild("Aim");
    LineRenderer& line = arc.addComponent<LineRenderer>();
    line.setPositionCount(16);
    for (int i = 0; i < 16; ++i) {
        // Dividing by 15, not 16, makes the last of the 16 points land exactly on t = 1.
        float t = i / 15.0f;
        // A parabola from (-4.8, -2.2) to (7, -10.2), highest near t = 9 / 34, about 0.26, where y
        // is about -1. The constant z = -2 holds it in front of the props.
        line.setPosition(i, {-4.8f + 11.8f * t, -2.2f + 9 * t - 17 * t * t, -2});
    }
    line.setColors(Color::hex(0x4d96ff), Color::hex(0x9b5de5, 0.5f));
    line.setWidths(0.35f, 0.15f);
    demo.line = line.refAs<LineRenderer>();

    GameObject& sign = root.addChild("Arrow");
    sign.transform().setLocalPosition({-6, 13, -1});
    SpriteRenderer& sprite = sign.addComponent<SpriteRenderer>(arrowTexture());
    sprite.setSize({5, 5});
    sprite.setColor(kPurple);
    demo.sprite = sprite.refAs<SpriteRenderer>();

    GameObject& party = root.addChild("Confetti");
    // Close to the end of the aiming line at (7, -10.2), above the door.
    party.transform().setLocalPosition({7, -10, -2});
    ParticleSettings confetti;
    confetti.count = 60;
    confetti.seed = 7;
    confetti.spreadDegrees = 35;
    ParticleBurst& burst = party.addComponent<ParticleBurst>(confetti);
    burst.play();
    demo.confetti = burst.refAs<ParticleBurst>();

    GameObject& bite = root.addChild("Crumbs");
    // Beside the figure's head and nearer the camera, so the head does not hide the crumbs.
    bite.transform().setLocalPosition({-5.3f, -0.6f, -1.2f});
    ParticleSettings crumbs;
    crumbs.count = 14;
    crumbs.seed = 3;
    crumbs.shape = ParticleShape::Chunk;
    crumbs.colors = {Color::hex(0xc68642), Color::hex(0xe0a96d), Color::hex(0x8d5524)};
    crumbs.speedMin = 3;
    crumbs.speedMax = 6;
    crumbs.spreadDegrees = 70;
    // Up and to the right, away from the figure; the wide spread scatters the pieces around that
    // direction.
    crumbs.direction = {1, 1, 0};
    crumbs.sizeMin = 0.15f;
    crumbs.sizeMax = 0.3f;
    crumbs.lifetime = 1.2f;
    ParticleBurst& crumbBurst = bite.addComponent<ParticleBurst>(crumbs);
    crumbBurst.play();
    demo.crumbs = crumbBurst.refAs<ParticleBurst>();
    return demo;
}

}  // namespace tumble
