#include "game/content/diorama.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_screen.h"
#include "game/content/visual_themes.h"
#include "game/mechanics/sea_trigger_ctrl.h"

namespace tumble {

namespace {

// The room, in world units. The play area is x -3..3, y -3..6 at z = 0; everything here
// stays outside it or behind z = 0.
constexpr float kFront = -1.5f;        // front edge of the walls, ceiling and sea
constexpr float kBack = 2.6f;          // the back wall; the character walks in to z = 2
constexpr float kWallInner = 3.2f;     // inner faces of the side walls
constexpr float kWallOuter = 7.5f;     // far enough out to fill a wide screen too
constexpr float kCeiling = 7.0f;       // underside of the ceiling (the view reaches 7.4)
constexpr float kWaterLine = -3.6f;
constexpr float kSeaFloor = -4.4f;
constexpr float kDeep = -16.0f;        // bottom of the water and the ground block

MeshRenderer& addMesh(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material, vec3 position) {
    GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(position);
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

/// A box spanning `lo`..`hi`, centred on its own origin (place it at the centre).
std::shared_ptr<Mesh> boxBetween(vec3 lo, vec3 hi, float radius = 0) {
    return radius > 0 ? makeRoundedBox(hi - lo, radius) : makeBox(hi - lo);
}

/// Texture coordinates from world positions (the mesh's vertices plus `origin`), projected
/// along each face's main axis, so that one material tiles the same on every wall whatever
/// its size.
void worldUvs(Mesh& mesh, vec3 origin) {
    std::vector<vec2> uvs;
    uvs.reserve(mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        vec3 p = mesh.positions()[i] + origin;
        vec3 n = glm::abs(mesh.normals()[i]);
        if (n.x >= n.y && n.x >= n.z)
            uvs.emplace_back(p.z, p.y);
        else if (n.y >= n.z)
            uvs.emplace_back(p.x, p.z);
        else
            uvs.emplace_back(p.x, p.y);
    }
    mesh.setUvs(std::move(uvs));
}

/// Vertical boards with a soft groove between them, for the partition.
std::shared_ptr<Texture> boardTexture() {
    const int n = 32;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = (x + 0.5f) / n;
            float groove = std::exp(-std::pow((u - 0.5f) / 0.035f, 2.0f));
            img.setPixel(x, y, lerp(Color(1, 1, 1), Color(0.86f, 0.86f, 0.86f), groove));
        }
    auto tex = Texture::fromImage(std::move(img));
    // The boards repeat across; up them nothing changes, so v clamps as the bases' bands
    // do: the two share one sampler state and so one shader build.
    tex->setWrap(Texture::Wrap::Repeat, Texture::Wrap::Clamp);
    return tex;
}

}  // namespace

float playCameraFieldOfView() {
    // On a 9:16 screen, half the visible height at the play plane is the half width over
    // the aspect; the vertical angle follows from the distance (about 7.83 degrees).
    const float halfHeight = kPlayHalfWidth / kPlayAspect;
    return glm::degrees(2 * std::atan(halfHeight / kPlayCameraDistance));
}

const DioramaLook& defaultDioramaLook() {
    static const DioramaLook look{
        .partition = Color::hex(0xa9dcd3),
        .partitionRail = Color::hex(0xfffaf3),
        .backdrop = Color::hex(0x1f5f9e),
    };
    return look;
}

Diorama buildDiorama(World& world) {
    const DioramaLook& look = defaultDioramaLook();
    const VisualPattern& theme = visualPatterns().front();
    const std::vector<std::shared_ptr<Material>> wallMaterials{theme.matPattern, theme.matBG};
    Diorama d;

    GameObject& rig = world.createObject("CameraRig");
    d.cameraRig = rig.ref();
    GameObject& camObj = rig.addChild("Main Camera");
    camObj.transform().setLocalPosition({0, kPlayCameraHeight, -kPlayCameraDistance});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setFieldOfView(playCameraFieldOfView());
    // Tight clip planes around the room keep the depth precise (no z-fighting), also from
    // the taller screens' farther camera (z -105) and the animal view lower down.
    cam.setClipPlanes(60, 140);
    cam.setBackgroundColor(look.backdrop);
    // The renderer tells the camera the drawable size only when it first draws; the stage
    // manager picks the camera's depth by the screen's shape before that, so start right.
    if (const ui::UiScreen* screen = ui::findScreen(world)) cam.setScreenSize(screen->width(), screen->height());
    d.camera = cam.refAs<Camera>();

    GameObject& sun = world.createObject("Sun");
    // From the upper left, in front: shadows fall down, a little right and back onto the
    // partition and the back wall, near enough to their casters to read as theirs.
    sun.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.24f, -0.42f, 0.88f)), vec3(0, 1, 0)));
    Light& light = sun.addComponent<Light>();
    light.setColor(Color::hex(0xfff3e3));
    light.setIntensity(0.95f);
    light.setAmbient(Color::hex(0xd9defa), Color::hex(0xd8c7c2));
    light.setShadowStrength(0.55f);
    light.setShadowSoftness(0.14f);
    light.setShadowResolution(2048);
    d.light = light.refAs<Light>();

    GameObject& room = world.createObject("Room");

    // The back wall: a quad from the floor to the ceiling, wider than any screen shows.
    {
        const vec3 lo(-kWallOuter, kSeaFloor, kBack), hi(kWallOuter, kCeiling + 0.5f, kBack);
        const vec3 centre = (lo + hi) * 0.5f;
        auto mesh = makeQuad({hi.x - lo.x, hi.y - lo.y});
        worldUvs(*mesh, centre);
        MeshRenderer& bg = addMesh(room, "BackWall", mesh, nullptr, centre);
        bg.setSharedMaterials(wallMaterials);
        bg.setCastShadows(false);
        d.background = bg.refAs<MeshRenderer>();
    }
    // Side walls: thick, with rounded edges that catch the light, reaching through the back
    // wall so that no seam shows where they meet it.
    for (int side : {-1, 1}) {
        const float inner = side * kWallInner, outer = side * kWallOuter;
        const vec3 lo(std::min(inner, outer), kDeep, kFront), hi(std::max(inner, outer), kCeiling + 2.5f, kBack + 0.4f);
        const vec3 centre = (lo + hi) * 0.5f;
        auto mesh = boxBetween(lo, hi, 0.12f);
        worldUvs(*mesh, centre);
        MeshRenderer& wall = addMesh(room, side < 0 ? "WallLeft" : "WallRight", mesh, nullptr, centre);
        wall.setSharedMaterials(wallMaterials);
        wall.setCastShadows(false);
        d.walls.push_back(wall.refAs<MeshRenderer>());
    }
    {
        d.ceiling = std::make_shared<Material>(theme.ceilingColor, "Ceiling");
        const vec3 lo(-kWallOuter - 0.5f, kCeiling, kFront - 0.05f), hi(kWallOuter + 0.5f, kCeiling + 3, kBack + 0.5f);
        MeshRenderer& ceiling = addMesh(room, "Ceiling", boxBetween(lo, hi, 0.12f), d.ceiling, (lo + hi) * 0.5f);
        ceiling.setCastShadows(false);
    }

    // The sea: a deep translucent volume whose top is the water line, over a ground block
    // whose top is the sea floor. Both materials blend, so that a theme without water can
    // show the ground and the water theme can make the ground vanish.
    {
        d.seaWater = std::make_shared<Material>(theme.seaWaterColor, "SeaWater");
        d.seaWater->setTransparent(true);
        const vec3 lo(-kWallInner - 0.05f, kDeep, kFront + 0.02f), hi(kWallInner + 0.05f, kWaterLine, kBack - 0.02f);
        MeshRenderer& water = addMesh(room, "SeaWater", boxBetween(lo, hi), d.seaWater, (lo + hi) * 0.5f);
        water.setCastShadows(false);
        water.setReceiveShadows(false);
        water.setSortingOrder(1);  // over the ground whatever the distances say
        d.seaWaterObj = water.gameObject().ref();

        // Theme 0 shows the water, and then the ground is not drawn (the deep water shows
        // through); the themes without water give it their colour.
        d.seaBottom = std::make_shared<Material>(Color(0, 0, 0, 0), "SeaBottom");
        d.seaBottom->setTransparent(true);
        const vec3 glo(-kWallInner - 0.1f, kDeep - 0.5f, kFront + 0.05f), ghi(kWallInner + 0.1f, kSeaFloor, kBack + 0.1f);
        MeshRenderer& ground = addMesh(room, "SeaBottom", boxBetween(glo, ghi), d.seaBottom, (glo + ghi) * 0.5f);
        ground.setCastShadows(false);
    }

    // The mid wall: a low boarded partition standing in the water in front of the back
    // wall, with a rail on top. It hides when the character walks in to the door (z 2).
    {
        GameObject& mid = room.addChild("MidWall");
        mid.transform().setLocalPosition({0, 0, 1.0f});
        auto boards = std::make_shared<Material>(look.partition, "Partition");
        boards->setMainTexture(boardTexture());
        const float top = -2.6f;
        const vec3 lo(-kWallInner - 0.1f, kSeaFloor, -0.08f), hi(kWallInner + 0.1f, top, 0.08f);
        auto panel = boxBetween(lo, hi);
        worldUvs(*panel, (lo + hi) * 0.5f);
        boards->setTextureScale({1 / 0.42f, 1 / 0.42f});
        addMesh(mid, "Panel", panel, boards, (lo + hi) * 0.5f);
        auto rail = std::make_shared<Material>(look.partitionRail, "PartitionRail");
        addMesh(mid, "Rail", makeRoundedBox({2 * kWallInner + 0.2f, 0.16f, 0.26f}, 0.07f), rail, {0, top + 0.06f, 0});
        d.midWall = mid.ref();
    }

    // The catch volume just under the water line, wider than the stage on both sides.
    GameObject& trigger = world.createObject("SeaTrigger");
    // Wide and deep enough to catch a character flung out of the room too: one that never
    // reaches it would leave the stage ended with nothing to restart it.
    trigger.transform().setPosition({0, -4.4f, 0});
    BoxCollider& box = trigger.addComponent<BoxCollider>(vec3(80, 1.6f, 80));
    box.setTrigger(true);
    trigger.addComponent<SeaTriggerCtrl>();
    d.seaTrigger = trigger.ref();

    return d;
}

}  // namespace tumble
