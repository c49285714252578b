#pragma once

namespace tumble {

/// How finely the round meshes made from now on are cut, as a share of the detail a scene
/// drawn 1080 pixels wide with no anti-aliasing needs (1: that detail, today's default).
/// A process sets it once, before it builds its content, from what its renderer draws: a
/// scene drawn at fewer pixels needs fewer facets to look as round. Meshes already made
/// keep theirs. Never above 1, never below 0.1.
float meshDetailScale();
void setMeshDetailScale(float scale);

/// Sets the detail scale for its own life and puts the previous one back after.
class MeshDetailScope {
public:
    explicit MeshDetailScope(float scale) : saved_(meshDetailScale()) { setMeshDetailScale(scale); }
    ~MeshDetailScope() { setMeshDetailScale(saved_); }
    MeshDetailScope(const MeshDetailScope&) = delete;
    MeshDetailScope& operator=(const MeshDetailScope&) = delete;

private:
    float saved_;
};

/// The detail scale for a scene `sceneWidth` pixels wide drawn with `samples` per pixel:
/// its width over 1080, doubled with anti-aliasing (edges then resolve to about half a
/// pixel), at most 1, so a 540-wide high tier keeps today's meshes.
float meshDetailScaleFor(int sceneWidth, int samples);

}  // namespace tumble
