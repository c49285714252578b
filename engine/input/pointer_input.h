#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

union SDL_Event;

namespace tumble {

/// The primary pointer as a frame sees it: the mouse's first button or the first finger.
/// Positions are in drawable pixels with y up from the bottom of the screen.
struct PointerState {
    bool down = false;  ///< went down during this frame
    bool held = false;  ///< is down at the end of this frame's input
    bool up = false;    ///< went up during this frame (a press and release in one frame sets both)
    vec2 position{0, 0};
    vec2 pressPosition{0, 0};  ///< where the current or last press began
    vec2 delta{0, 0};          ///< movement since the previous frame
};

/// Collects pointer events between frames and turns them into one PointerState per frame
/// (at the world's pollInput). Desktop events arrive from SDL; tests push them directly.
class PointerInput : public Service {
public:
    const PointerState& state() const { return state_; }

    /// Takes an SDL mouse or touch event. `windowSize` is the window in SDL's window units and
    /// `pixelSize` its drawable size, which differ on high-density screens.
    void handleSdlEvent(const SDL_Event& e, vec2 windowSize, vec2 pixelSize);

    // Direct feed, in drawable pixels with y up (tests, tools, replays).
    void press(vec2 position) { queue_.push_back({Kind::Press, position}); }
    void moveTo(vec2 position) { queue_.push_back({Kind::Move, position}); }
    void release(vec2 position) { queue_.push_back({Kind::Release, position}); }

    void pollInput() override;

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        vec2 position;
    };
    std::vector<Event> queue_;
    PointerState state_;
    bool fingerDown_ = false;
    long long finger_ = 0;
};

}  // namespace tumble
