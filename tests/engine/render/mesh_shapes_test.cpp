#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/mesh_shapes.h"

namespace tumble {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Volume enclosed by a closed mesh, positive when every triangle's front faces outwards.
float signedVolume(const Mesh& m) {
    double v = 0;
    const auto& p = m.positions();
    const auto& i = m.indices();
    // Each triangle and the origin span a tetrahedron whose signed volume is a sixth of this
    // triple product. Parts outside the shape cancel between near and far faces, so a closed mesh
    // need not surround the origin.
    for (size_t t = 0; t + 2 < i.size(); t += 3) v += glm::dot(p[i[t]], glm::cross(p[i[t + 1]], p[i[t + 2]]));
    return static_cast<float>(v / 6);
}

/// A box of size s with edges rounded by r: the inner box, its six slabs, twelve quarter
/// cylinders and eight sphere corners.
float roundedBoxVolume(vec3 s, float r) {
    // For size (4, 2, 3) and r = 0.5 the inner box is (3, 1, 2). That gives 6 for the box, 11 for
    // the slabs, 4.71 for the edges and 0.52 for the corners, about 22.24 in all.
    vec3 i = s - vec3(2 * r);
    return i.x * i.y * i.z + 2 * r * (i.x * i.y + i.y * i.z + i.x * i.z) + kPi * r * r * (i.x + i.y + i.z) +
           4.0f / 3 * kPi * r * r * r;
}

TEST(RenderMesh, EveryShapeIsWoundOutwardsWithUnitNormalsAndTheAskedSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        vec3 size;
        float volume;  // 0: an open surface
    };
    // The height includes both caps, so the straight part is 3 - 2 * 0.5 = 2 long; the caps
    // together make one sphere.
    const float capsuleVolume = kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f;  // r 0.5, height 3
    // A unit box rounded by 0.5 has no flat part left, so its volume is that of a sphere of radius
    // 0.5. The cone's is a third of base times height: pi * 3 / 3 = pi.
    const Case cases[] = {
        {"box", makeBox({2, 3, 4}), {2, 3, 4}, 24},
        {"rounded box", makeRoundedBox({4, 2, 3}, 0.5f), {4, 2, 3}, roundedBoxVolume({4, 2, 3}, 0.5f)},
        {"rounded box, round all through", makeRoundedBox({1, 1, 1}, 0.5f, 6), {1, 1, 1}, 4.0f / 3 * kPi * 0.125f},
        {"sphere", makeSphere(1.5f, 32, 24), {3, 3, 3}, 4.0f / 3 * kPi * 3.375f},
        {"capsule", makeCapsule(0.5f, 3, 32, 24), {1, 3, 1}, capsuleVolume},
        {"cylinder", makeCylinder(1, 2, 48), {2, 2, 2}, 2 * kPi},
        {"cone", makeCone(1, 3, 48), {2, 3, 2}, kPi},
        {"quad", makeQuad({2, 1}), {2, 1, 0}, 0},
        {"plane", makePlane({10, 6}, 4), {10, 0, 6}, 0},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        // Stops before the loops below, which use the indices unchecked to read positions and
        // normals.
        ASSERT_EQ(m.validate(), "") << c.name;
        ASSERT_GT(m.triangleCount(), 0u) << c.name;
        ASSERT_EQ(m.normals().size(), m.vertexCount()) << c.name;
        ASSERT_EQ(m.uvs().size(), m.vertexCount()) << c.name;
        for (size_t k = 0; k < m.vertexCount(); ++k) {
            ASSERT_NEAR(glm::length(m.normals()[k]), 1, 1e-4f) << c.name << " vertex " << k;
            ASSERT_TRUE(m.uvs()[k].x >= -1e-4f && m.uvs()[k].x <= 1 + 1e-4f && m.uvs()[k].y >= -1e-4f &&
                        m.uvs()[k].y <= 1 + 1e-4f)
                << c.name << " uv out of 0..1 at vertex " << k;
        }
        const auto& p = m.positions();
        const auto& idx = m.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            vec3 normals = m.normals()[idx[t]] + m.normals()[idx[t + 1]] + m.normals()[idx[t + 2]];
            // Works per triangle, so it also covers the open quad and plane, where volume says
            // nothing. A triangle of zero area fails as well, since its cross product is zero.
            ASSERT_GT(glm::dot(face, normals), 0) << c.name << ": triangle " << t / 3 << " faces inwards";
        }
        vec3 size = m.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
        EXPECT_NEAR(glm::length(m.bounds().center()), 0, 1e-3f) << c.name << " is centred";
        // The faceted round shapes fall a little short of the true volume.
        if (c.volume > 0) {
            // Two percent covers the facets: a cylinder with 48 sides falls about 0.3 percent
            // short.
            EXPECT_NEAR(signedVolume(m), c.volume, c.volume * 0.02f) << c.name;
        }
    }
}

TEST(RenderMesh, QuadFacesTheCameraWithItsTextureUpright) {
    auto quad = makeQuad({2, 2});
    for (size_t k = 0; k < quad->vertexCount(); ++k) {
        vec3 p = quad->positions()[k];
        EXPECT_EQ(quad->normals()[k], vec3(0, 0, -1)) << "facing a camera that looks along +z";
        // The corner at (1, -1), for example, must have uv (1, 0).
        EXPECT_EQ(quad->uvs()[k], vec2(p.x > 0 ? 1 : 0, p.y > 0 ? 1 : 0)) << "uv (0, 0) at the bottom left";
    }
}

TEST(RenderMesh, MeshBuiltInCodeGetsOutwardNormals) {
    // A tetrahedron wound with its fronts outside, given no normals.
    Mesh m("tetra");
    m.setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    m.setIndices({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    // The three faces touching the origin add nothing, so the slanted one gives the whole volume,
    // 1/6. This proves the winding before normals are derived from it.
    ASSERT_GT(signedVolume(m), 0);
    m.recalculateNormals();
    vec3 centre(0.25f);
    // Three faces meet at each vertex, so its normal blends theirs and must point away from the
    // centroid at 0.25 on each axis.
    for (size_t k = 0; k < 4; ++k) EXPECT_GT(glm::dot(m.normals()[k], m.positions()[k] - centre), 0) << k;
    EXPECT_EQ(m.bounds().max, vec3(1));
}

TEST(RenderMesh, ValidateNamesWhatDoesNotFit) {
    struct Case {
        const char* mentions;
        void (*spoil)(Mesh&);
    };
    // Each entry breaks one rule of a valid triangle with three vertices: one normal, two uvs, one
    // colour, two indices, or index 7. Lambdas without captures convert to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"normals", [](Mesh& m) { m.setNormals({{0, 0, 1}}); }},
        {"uvs", [](Mesh& m) { m.setUvs({{0, 0}, {1, 1}}); }},
        {"colours", [](Mesh& m) { m.setColors({Color()}); }},
        {"whole triangles", [](Mesh& m) { m.setIndices({0, 1}); }},
        {"past the", [](Mesh& m) { m.setIndices({0, 1, 7}); }},
    };
    for (const Case& c : cases) {
        Mesh m;
        // Normals and uvs are left empty, and validate must accept that; only lists of the wrong
        // length are errors.
        m.set({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 2, 1});
        ASSERT_EQ(m.validate(), "");
        const auto before = m.revision();
        c.spoil(m);
        EXPECT_GT(m.revision(), before) << "a change must trigger an upload";
        EXPECT_NE(m.validate().find(c.mentions), std::string::npos) << m.validate();
    }
}

TEST(RenderMeshDetail, RoundShapesAreCutJustFinelyEnoughForTheirSizeOnScreen) {
    const MeshDetail detail;  // 160 pixels a unit, half a pixel of tolerance
    // How far a facet spanning `angle` falls inside a curve of `px` pixels' radius.
    auto sag = [](float px, float angle) { return px * (1 - std::cos(angle / 2)); };
    int previous = 0;
    for (float px : {3.0f, 8.0f, 20.0f, 40.0f, 80.0f, 200.0f}) {
        const float r = px / detail.pixelsPerUnit;
        const int n = detail.segmentsAround(r);
        EXPECT_EQ(n % 4, 0) << px << ": a multiple of 4 keeps the shape's full width";
        EXPECT_GE(n, previous) << "a bigger circle never gets fewer slices";
        previous = n;
        if (n < 48) {
            EXPECT_LE(sag(px, 2 * kPi / n), detail.tolerance + 1e-4f) << px << " px: " << n << " slices";
        }
        if (n > 8) {
            EXPECT_GT(sag(px, 2 * kPi / (n - 4)), detail.tolerance) << px << " px: " << n << " is more than needed";
        }
        // A rounded box's quarter round is cut in 2 * segments steps.
        const int s = detail.roundedBoxSegments(r);
        if (s < 4) {
            EXPECT_LE(sag(px, kPi / 2 / (2 * s)), detail.tolerance + 1e-4f) << px << " px box";
        }
        if (s > 1) {
            EXPECT_GT(sag(px, kPi / 2 / (2 * (s - 1))), detail.tolerance) << px << " px box";
        }
    }
    // By size is the default; a count asked for is kept.
    EXPECT_EQ(makeSphere(0.25f)->triangleCount(), makeSphere(0.25f, detail.segmentsAround(0.25f))->triangleCount());
    EXPECT_LT(makeSphere(0.05f)->triangleCount(), makeSphere(0.5f)->triangleCount());
    EXPECT_EQ(makeSphere(1, 16, 8)->triangleCount(), 16u * 8 * 2 - 2 * 16);
    EXPECT_EQ(makeRoundedBox({2, 1, 1}, 0.1f, 4)->triangleCount(), 6u * 9 * 9 * 2);
}

TEST(RenderMeshDetail, MeshesAreCutForThePixelsTheSceneIsDrawnAt) {
    struct Case {
        int sceneWidth, samples;
        float scale;
    };
    const Case cases[] = {
        {540, 4, 1.0f},     // high at 540x960: four samples resolve like 1080 pixels, today's cut
        {1080, 4, 1.0f},    // never finer than today's
        {1080, 1, 1.0f},    // a full-width phone scene with one sample
        {405, 1, 0.375f},   // low at 540x960
        {324, 1, 0.3f},     // lower at 540x960
        {810, 1, 0.75f},    // low at 1080x1920
        {20, 1, 0.1f},      // never coarser than a tenth
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(meshDetailScaleFor(c.sceneWidth, c.samples), c.scale) << c.sceneWidth << " x" << c.samples;

    // Meshes made after the scale is set are cut for it, with as little sag in its pixels.
    const int fine = MeshDetail{}.segmentsAround(0.5f);
    const size_t fineTriangles = makeSphere(0.5f)->triangleCount();
    setMeshDetailScale(0.375f);
    const MeshDetail coarse;
    EXPECT_FLOAT_EQ(coarse.pixelsPerUnit, 160 * 0.375f);
    EXPECT_LT(coarse.segmentsAround(0.5f), fine);
    EXPECT_EQ(coarse.segmentsAround(0.5f), (MeshDetail{60, 0.5f}.segmentsAround(0.5f)));
    EXPECT_LT(makeSphere(0.5f)->triangleCount(), fineTriangles / 2);
    setMeshDetailScale(5);  // held to 1
    EXPECT_EQ(meshDetailScale(), 1.0f);
    EXPECT_EQ(makeSphere(0.5f)->triangleCount(), fineTriangles);
}

/// How far p lies out of the closed, nearly convex mesh m: the most it is in front of the
/// plane of any triangle (0 or less inside).
float outside(const Mesh& m, vec3 p) {
    const auto& v = m.positions();
    const auto& i = m.indices();
    float most = -1e9f;
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        vec3 n = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        if (glm::dot(n, n) < 1e-12f) continue;
        most = std::max(most, glm::dot(glm::normalize(n), p - v[i[t]]));
    }
    return most;
}

TEST(RenderMesh, RoundShapesCastWithACoarserStandInThatStaysInsideThem) {
    const std::pair<const char*, std::shared_ptr<Mesh>> cases[] = {
        {"rounded box", makeRoundedBox({3, 1, 1}, 0.3f)}, {"sphere", makeSphere(1)},
        {"capsule", makeCapsule(0.5f, 3)},                {"cylinder", makeCylinder(1, 2)},
        {"cone", makeCone(1, 2)},
    };
    for (const auto& [name, mesh] : cases) {
        const std::shared_ptr<Mesh>& stand = mesh->shadowMesh();
        ASSERT_TRUE(stand) << name;
        EXPECT_LE(stand->triangleCount() * 2, mesh->triangleCount()) << name;
        // Inside, to within half a percent of the shape's size (a rounded box's split quads
        // leave its surface a hair short of convex).
        const float size = glm::length(mesh->bounds().size());
        for (vec3 p : stand->positions())
            ASSERT_LT(outside(*mesh, p), 5e-3f * size) << name << " stand-in pokes out at " << p.x << ", " << p.y << ", " << p.z;
        // It must cover the shape nearly as well: within a few percent of its size.
        const vec3 lost = mesh->bounds().size() - stand->bounds().size();
        EXPECT_LT(std::max({lost.x, lost.y, lost.z}), 0.05f * size) << name;
    }
    // A new shape drops the stand-in; new texture coordinates do not.
    auto sphere = makeSphere(1);
    sphere->setUvs(sphere->uvs());
    EXPECT_TRUE(sphere->shadowMesh());
    sphere->setPositions(sphere->positions());
    EXPECT_FALSE(sphere->shadowMesh());
}

}  // namespace
}  // namespace tumble
