#include "engine/render/mesh_detail.h"

#include <algorithm>

namespace tumble {

namespace {
// A process-wide choice made once at start, like the window's size; tests set it back.
float gDetailScale = 1.0f;
}  // namespace

float meshDetailScale() { return gDetailScale; }

void setMeshDetailScale(float scale) { gDetailScale = std::clamp(scale, 0.1f, 1.0f); }

float meshDetailScaleFor(int sceneWidth, int samples) {
    const float resolved = static_cast<float>(std::max(sceneWidth, 1)) * (samples > 1 ? 2.0f : 1.0f);
    return std::clamp(resolved / 1080.0f, 0.1f, 1.0f);
}

}  // namespace tumble
