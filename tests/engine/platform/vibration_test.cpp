/*
 * Tests DesktopVibration first with SDL's controller subsystem not running, then with virtual
 * controllers. VirtualController registers a software pad with SDL whose rumble callback appends
 * to a vector, so a test can see what the pad was asked to do. The second test takes one vibration
 * object through having no pad, a pad, the loss of that pad, a new pad and SDL's shutdown, in that
 * order.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tumble {
namespace {

TEST(PlatformVibration, WithoutSdlItOnlyLogsAndLeavesSdlAlone) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "another test left SDL's controllers running";
    RecordingLog log;
    {
        DesktopVibration vibration(log);
        vibration.vibrate(120);
        vibration.vibrate(0);
    }
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "vibrate 120 ms");
    EXPECT_EQ(log.lines()[1].text, "vibrate 0 ms");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

// A controller that SDL drives like a real one, recording each rumble it is asked for.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc desc {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL hands this pointer back to the rumble callback, so the object must stay at the same
        // address while it is attached.
        desc.userdata = this;
        // The lambda captures nothing, which lets it convert to the plain function pointer SDL
        // stores; returning 0 reports success.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualController*>(self)->rumbles.emplace_back(low, high);
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() { detach(); }
    bool attached() const { return index_ >= 0; }
    int index() const { return index_; }
    void detach() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        // Resetting the index makes a second call do nothing, so a test can detach early and the
        // destructor still runs without harm.
        index_ = -1;
    }
    std::vector<std::pair<Uint16, Uint16>> rumbles;

private:
    int index_ = -1;
};

TEST(PlatformVibration, RumblesTheConnectedControllerAndSurvivesItsLossAndSdlQuit) {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
    RecordingLog log;
    auto vibration = std::make_unique<DesktopVibration>(log);
    vibration->vibrate(50);  // no controller yet: nothing to rumble, nothing to break

    auto pad = std::make_unique<VirtualController>();
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad->index()));
    vibration->vibrate(250);
    ASSERT_EQ(pad->rumbles.size(), 1u);
    EXPECT_GT(pad->rumbles[0].first, 0);
    EXPECT_GT(pad->rumbles[0].second, 0);

    pad->detach();
    // Lets SDL update its joystick state after the detach, before the next vibrate looks for a
    // pad.
    SDL_PumpEvents();
    vibration->vibrate(30);
    EXPECT_EQ(pad->rumbles.size(), 1u);
    // The calls with 50, 250 and 30 are all logged, though just the one with 250 reached a pad.
    EXPECT_EQ(log.count("vibrate "), 3);

    // A controller arriving later is found; quitting SDL first must not leave the object
    // holding a freed controller.
    VirtualController later;
    ASSERT_TRUE(later.attached());
    vibration->vibrate(40);
    EXPECT_EQ(later.rumbles.size(), 1u);
    // later outlives SDL_Quit, so it is detached here; otherwise its destructor would call into
    // SDL after the shutdown.
    later.detach();
    SDL_Quit();
    vibration.reset();
}

}  // namespace
}  // namespace tumble
