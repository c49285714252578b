#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace tumble {
class GlProgram;
class Log;
class Texture;
}  // namespace tumble

namespace tumble::ui {

struct UiDrawCommand;
struct UiDrawList;
struct UiDrawVertex;
struct UiPicture;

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
/// A command that shows a UiPicture draws the picture's own commands into a texture of the
/// picture's size the first time and whenever they differ from the last ones drawn there
/// (vertices, commands, a texture's revision, a render texture drawn again), then the
/// texture with premultiplied alpha. A picture unused for a while is freed.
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

    /// What the last paint issued: draw calls and triangles, pictures redrawn included.
    int lastDrawCalls() const { return drawCalls_; }
    long lastTriangles() const { return triangles_; }
    /// How many pictures the last paint drew anew.
    int lastPicturesDrawn() const { return picturesDrawn_; }

    /// Frees the GL copies of textures that no longer exist.
    void dropUnused();
    /// Forgets every GL object without freeing it (the context is already gone).
    void abandon();
    size_t textureCount() const { return textures_.size(); }

private:
    struct Entry;
    struct Picture;
    unsigned textureFor(const std::shared_ptr<Texture>& t);
    void upload(const Texture& t, Entry& e);
    /// Uploads `vertices` and draws `commands` of them into the bound framebuffer, `offset`
    /// pixels moved.
    void drawCommands(const std::vector<UiDrawVertex>& vertices, const std::vector<UiDrawCommand>& commands,
                      const std::vector<UiPicture>* pictures, const std::vector<Picture*>* shown, vec2 offset);
    /// The texture showing `pic`, drawn anew first when its content changed; nullptr when no
    /// framebuffer of its size can be made (its commands are then drawn straight).
    Picture* pictureFor(const UiPicture& pic);

    Log* log_;
    bool ready_ = false;
    std::string error_;
    bool warnedNoResolver_ = false;
    std::unique_ptr<GlProgram> program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    int offsetUniform_ = -1;
    std::unordered_map<const Texture*, std::unique_ptr<Entry>> textures_;
    std::unordered_map<const void*, std::unique_ptr<Picture>> pictures_;
    TargetResolver resolver_;
    int drawCalls_ = 0;
    long triangles_ = 0;
    int picturesDrawn_ = 0;
};

}  // namespace tumble::ui
