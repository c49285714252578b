#pragma once
#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble::test {

/// A headless world on a virtual clock (1/60 s frames) whose log lines are recorded.
struct TestWorld {
    RecordingLog log;
    World world{&log};
    FrameDriver driver{world};

    void step(int frames = 1) { driver.step(frames); }
    void simulate(double seconds) { driver.simulate(seconds); }
    double now() const { return world.time().time(); }
};

}  // namespace tumble::test
