#pragma once

namespace tumble {

class World;

/// Advances every running tween and sequence once per frame.
class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}
    void advance(float dt);

private:
    World& world_;
};

}  // namespace tumble
