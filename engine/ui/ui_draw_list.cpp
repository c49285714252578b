/*
 * Turns the world's canvases into one flat list of pixel-space vertices and the commands that draw
 * it. A canvas is laid out first and then walked; a visible graphic gives vertices in its own
 * space, which are mapped to pixels, tinted and appended. The order of appending is the drawing
 * order, so a command is extended only while it is the last one, which also keeps its vertices
 * contiguous.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"

namespace tumble::ui {

namespace {

// 256 stands for 1.0, so scaled() can divide with a shift: channel 255 at factor 0.5 gives (255 *
// 128 + 128) >> 8 = 128, and at 1.0 it stays 255.
unsigned factor(float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 256.0f)); }

std::uint8_t scaled(std::uint8_t c, unsigned factor) { return static_cast<std::uint8_t>((c * factor + 128) >> 8); }

bool sameClip(const std::optional<UiRect>& a, const std::optional<UiRect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// No rotation, no scale: the mapping only moves, so snapping keeps texels on pixels.
bool translationOnly(const mat4& m) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    return near(m[0][0], 1) && near(m[1][1], 1) && near(m[0][1], 0) && near(m[1][0], 0);
}

}  // namespace

void appendCanvas(Canvas& canvas, UiDrawList& out) {
    canvas.updateLayout();
    walkCanvas(canvas, WalkMode::Visit, [&](const WalkNode& n) {
        Graphic* g = n.object.getComponent<Graphic>();
        if (!g || !g->enabled()) return;
        const Color tint = g->tint();
        const float alpha = tint.a * n.alpha;
        if (alpha <= 0 || g->color().a <= 0) return;
        if (n.clip && (n.clip->width <= 0 || n.clip->height <= 0)) return;
        const UiVertexList& verts = g->vertices(n.frame.rect, n.scale);
        if (verts.empty()) return;
        // Read after building: a text may have just added glyphs to its atlas.
        std::shared_ptr<Texture> texture = g->mainTexture();

        const mat4 m = glm::scale(mat4(1), vec3(n.scale, n.scale, 1)) * n.frame.toCanvas;
        vec2 snap(0);
        // Tests the frame before the canvas scale is applied, so a scaled canvas still snaps. An
        // upper-left corner at x = 10.3 gives snap.x = -0.3, and the whole graphic shifts by that.
        if (g->pixelSnap() && translationOnly(n.frame.toCanvas)) {
            const vec2 corner = vec2(m * vec4(n.frame.rect.x, n.frame.rect.y + n.frame.rect.height, 0, 1));
            snap = glm::round(corner) - corner;
        }
        // A new command starts empty at the current end of the vertices, and its count grows
        // below. Two neighbours of 6 vertices with equal texture and clip become one command of
        // 12.
        if (out.commands.empty() || out.commands.back().texture != texture || !sameClip(out.commands.back().clip, n.clip))
            out.commands.push_back({texture, n.clip, static_cast<std::uint32_t>(out.vertices.size()), 0});
        // The mapping is affine in x, y (z drops out): six numbers per graphic, not a mat4 per vertex.
        const float ax = m[0][0], bx = m[1][0], cx = m[2][0], tx = m[3][0] + snap.x;
        const float ay = m[0][1], by = m[1][1], cy = m[2][1], ty = m[3][1] + snap.y;
        // Channel factors in 1/256ths, so each vertex colour costs four integer multiplies.
        const bool plain = tint == Color(1, 1, 1, 1) && alpha >= 1;
        const unsigned fr = factor(tint.r), fg = factor(tint.g), fb = factor(tint.b), fa = factor(alpha);
        const size_t first = out.vertices.size();
        out.vertices.resize(first + verts.size());
        // Taken after the resize, which may move the storage.
        UiDrawVertex* d = &out.vertices[first];
        for (const UiVertex& v : verts) {
            const vec3& p = v.position;
            d->position = {ax * p.x + bx * p.y + cx * p.z + tx, ay * p.x + by * p.y + cy * p.z + ty};
            d->uv = v.uv0;
            d->color = plain ? v.color : Color32{scaled(v.color.r, fr), scaled(v.color.g, fg), scaled(v.color.b, fb),
                                                 scaled(v.color.a, fa)};
            ++d;
        }
        out.commands.back().vertexCount += static_cast<std::uint32_t>(verts.size());
    });
}

void buildDrawList(const World& world, UiDrawList& out) {
    out.clear();
    for (Canvas* c : rootCanvases(world)) appendCanvas(*c, out);
}

}  // namespace tumble::ui
