/*
 * Queues mouse and finger events as they arrive and folds them into one pointer state per poll.
 * SDL coordinates are converted to drawable pixels with y up before queuing, so pollInput handles
 * SDL and directly pushed events alike. The first finger down owns the touch until it lifts, and
 * other fingers are ignored meanwhile.
 */
#include "engine/input/pointer_input.h"

#include <SDL.h>

namespace tumble {

void PointerInput::handleSdlEvent(const SDL_Event& e, vec2 windowSize, vec2 pixelSize) {
    auto fromWindow = [&](float x, float y) {
        // With an 800x600 window and a 1600x1200 drawable the scale is 2, so window point (50,
        // 100) becomes (100, 1000). A zero-sized window falls back to scale 1 to avoid dividing by
        // zero.
        vec2 scale = windowSize.x > 0 && windowSize.y > 0 ? pixelSize / windowSize : vec2(1);
        return vec2(x * scale.x, pixelSize.y - y * scale.y);
    };
    // SDL gives finger positions as fractions of the window, so only the drawable size matters: y
    // 0.25 of 1200 pixels becomes 900.
    auto fromTouch = [&](float x, float y) { return vec2(x * pixelSize.x, (1.0f - y) * pixelSize.y); };
    switch (e.type) {
        // SDL also reports touches as mouse events; those are taken from the finger events.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                press(fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                release(fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) moveTo(fromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (!fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                press(fromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_) moveTo(fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                release(fromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        default: break;
    }
}

void PointerInput::pollInput() {
    vec2 before = state_.position;
    // The two edge flags last one poll, while held carries over until a release arrives.
    state_.down = false;
    state_.up = false;
    for (const Event& ev : queue_) {
        state_.position = ev.position;
        switch (ev.kind) {
            case Kind::Press:
                // A press while already held, such as a click during a touch, moves the position
                // but starts no new press.
                if (!state_.held) {
                    state_.down = true;
                    state_.held = true;
                    state_.pressPosition = ev.position;
                }
                break;
            case Kind::Release:
                if (state_.held) {
                    state_.up = true;
                    state_.held = false;
                }
                break;
            case Kind::Move: break;
        }
    }
    queue_.clear();
    state_.delta = state_.position - before;
}

}  // namespace tumble
