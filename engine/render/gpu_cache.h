#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/frame_target.h"

namespace tumble {

class Log;
class Mesh;
class RenderTexture;
class Texture;

/// GPU copies of the meshes and textures that the scene shares through shared_ptr. An
/// entry is (re)uploaded when its source changes, and freed once the source is gone.
/// Belongs to the renderer; needs its GL context for every call.
class GpuCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        std::uint64_t revision = 0;
    };

    /// Bad meshes are reported to `log`, which must outlive the cache.
    explicit GpuCache(Log& log) : log_(log) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The mesh's buffers, uploaded now if new or changed. A mesh whose attributes do not fit
    /// together (Mesh::validate) stops a debug build and draws nothing (indexCount 0).
    const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
    /// The texture to sample for `texture` (a render texture's resolved colour).
    GLuint texture(const std::shared_ptr<Texture>& texture);
    /// The framebuffers of a render texture, made on first use.
    FrameTarget& target(const std::shared_ptr<RenderTexture>& texture);

    /// Frees what belongs to meshes and textures that no longer exist.
    void dropUnused();
    /// Forgets every entry without a GL call (their context is already gone).
    void abandon();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size() + targets_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
    };
    struct TargetEntry {
        std::weak_ptr<RenderTexture> source;
        std::unique_ptr<FrameTarget> target;
    };
    static void free(GpuMesh& m);
    void upload(const Mesh& mesh, GpuMesh& gpu);
    void upload(const Texture& texture, TextureEntry& entry);

    Log& log_;
    // Keyed by address; the weak handle tells a live source from a new one at the same address.
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<const RenderTexture*, TargetEntry> targets_;
};

}  // namespace tumble
