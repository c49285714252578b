#include "game/content/animal_builder.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/shark_ctrl.h"
#include "game/content/animal_animation.h"

namespace tumble {

namespace {

/// Parts smaller than this (largest extent) cast no shadow: the shadow reads the same.
constexpr float kShadowSize = 0.3f;

/// Parts are unit shapes scaled to their size; each is cut for the largest size of its
/// class (its largest extent at most this), so that small parts take few triangles.
constexpr std::array<float, 4> kSizeClasses{0.12f, 0.3f, 0.6f, 1.2f};

int sizeClass(vec3 size) {
    const float extent = std::max({size.x, size.y, size.z});
    for (size_t i = 0; i + 1 < kSizeClasses.size(); ++i)
        if (extent <= kSizeClasses[i]) return static_cast<int>(i);
    return static_cast<int>(kSizeClasses.size() - 1);
}

/// What every clone of one look shares: meshes by shape and size class, materials by
/// paint, the parts.
struct Recipe {
    AnimalLook look;
    std::array<std::array<std::shared_ptr<Mesh>, kSizeClasses.size()>, 4> meshes;  // by AnimalShape, size class
    std::array<std::shared_ptr<Material>, kAnimalPaintCount> paints;
    std::vector<AnimalPart> parts;  // the look's, pairs expanded, legs added
    AnimatorControllerPtr controller;
    std::vector<std::string> problems;

    explicit Recipe(const AnimalLook& l, bool shark);
    /// The figure under `root`; returns the bone objects.
    std::array<GameObject*, kAnimalBoneCount> buildFigure(GameObject& root) const;
    void addAnimator(GameObject& root, Ref<Animator>& into) const;
};

Recipe::Recipe(const AnimalLook& l, bool shark) : look(l) {
    for (size_t c = 0; c < kSizeClasses.size(); ++c) {
        // A unit shape scaled by the class's size spans that many times the pixels a unit does.
        MeshDetail detail;
        detail.pixelsPerUnit *= kSizeClasses[c];
        meshes[0][c] = makeSphere(0.5f, kBySize, kBySize, detail);
        meshes[1][c] = makeRoundedBox(vec3(1), 0.22f, kBySize, detail);
        meshes[2][c] = makeCone(0.5f, 1, kBySize, detail);
        meshes[3][c] = makeCylinder(0.5f, 1, kBySize, detail);
    }
    static constexpr const char* kPaintNames[] = {"Coat", "Belly", "Accent", "Dark", "White", "Mouth"};
    for (int i = 0; i < kAnimalPaintCount; ++i)
        paints[i] = std::make_shared<Material>(l.paints[i], look.name + kPaintNames[i]);
    for (const AnimalPart& p : l.parts) {
        parts.push_back(p);
        if (!p.pair) continue;
        AnimalPart m = p;
        m.at.x = -m.at.x;
        m.turn.y = -m.turn.y;
        m.turn.z = -m.turn.z;
        parts.push_back(m);
    }
    // Legs: a rounded limb hanging from the pivot and a dark paw at the sole.
    if (l.legLength > 0) {
        const float len = l.legLength, th = l.legThickness;
        for (AnimalBone leg : {AnimalBone::LegFL, AnimalBone::LegFR, AnimalBone::LegBL, AnimalBone::LegBR}) {
            parts.push_back({.bone = leg, .shape = AnimalShape::Ball, .size = {th, len * 1.05f, th * 1.1f},
                             .at = {0, -len * 0.45f, 0}});
            parts.push_back({.bone = leg, .shape = AnimalShape::Ball, .size = {th * 1.12f, th * 0.55f, th * 1.35f},
                             .at = {0, -len + th * 0.27f, th * 0.15f}, .paint = AnimalPaint::Dark});
        }
    }
    controller = shark ? makeSharkController(l, problems) : makeEnemyController(l, problems);
}

std::array<GameObject*, kAnimalBoneCount> Recipe::buildFigure(GameObject& root) const {
    using enum AnimalBone;
    GameObject& model = root.addChild("model");
    std::array<GameObject*, kAnimalBoneCount> bones{};
    const vec3 mirror(-1, 1, 1);
    auto bone = [&](AnimalBone b, GameObject& parent, vec3 pivot) {
        GameObject& o = parent.addChild(kAnimalBoneNames[static_cast<int>(b)]);
        o.transform().setLocalPosition(pivot);
        bones[static_cast<int>(b)] = &o;
        return &o;
    };
    GameObject* body = bone(Body, model, {0, look.bodyHeight, 0});
    GameObject* head = bone(Head, *body, look.head);
    bone(Jaw, *head, look.jaw);
    bone(LegFL, *body, look.legFront * mirror);
    bone(LegFR, *body, look.legFront);
    bone(LegBL, *body, look.legBack * mirror);
    bone(LegBR, *body, look.legBack);
    bone(Tail, *body, look.tail);
    for (const AnimalPart& p : parts) {
        GameObject& o = bones[static_cast<int>(p.bone)]->addChild("part");
        o.transform().setLocalPosition(p.at);
        o.transform().setLocalRotation(eulerDegrees(p.turn));
        o.transform().setLocalScale(p.size);
        auto& r = o.addComponent<MeshRenderer>(meshes[static_cast<int>(p.shape)][sizeClass(p.size)],
                                               paints[static_cast<int>(p.paint)]);
        // The big shapes make the shadow; a swimmer's falls in the water, out of sight.
        r.setCastShadows(look.gait == AnimalGait::Walk && std::max({p.size.x, p.size.y, p.size.z}) >= kShadowSize);
    }
    return bones;
}

void Recipe::addAnimator(GameObject& root, Ref<Animator>& into) const {
    if (controller) {
        into = root.addComponent<Animator>(controller).refAs<Animator>();
        return;
    }
    for (const std::string& p : problems) root.world().log().error("animal '" + look.name + "': " + p);
}

}  // namespace

TemplatePtr buildAnimalTemplate(const AnimalLook& look) {
    auto recipe = std::make_shared<const Recipe>(look, false);
    return makeTemplate(look.name, [recipe](GameObject& root) {
        const AnimalLook& l = recipe->look;
        EnemyCtrl& enemy = root.addComponent<EnemyCtrl>();
        enemy.bodyOffsetY = l.bodyOffsetY;
        enemy.turningPoint = l.turningPoint;
        // The run stops this far short of the spot, which puts the mouth over it.
        enemy.attackPosOffset = l.head.z + l.mouth.z;
        auto bones = recipe->buildFigure(root);
        GameObject& mouth = bones[static_cast<int>(AnimalBone::Head)]->addChild("mouth");
        mouth.transform().setLocalPosition(l.mouth);
        enemy.mouthTrn = mouth.ref();
        recipe->addAnimator(root, enemy.animator);
    });
}

TemplatePtr buildSharkTemplate(const AnimalLook& look) {
    auto recipe = std::make_shared<const Recipe>(look, true);
    return makeTemplate(look.name, [recipe](GameObject& root) {
        SharkCtrl& shark = root.addComponent<SharkCtrl>();
        recipe->buildFigure(root)[0]->parent()->transform().setLocalPosition({0, recipe->look.bodyOffsetY, 0});
        recipe->addAnimator(root, shark.animator);
    });
}

const std::vector<TemplatePtr>& animalTemplates() {
    // One set for each mesh detail a process builds at (one, in the game).
    static std::map<float, std::vector<TemplatePtr>> sets;
    std::vector<TemplatePtr>& templates = sets[meshDetailScale()];
    if (templates.empty())
        for (const AnimalLook& look : animalLooks()) templates.push_back(buildAnimalTemplate(look));
    return templates;
}

}  // namespace tumble
