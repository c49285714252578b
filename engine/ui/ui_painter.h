#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace tumble {
class GlProgram;
class Log;
class Texture;
}  // namespace tumble

namespace tumble::ui {

struct UiDrawList;

/// Draws a UiDrawList into the bound framebuffer with GL ES 3: alpha blending (straight
/// alpha), no depth test or culling, an orthographic projection of the pixel rectangle
/// (0, 0)-(width, height) with y up. Colours are drawn as given, in display (sRGB) values,
/// which is how the frame the renderer copies to the window already holds them: a UI
/// colour picked as #FFB84D shows as #FFB84D.
///
/// It uploads each Texture it meets (again after the texture changes, freed once the
/// texture is gone) as plain RGBA8. A RenderTexture's pixels live with the renderer: the
/// painter asks the target resolver for the GL texture to sample; without one such
/// commands are skipped (logged once).
///
/// Every call needs the GL context that was current when the painter was made. paint()
/// saves the GL state it changes and restores it before returning.
class UiPainter {
public:
    /// The GL texture holding a render texture's resolved colour, or 0 if none.
    using TargetResolver = std::function<unsigned(const std::shared_ptr<Texture>&)>;

    /// Builds the program and buffers; needs a current GL ES 3.0 context. Problems are
    /// logged to `log` (stderr without one).
    explicit UiPainter(Log* log = nullptr);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// False when the shaders could not be built (error() says why); paint then does nothing.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void setTargetResolver(TargetResolver r) { resolver_ = std::move(r); }

    /// Draws `list` over the framebuffer bound now, which is `pixelWidth` x `pixelHeight`.
    void paint(const UiDrawList& list, int pixelWidth, int pixelHeight);

    /// Frees the GL copies of textures that no longer exist.
    void dropUnused();
    /// Forgets every GL object without freeing it (the context is already gone).
    void abandon();
    size_t textureCount() const { return textures_.size(); }

private:
    struct Entry;
    unsigned textureFor(const std::shared_ptr<Texture>& t);
    void upload(const Texture& t, Entry& e);

    Log* log_;
    bool ready_ = false;
    std::string error_;
    bool warnedNoResolver_ = false;
    std::unique_ptr<GlProgram> program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    std::unordered_map<const Texture*, std::unique_ptr<Entry>> textures_;
    TargetResolver resolver_;
};

}  // namespace tumble::ui
