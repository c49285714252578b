#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/service.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/render/quality_tier.h"
#include "engine/render/shadow_fit.h"

namespace tumble {

class Camera;
class Drawable;
class GlProgram;
class GpuCache;
class Light;
class ScreenTarget;
class ShadowMap;
class StretchPass;
class Texture;
class World;

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;        ///< every draw call of the frame, the shadow pass's included
    int shadowDrawCalls = 0;  ///< of which in the shadow pass (one per shadow caster)
    int camerasDrawn = 0;
    long triangles = 0;        ///< of every draw, the shadow pass's included
    long shadowTriangles = 0;  ///< of which in the shadow pass
};

/// The forward renderer: in its render() hook (after lateUpdate) it draws every enabled
/// camera of the world in depth order (cameras with a target texture first) with the first
/// active Light's shadow map, into a 4x multisampled framebuffer resolved straight into the
/// window's, which the App then presents. It is the only code that talks to GL, and it owns
/// every GL object it makes.
///
/// Register it only where a GL context exists (see installRenderer). Headless worlds run
/// without it: the render components keep working and nothing touches GL. Should its
/// context be gone when it is destroyed (the App destroyed first), it frees nothing, since
/// the context took its objects with it.
class Renderer : public Service {
public:
    struct Options {
        int samples = 4;  ///< per pixel of the screen target; 1 turns anti-aliasing off
        int shadowTaps = 4;  ///< filtered shadow-map taps per pixel: 4, or 2 or 1 for slow devices
        /// The scene's share of the window's sides (0.5 to 1), upscaled into the window.
        float renderScale = 1.0f;
        /// 0, or the most pixels the scene may have in a big window (see sceneScale).
        int maxScenePixels = 0;
        bool vertexLighting = false;  ///< lit at the vertices instead of the pixels
        bool dither = true;           ///< noise against banding
        /// Keep a copy of each frame for readLastFrame (a copy of the whole screen a frame);
        /// without it the frame lives only in the window, read that with captureWindow.
        bool keepLastFrame = false;
    };

    /// Needs the GL ES 3.0 context that App::create made to be current; asserts otherwise.
    /// The drawable size is read from the context's window every frame.
    explicit Renderer(World& world);
    Renderer(World& world, Options options);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render() override;
    /// Makes the screen target for the window's drawable size now instead of at the first
    /// frame. Returns an empty string, or why that size cannot be drawn (the driver could not
    /// make the framebuffer, usually for want of memory), naming the size and what it needs.
    std::string prepareScreen();

    const RenderStats& stats() const { return stats_; }
    /// Switches samples, shadow filter, render scale and surface shading from the next frame
    /// on (a quality tier's change). The screen target and the programs are rebuilt when they
    /// differ.
    void setQuality(const QualitySettings& quality);
    /// The samples asked for, the shadow filter and the render scale in use.
    QualitySettings quality() const {
        return {options_.samples,        options_.shadowTaps,     options_.renderScale,
                options_.maxScenePixels, options_.vertexLighting, options_.dither};
    }
    /// Asked at the start of each frame for the window's rectangles (pixels, y up) that
    /// something drawn after the scene covers with opaque pixels (the interface's cards):
    /// the cameras drawing to the screen shade nothing there, which then holds the clear
    /// colour. nullptr: none.
    using CoverSource = std::function<void(std::vector<Rect>&)>;
    void setCoverSource(CoverSource source) { coverSource_ = std::move(source); }
    /// The GL texture that holds a texture's pixels or a render texture's last picture, for
    /// other GL code that shows it (the UI's raw images); 0 before the renderer is ready.
    unsigned glTexture(const std::shared_ptr<Texture>& texture);
    /// Samples per pixel of the screen target (0 before the first frame).
    int samples() const;
    /// The size the scene was last drawn at before it was stretched over the window (0 x 0
    /// before the first frame).
    int sceneWidth() const;
    int sceneHeight() const;
    /// The last frame as the renderer left it in the window (before anything drawn over it),
    /// rows top first; empty before the first frame, when the context is not current, or
    /// unless Options::keepLastFrame is on.
    Image readLastFrame() const;

private:
    struct Uniforms;
    struct StateCache;
    void gather();
    void renderShadowMap();
    /// `scale` maps the camera's pixel rectangle onto its target (the screen's render scale).
    void drawCamera(const Camera& camera, vec2 scale);
    void drawItem(const DrawItem& item, const Camera& camera);
    /// Sets the depth of the covered parts of the bound screen to the nearest, so that
    /// nothing drawn after is shaded there; `scale` as in drawCamera, `view` the camera's
    /// pixels of the target (x, y, width, height).
    void coverScene(vec2 scale, int x, int y, int width, int height);
    /// Surface programs: unlit, lit, lit with the shadow; each untextured then textured.
    enum Program { kUnlit, kLit = 2, kLitShadowed = 4, kTextured = 1, kProgramCount = 6 };
    /// Binds surface program `which` (built first if needed) with `camera`'s values; false
    /// when it cannot be built.
    bool useSurfaceProgram(int which, const Camera& camera);
    bool contextCurrent() const;
    /// The screen target for w x h, made anew when the size changed; false when it is incomplete.
    bool screenFor(int w, int h);
    /// Compiles surface program `which` for the current options; false (and `*error`) on failure.
    bool buildSurfaceProgram(int which, std::string* error);
    /// What stretches a smaller scene over the window (made on first need), or nullptr: the
    /// scene fills the window, or the pass could not be built and a blit does it.
    const StretchPass* stretchPass();

    World& world_;
    Options options_;
    void* context_ = nullptr;  // the SDL GL context this renderer's objects belong to
    bool ready_ = false;
    bool warnedNoContext_ = false;
    bool warnedNoCamera_ = false;
    bool warnedGlError_ = false;
    bool warnedShader_ = false;
    bool warnedIncomplete_ = false;
    bool hasFrame_ = false;

    std::unique_ptr<GlProgram> surface_[kProgramCount];
    std::unique_ptr<Uniforms> uniforms_[kProgramCount];
    std::unique_ptr<GlProgram> shadowProgram_;
    int shadowMvpLocation_ = -1;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<ScreenTarget> screen_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<StretchPass> stretch_;  // made when a scene smaller than the window is first drawn
    std::shared_ptr<Texture> whiteTexel_;   // what unlit untextured surfaces sample
    std::unique_ptr<StateCache> state_;

    // This frame's scene, gathered at the start of render().
    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    Light* light_ = nullptr;
    std::vector<DrawItem> items_;
    std::vector<const DrawItem*> shadowCasters_;  // of items_, while the shadow pass runs
    ShadowFit shadowFit_;
    bool shadowActive_ = false;
    long cameraStamp_ = 0;  // which camera's uniforms each program holds
    RenderStats stats_;
    CoverSource coverSource_;
    std::vector<Rect> covers_;  // this frame's
};

}  // namespace tumble
