#pragma once
#include <memory>

namespace tumble {

class Texture;

/// The pictures stages draw with, made in code once for the whole run and shared by every
/// stage (each is a few hundred kilobytes; a copy per stage would add up over the catalogue).
struct StageTextures {
    /// Hint arrows on the bases: white with a dark outline, transparent around, so they read
    /// on any base colour. Up-and-down (96 x 192), left-and-right (192 x 96) and a pair of
    /// curved arrows going round (192 x 192).
    std::shared_ptr<Texture> arrowVertical;
    std::shared_ptr<Texture> arrowHorizontal;
    std::shared_ptr<Texture> arrowRotate;
    /// One white chevron pointing to +u on a transparent 64 x 64 tile that repeats, for the
    /// conveyors' scrolling arrows (tinted by their material).
    std::shared_ptr<Texture> chevron;
};

const StageTextures& stageTextures();

}  // namespace tumble
