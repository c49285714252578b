/*
 * Keeps GL buffers, textures and framebuffers for scene objects, looked up by the object's address
 * and made on demand. A lookup first throws out an entry whose weak handle no longer yields the
 * object asked for, then creates a missing entry, and for meshes and plain textures uploads when
 * the stored revision differs from the source's. Render textures go through target() instead,
 * which has no revision check. Entries do not keep their sources alive; dropUnused() sweeps out
 * the copies of those that have gone.
 */
#include "engine/render/gpu_cache.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_upload.h"

namespace tumble {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

GpuCache::~GpuCache() {
    for (auto& [key, e] : meshes_) free(e.gpu);
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
    // targets_ free their framebuffers as they go.
}

void GpuCache::abandon() {
    meshes_.clear();
    textures_.clear();
    // Zeroes the handles first: clearing the map destroys the FrameTargets, whose destructors
    // would otherwise make GL calls.
    for (auto& [key, e] : targets_) e.target->abandon();
    targets_.clear();
}

void GpuCache::free(GpuMesh& m) {
    // An entry whose mesh failed its first upload has zero handles here, which the glDelete calls
    // ignore.
    glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, buffers);
    m = {};
}

// The mesh must not be null. The reference stays valid while other entries come and go, as
// unordered_map does not move its elements, but not past this entry's removal.
const GpuCache::GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() != mesh) {
        free(it->second.gpu);  // a dead mesh's entry, now at a new mesh's address
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) it = meshes_.emplace(mesh.get(), MeshEntry{mesh, {}}).first;
    GpuMesh& gpu = it->second.gpu;
    if (gpu.revision != mesh->revision()) upload(*mesh, gpu);
    return gpu;
}

void GpuCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    const std::string problem = mesh.validate();
    if (!problem.empty()) {
        log_.error("renderer: mesh '" + mesh.name() + "' is not drawn: " + problem);
        assert(false && "a mesh's normals, uvs and colours must be empty or one per position, "
                        "and its indices whole triangles within its positions");
        // Buffers from an earlier good upload are kept for reuse; the zero count is what stops the
        // drawing.
        gpu.indexCount = 0;
        gpu.revision = mesh.revision();  // reported once per change
        return;
    }
    const size_t n = mesh.vertexCount();
    std::vector<float> v(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* d = &v[i * kFloatsPerVertex];
        vec3 p = mesh.positions()[i];
        // Missing attributes are filled with constants, so one vertex layout serves every mesh.
        vec3 nn = mesh.normals().empty() ? vec3(0, 0, -1) : mesh.normals()[i];
        vec2 uv = mesh.uvs().empty() ? vec2(0) : mesh.uvs()[i];
        Color c = mesh.colors().empty() ? Color() : mesh.colors()[i];
        const float data[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(data, data + kFloatsPerVertex, d);
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[] = {3, 3, 2, 4};
        // Offsets run 0, 12, 24 and 32 bytes within a 48-byte stride, matching the order of data[]
        // above; attributes 0 to 3 are position, normal, uv and colour.
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);  // recorded in the vertex array
    } else {
        // Binding the vertex array brings back its element buffer too; the GL_ARRAY_BUFFER binding
        // is not part of that state and is made by hand.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const auto& idx = mesh.indices();
    // validate() has ensured that each index is below n, so with 65535 vertices the largest is
    // 65534 and narrowing to 16 bits loses nothing.
    if (n <= 0xffff) {
        std::vector<std::uint16_t> small(idx.begin(), idx.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    // Unbound so that a later element buffer binding cannot change this vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(idx.size());
    gpu.revision = mesh.revision();
}

GLuint GpuCache::texture(const std::shared_ptr<Texture>& texture) {
    // isRenderTarget() must be true only for a RenderTexture, as the cast is unchecked.
    if (texture->isRenderTarget()) return target(std::static_pointer_cast<RenderTexture>(texture)).colorTexture();
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && it->second.source.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) it = textures_.emplace(texture.get(), TextureEntry{texture, 0, 0}).first;
    if (it->second.revision != texture->revision()) upload(*texture, it->second);
    return it->second.id;
}

void GpuCache::upload(const Texture& t, TextureEntry& e) {
    if (!e.id) glGenTextures(1, &e.id);
    uploadTexture(t, e.id);
    e.revision = t.revision();
}

FrameTarget& GpuCache::target(const std::shared_ptr<RenderTexture>& texture) {
    auto it = targets_.find(texture.get());
    if (it != targets_.end() && it->second.source.lock() != texture) {
        // Erasing destroys the FrameTarget, which deletes its GL objects.
        targets_.erase(it);
        it = targets_.end();
    }
    if (it == targets_.end()) {
        auto ft = std::make_unique<FrameTarget>(texture->width(), texture->height(), texture->samples());
        it = targets_.emplace(texture.get(), TargetEntry{texture, std::move(ft)}).first;
    }
    return *it->second.target;
}

void GpuCache::dropUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        free(it->second.gpu);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
    std::erase_if(targets_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace tumble
