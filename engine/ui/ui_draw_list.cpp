#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/cached_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hidden_triangles.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/ui_screen.h"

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

/// Pixels along a cover's edges that its sprite may blend rather than cover.
constexpr float kCoverRim = 2;

/// Where one graphic's triangles go: the list itself or a picture's share of it.
struct Sink {
    std::vector<UiDrawVertex>& vertices;
    std::vector<UiDrawCommand>& commands;
};

void appendGraphic(const WalkNode& n, Sink out) {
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
    if (g->pixelSnap() && translationOnly(n.frame.toCanvas)) {
        const vec2 corner = vec2(m * vec4(n.frame.rect.x, n.frame.rect.y + n.frame.rect.height, 0, 1));
        snap = glm::round(corner) - corner;
    }
    // The mapping is affine in x, y (z drops out): six numbers per graphic, not a mat4 per vertex.
    const float ax = m[0][0], bx = m[1][0], cx = m[2][0], tx = m[3][0] + snap.x;
    const float ay = m[0][1], by = m[1][1], cy = m[2][1], ty = m[3][1] + snap.y;
    const size_t first = out.vertices.size();
    out.vertices.resize(first + verts.size());
    UiDrawVertex* d = &out.vertices[first];
    vec2 lo(1e30f), hi(-1e30f);
    for (const UiVertex& v : verts) {
        const vec3& p = v.position;
        d->position = {ax * p.x + bx * p.y + cx * p.z + tx, ay * p.x + by * p.y + cy * p.z + ty};
        lo = glm::min(lo, d->position);
        hi = glm::max(hi, d->position);
        ++d;
    }
    // A graphic scrolled out of its mask (a page of a pager not shown) costs nothing to draw.
    if (n.clip && (hi.x <= n.clip->x || hi.y <= n.clip->y || lo.x >= n.clip->x + n.clip->width ||
                   lo.y >= n.clip->y + n.clip->height)) {
        out.vertices.resize(first);
        return;
    }
    if (out.commands.empty() || out.commands.back().texture != texture || out.commands.back().picture >= 0 ||
        !sameClip(out.commands.back().clip, n.clip))
        out.commands.push_back({texture, n.clip, static_cast<std::uint32_t>(first), 0});
    // Channel factors in 1/256ths, so each vertex colour costs four integer multiplies.
    const bool plain = tint == Color(1, 1, 1, 1) && alpha >= 1;
    const unsigned fr = factor(tint.r), fg = factor(tint.g), fb = factor(tint.b), fa = factor(alpha);
    d = &out.vertices[first];
    for (const UiVertex& v : verts) {
        d->uv = v.uv0;
        d->color = plain ? v.color : Color32{scaled(v.color.r, fr), scaled(v.color.g, fg), scaled(v.color.b, fb),
                                             scaled(v.color.a, fa)};
        ++d;
    }
    out.commands.back().vertexCount += static_cast<std::uint32_t>(verts.size());
}

bool within(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

/// Moves a gathered picture's triangles into its own pixels and puts the quad that shows it
/// into `out`; a picture that draws nothing on the screen is dropped.
void closePicture(UiPicture&& pic, vec2 screenSize, UiDrawList& out) {
    vec2 lo(1e30f), hi(-1e30f);
    for (const UiDrawCommand& c : pic.commands) {
        vec2 clo(1e30f), chi(-1e30f);
        for (std::uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            clo = glm::min(clo, pic.vertices[i].position);
            chi = glm::max(chi, pic.vertices[i].position);
        }
        if (c.clip) {
            clo = glm::max(clo, c.clip->min());
            chi = glm::min(chi, c.clip->max());
        }
        lo = glm::min(lo, clo);
        hi = glm::max(hi, chi);
    }
    lo = glm::floor(glm::max(lo, vec2(0)));
    hi = glm::ceil(glm::min(hi, screenSize));
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    pic.x = static_cast<int>(lo.x);
    pic.y = static_cast<int>(lo.y);
    pic.width = static_cast<int>(hi.x - lo.x);
    pic.height = static_cast<int>(hi.y - lo.y);
    // Whole pixels: every triangle lands on the same pixels as it would on the screen.
    for (UiDrawVertex& v : pic.vertices) v.position -= lo;
    for (UiDrawCommand& c : pic.commands)
        if (c.clip) c.clip = UiRect{c.clip->x - lo.x, c.clip->y - lo.y, c.clip->width, c.clip->height};
    const int index = static_cast<int>(out.pictures.size());
    out.pictures.push_back(std::move(pic));
    const std::uint32_t first = static_cast<std::uint32_t>(out.vertices.size());
    const vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.vertices.push_back({corners[i], uvs[i], Color32{}});
    out.commands.push_back({nullptr, std::nullopt, first, 6, index});
}

}  // namespace

void appendCanvas(Canvas& canvas, UiDrawList& out) {
    canvas.updateLayout();
    const vec2 screenSize = screen(canvas.world()).size();
    GameObject* captureRoot = nullptr;
    UiPicture capture;
    std::vector<Rect> rects;
    walkCanvas(canvas, WalkMode::Visit, [&](const WalkNode& n) {
        // What a card hides is hidden from everything drawn before it, on this canvas and
        // those under it; the antialiased rim of its sprite hides nothing.
        rects.clear();
        coverRects(n, rects);
        for (const Rect& r : rects)
            if (r.width > 2 * kCoverRim && r.height > 2 * kCoverRim)
                out.covers.push_back({UiRect{r.x + kCoverRim, r.y + kCoverRim, r.width - 2 * kCoverRim, r.height - 2 * kCoverRim},
                                      static_cast<std::uint32_t>(out.vertices.size())});
        if (captureRoot && !within(n.object, *captureRoot)) {
            closePicture(std::move(capture), screenSize, out);
            captureRoot = nullptr;
        }
        if (!captureRoot)
            if (auto* cache = n.object.getComponent<CachedGroup>(); cache && cache->enabled()) {
                captureRoot = &n.object;
                capture = UiPicture{cache, 0, 0, 0, 0, {}, {}};
            }
        if (captureRoot) appendGraphic(n, {capture.vertices, capture.commands});
        else appendGraphic(n, {out.vertices, out.commands});
    });
    if (captureRoot) closePicture(std::move(capture), screenSize, out);
}

void buildDrawList(const World& world, UiDrawList& out) {
    out.clear();
    for (Canvas* c : rootCanvases(world)) appendCanvas(*c, out);
    dropHiddenTriangles(out);
}

}  // namespace tumble::ui
