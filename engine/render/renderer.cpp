#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/cover_culling.h"
#include "engine/render/draw_order.h"
#include "engine/render/frustum.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/frame_target.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_target.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_map.h"
#include "engine/render/stretch_pass.h"

namespace tumble {

struct Renderer::Uniforms {
    GLint model, viewProj, texST, color;
    GLint normalMatrix, lightViewProj, toLight, normalOffset, lightColor, ambientSky, ambientGround, shadowStrength,
        shadowRadius;
    long stamp = -1;  // cameraStamp_ when the per-camera values were last set
    float shadowStrengthSet = -1;  // u_shadowStrength as last set: it changes from draw to draw

    explicit Uniforms(const GlProgram& p)
        : model(p.uniform("u_model")),
          viewProj(p.uniform("u_viewProj")),
          texST(p.uniform("u_texST")),
          color(p.uniform("u_color")),
          normalMatrix(p.uniform("u_normalMatrix")),
          lightViewProj(p.uniform("u_lightViewProj")),
          toLight(p.uniform("u_toLight")),
          normalOffset(p.uniform("u_normalOffset")),
          lightColor(p.uniform("u_lightColor")),
          ambientSky(p.uniform("u_ambientSky")),
          ambientGround(p.uniform("u_ambientGround")),
          shadowStrength(p.uniform("u_shadowStrength")),
          shadowRadius(p.uniform("u_shadowRadius")) {}
};

/// The GL state last set, so that each draw changes only what differs.
struct Renderer::StateCache {
    // The starting values match nothing a setter is given, so each setter's first call in a frame
    // reaches GL. State changed behind the cache's back would make it skip a call that is needed.
    GLuint program = ~0u;
    int blend = -1, depthWrite = -1, cull = -1;
    GLenum frontFace = 0;
    GLuint texture = ~0u;

    void setProgram(GLuint p) {
        if (p != program) glUseProgram(program = p);
    }
    void setBlend(bool on) {
        // An int compared with a bool: `on` becomes 0 or 1, and the initial -1 differs from both.
        if (blend == on) return;
        blend = on;
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    void setDepthWrite(bool on) {
        if (depthWrite == on) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void setCull(bool on) {
        if (cull == on) return;
        cull = on;
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    void setFrontFace(GLenum f) {
        if (frontFace != f) glFrontFace(frontFace = f);
    }
    // Binds to whichever texture unit is active, which must be unit 0; useSurfaceProgram()
    // switches back to it after binding the shadow map.
    void setTexture(GLuint t) {
        if (t != texture) glBindTexture(GL_TEXTURE_2D, texture = t);
    }
};

Renderer::Renderer(World& world) : Renderer(world, Options{}) {}

Renderer::Renderer(World& world, Options options) : world_(world), options_(options) {
    context_ = SDL_GL_GetCurrentContext();
    assert(context_ && "a Renderer needs a current GL context: create it after App::create without --headless "
                       "(installRenderer does this), and never in a headless world");
    if (!context_) return;
    state_ = std::make_unique<StateCache>();
    cache_ = std::make_unique<GpuCache>(world_.log());

    // The surface programs are built on first use: a run compiles only the ones its scene
    // draws, with the shadow filter its quality tier chose before the first frame.
    std::string error;
    shadowProgram_ = std::make_unique<GlProgram>(shaders::shadowVertex(), shaders::shadowFragment(), &error);
    if (!shadowProgram_->id()) {
        world_.log().error("renderer: cannot build its shaders, so nothing will be drawn: " + error);
        return;
    }
    shadowMvpLocation_ = shadowProgram_->uniform("u_lightMVP");
    glUseProgram(0);
    whiteTexel_ = Texture::fromPixels(1, 1, {255, 255, 255, 255});
    whiteTexel_->setFilter(Texture::Filter::Nearest);

    ready_ = true;
}

bool Renderer::buildSurfaceProgram(int which, std::string* error) {
    shaders::SurfaceVariant v;
    v.lit = which >= kLit;
    v.shadowed = which >= kLitShadowed;
    v.textured = which & kTextured;
    v.shadowTaps = options_.shadowTaps;
    v.vertexLighting = options_.vertexLighting;
    v.dither = options_.dither;
    auto program = std::make_unique<GlProgram>(shaders::surfaceVertex(v), shaders::surfaceFragment(v), error);
    if (!program->id()) return false;
    surface_[which] = std::move(program);
    uniforms_[which] = std::make_unique<Uniforms>(*surface_[which]);
    glUseProgram(surface_[which]->id());
    glUniform1i(surface_[which]->uniform("u_mainTex"), 0);
    glUniform1i(surface_[which]->uniform("u_shadowMap"), 1);
    glUseProgram(0);
    if (state_) state_->program = ~0u;
    return true;
}

void Renderer::setQuality(const QualitySettings& quality) {
    const bool filterChanged = quality.shadowTaps != options_.shadowTaps;
    const bool shadingChanged = quality.vertexLighting != options_.vertexLighting || quality.dither != options_.dither;
    options_.vertexLighting = quality.vertexLighting;
    options_.dither = quality.dither;
    options_.samples = quality.samples;
    options_.shadowTaps = quality.shadowTaps;
    options_.renderScale = quality.renderScale;
    options_.maxScenePixels = quality.maxScenePixels;
    if (!ready_ || !contextCurrent()) return;
    // A screen target of another sample count or scale is made at the start of the next frame.
    if (screen_ && (screen_->requestedSamples() != options_.samples ||
                    screen_->scale() != sceneScale(quality, screen_->width(), screen_->height())))
        screen_.reset();
    if (!filterChanged && !shadingChanged) return;
    // Built again, with the new filter or shading, where next needed.
    for (int i = shadingChanged ? 0 : int(kLitShadowed); i < kProgramCount; ++i) {
        surface_[i].reset();
        uniforms_[i].reset();
    }
    state_->program = ~0u;
}

Renderer::~Renderer() {
    if (!context_) return;
    if (contextCurrent()) return;  // the members free their GL objects as they go
    // The context went first and took every object with it: forget them without a GL call.
    for (auto& p : surface_)
        if (p) p->abandon();
    if (shadowProgram_) shadowProgram_->abandon();
    if (cache_) cache_->abandon();
    if (screen_) screen_->abandon();
    if (shadowMap_) shadowMap_->abandon();
    if (stretch_) stretch_->abandon();
}

const StretchPass* Renderer::stretchPass() {
    if (!screen_ || !screen_->scaled()) return nullptr;
    if (!stretch_) {
        std::string error;
        stretch_ = std::make_unique<StretchPass>(&error);
        if (!stretch_->ready()) world_.log().error("renderer: cannot build the scene's stretch, so a blit does it: " + error);
    }
    return stretch_->ready() ? stretch_.get() : nullptr;
}

// Another context being current counts as no context, because GL names belong to the context that
// made them.
bool Renderer::contextCurrent() const { return context_ && SDL_GL_GetCurrentContext() == context_; }

int Renderer::samples() const { return screen_ ? screen_->samples() : 0; }
int Renderer::sceneWidth() const { return screen_ ? screen_->sceneWidth() : 0; }
int Renderer::sceneHeight() const { return screen_ ? screen_->sceneHeight() : 0; }

// Walks the hierarchy depth first, parents before children, so the "first" light is the first in
// that order. An inactive or destroyed object is skipped together with everything below it.
void Renderer::gather() {
    cameras_.clear();
    drawables_.clear();
    light_ = nullptr;
    // A lambda cannot name itself, so it is handed itself as `self` in order to recurse.
    auto visit = [&](auto& self, GameObject& obj) -> void {
        if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
        for (size_t i = 0; i < obj.componentCount(); ++i) {
            Component& c = obj.component(i);
            if (!c.enabled() || c.isDestroyed()) continue;
            // Each component takes one role at most, tried in this order; lights after the first
            // are ignored.
            if (auto* d = dynamic_cast<Drawable*>(&c)) drawables_.push_back(d);
            else if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
            else if (auto* l = dynamic_cast<Light*>(&c); l && !light_) light_ = l;
        }
        for (size_t i = 0; i < obj.childCount(); ++i) self(self, obj.child(i));
    };
    for (size_t i = 0; i < world_.rootCount(); ++i) visit(visit, world_.root(i));
    // Texture targets first (what they show may appear on screen), then the screen; each
    // in depth order.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        // `sa` and `sb` are true for screen cameras. A texture camera of depth 5 therefore still
        // comes before a screen camera of depth -1. Depth decides only within a group, and equal
        // depths keep their hierarchy order because the sort is stable.
        bool sa = !a->targetTexture(), sb = !b->targetTexture();
        if (sa != sb) return !sa;
        return a->depth() < b->depth();
    });
}

bool Renderer::screenFor(int w, int h) {
    if (!screen_ || screen_->width() != w || screen_->height() != h) {
        screen_.reset();
        screen_ = std::make_unique<ScreenTarget>(w, h, options_.samples, options_.keepLastFrame,
                                                 sceneScale(quality(), w, h));
        if (screen_->complete()) warnedIncomplete_ = false;
    }
    return screen_->complete();
}

std::string Renderer::prepareScreen() {
    if (!ready_ || !contextCurrent()) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    if (w <= 0 || h <= 0 || screenFor(w, h)) return {};
    // Colour and depth of four bytes each, per sample, plus the kept copy of each frame.
    const double bytes = double(w) * h * (8.0 * screen_->samples() + (options_.keepLastFrame ? 4 : 0));
    char need[32];
    std::snprintf(need, sizeof need, "%.1f GiB", bytes / (1024.0 * 1024 * 1024));
    return "cannot draw a " + std::to_string(w) + "x" + std::to_string(h) + " window: the GL driver could not make its " +
           std::to_string(screen_->samples()) + "-sample screen framebuffer, which needs about " + need;
}

void Renderer::render() {
    if (!contextCurrent()) {
        if (!warnedNoContext_) world_.log().error("renderer: its GL context is not current; nothing is drawn");
        warnedNoContext_ = true;
        return;
    }
    if (!ready_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (!screenFor(w, h) && !warnedIncomplete_) {
        world_.log().error("renderer: the screen framebuffer for " + std::to_string(w) + "x" + std::to_string(h) +
                           " is incomplete; nothing is drawn at this size");
        warnedIncomplete_ = true;
    }
    stats_ = {};
    gather();
    covers_.clear();
    if (coverSource_) coverSource_(covers_);
    for (Camera* c : cameras_)
        if (!c->targetTexture()) c->setScreenSize(w, h);

    *state_ = StateCache();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    renderShadowMap();

    // Texture targets come first, so once the screen is begun every camera left draws to it.
    FrameTarget* current = nullptr;
    std::vector<const FrameTarget*> begun;
    bool screenBegun = false;
    const vec2 screenScale(static_cast<float>(screen_->sceneWidth()) / static_cast<float>(w),
                           static_cast<float>(screen_->sceneHeight()) / static_cast<float>(h));
    // Whatever the first camera on a target does not clear would show the previous frame.
    auto clearUnlessCovered = [&](const Camera* cam, int width, int height) {
        bool coversAll = false;
        if (cam) {
            Rect r = cam->pixelRect();
            coversAll = cam->clearFlags() == CameraClear::SolidColor && r.x <= 0 && r.y <= 0 && r.width >= width &&
                        r.height >= height;
        }
        if (coversAll) return;
        glDisable(GL_SCISSOR_TEST);
        state_->setDepthWrite(true);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    for (Camera* cam : cameras_) {
        if (cam->targetTexture()) {
            FrameTarget& target = cache_->target(cam->targetTexture());
            if (!target.complete()) continue;
            if (&target != current) {
                if (current) current->resolve();
                current = &target;
                target.bindForDrawing();
                if (std::find(begun.begin(), begun.end(), &target) == begun.end()) {
                    begun.push_back(&target);
                    clearUnlessCovered(cam, target.width(), target.height());
                }
            }
        } else if (!screen_->complete()) {
            continue;
        } else if (!screenBegun) {
            if (current) current->resolve();
            current = nullptr;
            screenBegun = true;
            screen_->bindForDrawing();
            clearUnlessCovered(cam, w, h);
        }
        // Cameras keep the window's pixels (touches and screen points use them); only what
        // they draw shrinks with the screen's scale.
        drawCamera(*cam, cam->targetTexture() ? vec2(1.0f) : screenScale);
        if (cam->targetTexture()) cam->targetTexture()->noteDrawn();
    }
    if (current) current->resolve();
    if (!screenBegun && screen_->complete()) {
        if (!warnedNoCamera_) world_.log().info("renderer: no enabled camera draws to the screen");
        warnedNoCamera_ = true;
        screen_->bindForDrawing();
        clearUnlessCovered(nullptr, w, h);
    }
    if (screen_->complete()) screen_->finish(stretchPass());
    hasFrame_ = true;

    items_.clear();
    cache_->dropUnused();
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !warnedGlError_) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", err);
        world_.log().error(std::string("renderer: GL error ") + code + " during a frame");
        warnedGlError_ = true;
    }
}

void Renderer::renderShadowMap() {
    shadowActive_ = false;
    if (!light_ || !light_->shadows() || cameras_.empty()) return;
    items_.clear();
    for (Drawable* d : drawables_) d->collectDraws(*cameras_.front(), items_);
    // Shadows are wanted only on lit receivers that some camera sees, and only casters over
    // those make any: a figure filmed off to the side for a portrait costs the main view nothing.
    std::vector<Frustum> views;
    for (const Camera* c : cameras_) views.emplace_back(c->viewProjectionMatrix());
    Bounds receivers;
    for (const DrawItem& it : items_) {
        if (!it.receiveShadows || !it.material->lit()) continue;
        if (std::any_of(views.begin(), views.end(), [&](const Frustum& f) { return f.intersects(it.worldBounds); }))
            receivers.encapsulate(it.worldBounds);
    }
    const vec3 direction = light_->direction();
    Bounds casters;
    shadowCasters_.clear();
    for (const DrawItem& it : items_) {
        if (!it.castShadows || !mayShadow(direction, it.worldBounds, receivers)) continue;
        casters.encapsulate(it.worldBounds);
        shadowCasters_.push_back(&it);
    }
    if (casters.empty()) return;
    const float softness = light_->shadowSoftness();
    ShadowFit coarse = fitDirectionalShadow(direction, casters, receivers, 256, softness);
    const int res = shadowMapSize(coarse.worldSize, softness, light_->shadowResolution());
    if (!shadowMap_ || shadowMap_->size() != res) {
        shadowMap_.reset();
        shadowMap_ = std::make_unique<ShadowMap>(res);
    }
    if (!shadowMap_->complete()) return;
    shadowFit_ = fitDirectionalShadow(direction, casters, receivers, res, softness);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->framebuffer());
    glViewport(0, 0, res, res);
    glDisable(GL_SCISSOR_TEST);
    state_->setDepthWrite(true);
    state_->setBlend(false);
    // Both sides go in: thin casters (a quad, a plane) have no back to cast with.
    state_->setCull(false);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters may reach past the map's square, which ends where receivers do; the edge texels
    // stay clear, so lookups clamped to the edge from beyond it find no shadow.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, res - 2, res - 2);
    // Depth pushed away by the surface's slope, against self-shadowing on tilted faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    state_->setProgram(shadowProgram_->id());
    for (const DrawItem* caster : shadowCasters_) {
        const DrawItem& it = *caster;
        // The mesh's coarse stand-in where it has one: the shadow map's texels are too big
        // to show the difference.
        const GpuCache::GpuMesh& gpu = cache_->mesh(it.mesh->shadowMesh() ? it.mesh->shadowMesh() : it.mesh);
        if (!gpu.indexCount) continue;
        mat4 mvp = shadowFit_.viewProjection * it.model;
        glUniformMatrix4fv(shadowMvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
        glBindVertexArray(gpu.vao);
        DriverAllocations driver;  // a draw may compile a shader variant, which the driver keeps
        glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
        stats_.triangles += gpu.indexCount / 3;
        stats_.shadowTriangles += gpu.indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    // Only depth was wanted: a tiled GPU need not keep anything else.
    glBindVertexArray(0);
    shadowActive_ = true;
}

void Renderer::drawCamera(const Camera& camera, vec2 scale) {
    ++cameraStamp_;
    ++stats_.camerasDrawn;
    Rect r = camera.pixelRect();
    r.x *= scale.x;
    r.y *= scale.y;
    r.width *= scale.x;
    r.height *= scale.y;
    const auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    if (camera.clearFlags() != CameraClear::Nothing) {
        state_->setDepthWrite(true);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (camera.clearFlags() == CameraClear::SolidColor) {
            Color bg = camera.backgroundColor();
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    if (!camera.targetTexture() && camera.clearFlags() != CameraClear::Nothing && !covers_.empty())
        coverScene(scale, x, y, w, h);

    items_.clear();
    for (Drawable* d : drawables_)
        if (camera.seesLayer(d->gameObject().layer())) d->collectDraws(camera, items_);
    // What lies wholly under a cover would fail the depth test at every pixel: not drawn at
    // all. The cleared depth stops a few scene pixels in from the cover's edges.
    const bool culls = !camera.targetTexture() && camera.clearFlags() != CameraClear::Nothing && !covers_.empty();
    const float margin = culls ? 4.0f / std::min(scale.x, scale.y) : 0;
    for (const DrawItem* it : drawOrder(items_, camera))
        if (!culls || !hiddenByCovers(it->worldBounds, camera, covers_, margin)) drawItem(*it, camera);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Renderer::coverScene(vec2 scale, int x, int y, int width, int height) {
    state_->setDepthWrite(true);
    glClearDepthf(0);
    for (const Rect& c : covers_) {
        // In the scene's pixels, two in from each edge: a smaller scene is stretched over the
        // window with each window pixel blending the scene pixels round it.
        const int x0 = std::max(x, static_cast<int>(std::ceil(c.x * scale.x)) + 2);
        const int y0 = std::max(y, static_cast<int>(std::ceil(c.y * scale.y)) + 2);
        const int x1 = std::min(x + width, static_cast<int>(std::floor((c.x + c.width) * scale.x)) - 2);
        const int y1 = std::min(y + height, static_cast<int>(std::floor((c.y + c.height) * scale.y)) - 2);
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepthf(1);
    glScissor(x, y, width, height);
}

bool Renderer::useSurfaceProgram(int which, const Camera& camera) {
    if (!surface_[which]) {
        std::string error;
        if (!buildSurfaceProgram(which, &error)) {
            if (!warnedShader_) world_.log().error("renderer: cannot build a surface shader, so what uses it is not drawn: " + error);
            warnedShader_ = true;
            return false;
        }
    }
    Uniforms& u = *uniforms_[which];
    state_->setProgram(surface_[which]->id());
    if (u.stamp == cameraStamp_) return true;
    u.stamp = cameraStamp_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(camera.viewProjectionMatrix()));
    if (which < kLit) return true;
    if (light_) {
        vec4 c = light_->color().toLinear() * light_->intensity();
        vec3 toLight = -light_->direction();
        glUniform3f(u.lightColor, c.r, c.g, c.b);
        glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
        vec4 sky = light_->ambientSky().toLinear(), ground = light_->ambientGround().toLinear();
        glUniform3f(u.ambientSky, sky.r, sky.g, sky.b);
        glUniform3f(u.ambientGround, ground.r, ground.g, ground.b);
    } else {
        // No light: lit surfaces show their own colour, as if evenly lit.
        glUniform3f(u.lightColor, 0, 0, 0);
        glUniform3f(u.toLight, 0, 1, 0);
        glUniform3f(u.ambientSky, 1, 1, 1);
        glUniform3f(u.ambientGround, 1, 1, 1);
    }
    if (which < kLitShadowed) return true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->depthTexture());
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(shadowFit_.viewProjection));
    // One texel: the four bilinear taps then cover a 4x4-texel tent, the soft edge.
    glUniform1f(u.shadowRadius, 1.0f / static_cast<float>(shadowMap_->size()));
    glUniform1f(u.normalOffset, shadowFit_.texelSize * 1.5f);
    return true;
}

void Renderer::drawItem(const DrawItem& item, const Camera& camera) {
    const Material& m = *item.material;
    // A lit surface that takes no shadow is drawn by the shadowed program with the shadow's
    // strength at 0, which lights it exactly as the plain lit one would: one shader fewer
    // to build (a software rasteriser compiles each at the first frame that draws it).
    // An unlit surface without a texture samples a white texel, which leaves its colour exactly
    // as it is: the unlit textured program draws it, and the untextured one's vertex and
    // triangle-setup code is never built.
    const bool whiteTexel = !m.lit() && !m.mainTexture();
    const int which =
        (!m.lit() ? kUnlit : shadowActive_ ? kLitShadowed : kLit) + (m.mainTexture() || whiteTexel ? kTextured : 0);
    if (!useSurfaceProgram(which, camera)) return;
    Uniforms& u = *uniforms_[which];
    if (which >= kLitShadowed) {
        const float strength = item.receiveShadows ? light_->shadowStrength() : 0.0f;
        if (strength != u.shadowStrengthSet) glUniform1f(u.shadowStrength, u.shadowStrengthSet = strength);
    }
    state_->setBlend(m.transparent());
    state_->setDepthWrite(!m.transparent());
    state_->setCull(!m.doubleSided());
    // Fronts wind clockwise on screen; a mirroring model matrix or camera swaps that.
    bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    state_->setFrontFace((mirrored != camera.invertCulling()) ? GL_CCW : GL_CW);

    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (m.lit()) {
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    vec4 c = m.color().toLinear();
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    vec2 s = m.textureScale(), o = m.textureOffset();
    glUniform4f(u.texST, s.x, s.y, o.x, o.y);
    if (const auto& tex = m.mainTexture()) state_->setTexture(cache_->texture(tex));
    else if (whiteTexel) state_->setTexture(cache_->texture(whiteTexel_));

    const GpuCache::GpuMesh& gpu = cache_->mesh(item.mesh);
    if (!gpu.indexCount) return;
    glBindVertexArray(gpu.vao);
    DriverAllocations driver;  // a draw may compile a shader variant, which the driver keeps
    glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gpu.indexCount / 3;
}

// Returns an empty Image unless a frame has been drawn, the target keeps copies and the context is
// current. The pixels come from the kept copy, not from the window.
Image Renderer::readLastFrame() const {
    if (!hasFrame_ || !screen_ || !screen_->keptFramebuffer() || !contextCurrent()) return {};
    const int w = screen_->width(), h = screen_->height();
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->keptFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads the bottom row first; images are stored top first.
    Image img(w, h);
    const size_t row = static_cast<size_t>(w) * 4;
    // Copies whole rows in reverse order: with h = 3, image row 0 comes from GL row 2 and row 2
    // from GL row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * row], row, &img.rgba[static_cast<size_t>(y) * row]);
    return img;
}

// 0 is GL's "no texture", returned also for a null texture or when the context is not current.
unsigned Renderer::glTexture(const std::shared_ptr<Texture>& texture) {
    if (!ready_ || !cache_ || !texture || !contextCurrent()) return 0;
    return cache_->texture(texture);
}

}  // namespace tumble
