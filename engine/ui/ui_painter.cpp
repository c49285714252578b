/*
 * Turns a finished draw list into GL calls. paint() ages the cached pictures, saves the caller's
 * state, brings each listed picture up to date through pictureFor, then draws the main list over
 * the framebuffer bound on entry. Both passes go through drawCommands and share one program,
 * vertex array and vertex buffer, so each pass sets its own viewport and u_screen and refills the
 * buffer. Textures and pictures are cached in maps keyed by address, and revisions or draw counts
 * tell when a copy is stale. If the context is lost, abandon() must run before destruction, so
 * that no stale name is deleted.
 */
#include "engine/ui/ui_painter.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/platform/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_upload.h"
#include "engine/ui/ui_draw_list.h"

namespace tumble::ui {

namespace {

// The offset is added in pixels before the division, so 0 to u_screen maps to -1 to 1: with a
// width of 800, pixel 0 gives -1, 400 gives 0 and 800 gives 1. No flip is needed, since y runs up
// in both spaces.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
uniform vec2 u_offset;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4((a_position + u_offset) / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texel and vertex colour are multiplied, so a white texel leaves the vertex colour as it is.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

/// The GL state paint() changes, read before and put back after.
struct SavedState {
    // `texture` is the 2D binding of unit 0, whichever unit `activeTexture` names.
    GLint program, vao, arrayBuffer, activeTexture, texture, viewport[4], scissorBox[4], drawFbo, readFbo;
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
    GLboolean blend, depthTest, cull, scissor;

    void save() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // The caller's unit has to be read before the switch to unit 0 below, or unit 0 would be
        // saved in its place.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void restore() const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        // The array buffer binding is not part of a vertex array object, so it needs restoring on
        // its own.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Comes before the caller's unit is made active again, because this name was read from
        // unit 0.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depthTest);
        set(GL_CULL_FACE, cull);
        set(GL_SCISSOR_TEST, scissor);
    }
};

// Paints a picture may go unshown (its panel closed) before its texture is freed: reopening
// within them shows it without drawing it again.
constexpr int kPictureIdlePaints = 600;

/// What a texture holds now: its revision, or for a render texture how often it was drawn.
std::uint64_t stampOf(const Texture* t) {
    // Plain colour has no content that could change, so its stamp is constant.
    if (!t) return 0;
    if (t->isRenderTarget()) return static_cast<const RenderTexture*>(t)->drawCount();
    return t->revision();
}

void report(Log* log, const std::string& line) {
    if (log) log->error(line);
    else std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace

/// A picture's texture and what was last drawn into it.
struct UiPainter::Picture {
    // A command as it was last drawn. The texture pointer is only compared, never followed, so it
    // may outlast its texture; the stamp reveals new content behind the same pointer.
    struct Command {
        const Texture* texture;
        std::uint64_t stamp;
        std::optional<UiRect> clip;
        std::uint32_t firstVertex, vertexCount;
        bool operator==(const Command&) const = default;
    };
    GLuint fbo = 0, texture = 0;
    int width = 0, height = 0;
    // `complete` is the framebuffer's status from when it was made. `drawn` means that `vertices`
    // and `commands` describe what the texture holds; it goes false when the texture is made anew.
    bool complete = false, drawn = false;
    int idle = 0;
    std::vector<UiDrawVertex> vertices;
    std::vector<Command> commands;

    // Erasing a picture from the map deletes its GL names and so needs the context, which is why
    // abandon() zeroes them first.
    ~Picture() { free(); }
    void free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        fbo = texture = 0;
    }
    // True when drawing `pic` would give the pixels already held. The sizes are compared before
    // the bytes, so memcmp stays inside both arrays. Positions count from the picture's own
    // corner, so a group that moved by whole pixels can still match. A bytewise difference without
    // visible effect, such as 0.0 against -0.0, merely costs a redraw.
    bool holds(const UiPicture& pic, const std::vector<Command>& now) const {
        return drawn && now == commands && vertices.size() == pic.vertices.size() &&
               std::memcmp(vertices.data(), pic.vertices.data(), vertices.size() * sizeof(UiDrawVertex)) == 0;
    }
};

// The GL copy of one texture. The weak pointer keeps the cache from prolonging the texture's life
// and shows whether the address used as key still belongs to it.
struct UiPainter::Entry {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    std::uint64_t revision = 0;
};

UiPainter::UiPainter(Log* log) : log_(log) {
    program_ = std::make_unique<GlProgram>(kVertex, kFragment, &error_);
    // Leaving here keeps `vao_` at 0 and `ready_` false, so paint() draws nothing and the
    // destructor has no names to delete.
    if (!program_->id()) {
        error_ = "ui painter: cannot build its shaders, so no UI will be drawn: " + error_;
        report(log_, error_);
        return;
    }
    screenUniform_ = program_->uniform("u_screen");
    offsetUniform_ = program_->uniform("u_offset");
    textureUniform_ = program_->uniform("u_texture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    GLint oldVao = 0, oldBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiDrawVertex);
    glEnableVertexAttribArray(0);
    // Each attribute pointer records the buffer bound at this moment, so `vbo_` must be bound
    // first. drawCommands later refills that same buffer, so the layout stays valid without being
    // set again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, color)));
    glBindVertexArray(static_cast<GLuint>(oldVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(oldBuffer));

    // Untextured triangles sample one white texel.
    GLint oldTexture = 0;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    ready_ = true;
}

UiPainter::~UiPainter() {
    if (!vao_) return;  // never built, or abandoned with its context
    // Entries do not free their names themselves, unlike pictures, which do so when `pictures_` is
    // destroyed after this body.
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e->id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiPainter::abandon() {
    textures_.clear();
    // Must precede the clear: a picture's destructor would otherwise delete names in a context
    // that is gone.
    for (auto& [key, p] : pictures_) p->fbo = p->texture = 0;
    pictures_.clear();
    vao_ = vbo_ = white_ = 0;
    if (program_) program_->abandon();
    ready_ = false;
}

// Runs only when called; paint() does not do it.
void UiPainter::dropUnused() {
    std::erase_if(textures_, [](auto& kv) {
        if (!kv.second->source.expired()) return false;
        glDeleteTextures(1, &kv.second->id);
        return true;
    });
}

void UiPainter::upload(const Texture& t, Entry& e) {
    if (!e.id) glGenTextures(1, &e.id);
    uploadTexture(t, e.id);
    e.revision = t.revision();
}

// Gives the GL name to sample, where 0 tells drawCommands to skip the command. Render textures are
// looked up through the resolver on every call and never enter `textures_`; other textures are
// uploaded on first use and again when their revision moves on.
unsigned UiPainter::textureFor(const std::shared_ptr<Texture>& t) {
    if (!t) return white_;
    if (t->isRenderTarget()) {
        if (resolver_) return resolver_(t);
        if (!warnedNoResolver_)
            report(log_, "ui painter: a RawImage shows a RenderTexture but no target resolver is set, so it is "
                         "skipped; call UiPainter::setTargetResolver with the renderer's texture lookup");
        warnedNoResolver_ = true;
        return 0;
    }
    auto it = textures_.find(t.get());
    if (it != textures_.end() && it->second->source.lock() != t) {
        glDeleteTextures(1, &it->second->id);  // a dead texture's entry, now at a new one's address
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        auto e = std::make_unique<Entry>();
        e->source = t;
        it = textures_.emplace(t.get(), std::move(e)).first;
    }
    Entry& e = *it->second;
    if (e.revision != t->revision()) upload(*t, e);
    return e.id;
}

void UiPainter::paint(const UiDrawList& list, int pixelWidth, int pixelHeight) {
    drawCalls_ = 0;
    triangles_ = 0;
    picturesDrawn_ = 0;
    // Done before the early return, so pictures also age while the list is empty. A picture last
    // shown in paint N is still kept in paint N+600 and is freed at the start of paint N+601.
    for (auto& [key, p] : pictures_) ++p->idle;
    std::erase_if(pictures_, [](auto& kv) { return kv.second->idle > kPictureIdlePaints; });
    if (!ready_ || list.commands.empty() || pixelWidth <= 0 || pixelHeight <= 0) return;
    SavedState saved;
    saved.save();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha is added with a factor of ONE so that coverage is not squared: 0.5 drawn over an empty
    // picture stores 0.5, where SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    // The pictures first, each into its own framebuffer, then the list over the one bound.
    std::vector<Picture*> shown(list.pictures.size(), nullptr);
    // Runs parallel to list.pictures. The pointers stay valid while further pictures are added,
    // because the map owns each one through a unique_ptr and rehashing moves only those.
    for (size_t i = 0; i < list.pictures.size(); ++i) shown[i] = pictureFor(list.pictures[i]);
    // Drawing a picture leaves its own framebuffer, viewport and u_screen set, so all three are
    // set after the loop.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.drawFbo));
    glViewport(0, 0, pixelWidth, pixelHeight);
    glUniform2f(screenUniform_, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    drawCommands(list.vertices, list.commands, &list.pictures, &shown, vec2(0));
    saved.restore();
}

UiPainter::Picture* UiPainter::pictureFor(const UiPicture& pic) {
    std::unique_ptr<Picture>& slot = pictures_[pic.key];
    if (!slot) slot = std::make_unique<Picture>();
    Picture& p = *slot;
    p.idle = 0;
    // Texture storage made by glTexStorage2D cannot be resized, so a new size needs a new texture.
    // A framebuffer that came out incomplete keeps its name, so it is not tried again until the
    // size changes.
    if (!p.fbo || p.width != pic.width || p.height != pic.height) {
        p.free();
        p.width = pic.width;
        p.height = pic.height;
        p.drawn = false;
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, p.width, p.height);
        // Shown one texel to one pixel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &p.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.fbo);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
        p.complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!p.complete) return nullptr;
    std::vector<Picture::Command> now;
    now.reserve(pic.commands.size());
    for (const UiDrawCommand& c : pic.commands)
        now.push_back({c.texture.get(), stampOf(c.texture.get()), c.clip, c.firstVertex, c.vertexCount});
    if (p.holds(pic, now)) return &p;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.fbo);
    glViewport(0, 0, p.width, p.height);
    // glClear obeys the scissor, so a clip left by the previous picture would keep old pixels
    // outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUniform2f(screenUniform_, static_cast<float>(p.width), static_cast<float>(p.height));
    // Drawn over nothing with the usual blend, the colours come out multiplied by their alpha.
    drawCommands(pic.vertices, pic.commands, nullptr, nullptr, vec2(0));
    // Copied only after a redraw, for holds() to compare with in the next paint.
    p.vertices = pic.vertices;
    p.commands = std::move(now);
    p.drawn = true;
    ++picturesDrawn_;
    return &p;
}

// Draws the commands in order, later ones over earlier ones. The caller sets the framebuffer,
// viewport and u_screen; the scissor is left as the last command set it.
void UiPainter::drawCommands(const std::vector<UiDrawVertex>& vertices, const std::vector<UiDrawCommand>& commands,
                             const std::vector<UiPicture>* pictures, const std::vector<Picture*>* shown, vec2 offset) {
    auto uploadVertices = [&] {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiDrawVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glUniform2f(offsetUniform_, offset.x, offset.y);
    };
    uploadVertices();
    for (const UiDrawCommand& c : commands) {
        if (c.vertexCount == 0 || c.firstVertex + c.vertexCount > vertices.size()) continue;
        // Pictures are drawn with both lists null, so the fallback below goes only one level deep.
        const bool isPicture = c.picture >= 0 && pictures && shown && c.picture < static_cast<int>(pictures->size());
        if (isPicture && !(*shown)[c.picture]) {
            // No framebuffer for it: its own commands, straight onto this one.
            const UiPicture& pic = (*pictures)[c.picture];
            // The picture's corner is added to the offset: with the picture at (100, 50), its
            // vertex (3, 4) lands on (103, 54).
            drawCommands(pic.vertices, pic.commands, nullptr, nullptr, offset + vec2(pic.x, pic.y));
            // The nested call replaced the buffer's contents and the offset, which the remaining
            // commands still need.
            uploadVertices();
            continue;
        }
        const GLuint tex = isPicture ? (*shown)[c.picture]->texture : textureFor(c.texture);
        if (!tex) continue;
        glBindTexture(GL_TEXTURE_2D, tex);
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            const float cx = c.clip->x + offset.x, cy = c.clip->y + offset.y;
            // Rounded outwards so that partly covered pixels stay in: x 10.4 with width 20.2 ends
            // at 30.6, giving a scissor from 10 to 31, 21 wide.
            const GLint x = static_cast<GLint>(std::floor(cx)), y = static_cast<GLint>(std::floor(cy));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(cx + c.clip->width)) - x,
                      static_cast<GLsizei>(std::ceil(cy + c.clip->height)) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A picture's colours already carry their alpha: half-transparent red is held as (0.5, 0,
        // 0, 0.5), and SRC_ALPHA would darken it again to 0.25.
        if (isPicture) glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        {
#if defined(__SANITIZE_ADDRESS__)
            // Mesa builds shader variants at a draw and keeps them until the driver is
            // unloaded, after which the leak checker can no longer tell whose they were.
            __lsan::ScopedDisabler driverAllocations;
#endif
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
        }
        // Back to straight alpha, which the following commands rely on.
        if (isPicture) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ++drawCalls_;
        triangles_ += c.vertexCount / 3;
    }
}

}  // namespace tumble::ui
