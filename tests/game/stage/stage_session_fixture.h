#pragma once
// The game headless with the shipped stage catalogue, plus the finger: taps and drags by
// pointer events at the screen points where world objects appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/app/stage_session.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"

namespace tumble::test {

/// The shipped catalogue, read once for every test.
inline const StageCatalog& shippedCatalog() {
    static const StageCatalog catalog = [] {
        RecordingLog log;
        std::string dir = findStagesDir();
        return loadStageCatalog(dir, StageManager::nameList(), log);
    }();
    return catalog;
}

/// The names of the play order that have a file in the shipped stage folder, without reading
/// the files: what a test made once per stage lists, at no cost to the tests that run alone.
inline std::vector<std::string> shippedStageNames() {
    std::vector<std::string> names;
    const std::string dir = findStagesDir();
    for (const std::string& name : StageManager::nameList()) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(dir) / (name + ".json"), ec)) names.push_back(name);
    }
    return names;
}

struct GameSession {
    RecordingLog log;
    StageSession session;

    explicit GameSession(int startStage = -1, int width = 1080, int height = 1920)
        : session(options(startStage, width, height), &log) {}

    static StageSession::Options options(int startStage, int width, int height) {
        StageSession::Options o;
        o.stages = shippedCatalog().templates;
        o.startStage = startStage;
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }

    StageManager& manager() { return session.manager(); }
    StageCtrl& stage() {
        StageCtrl* s = session.stage();
        EXPECT_TRUE(s) << "no stage is loaded";
        return *s;
    }
    GameObject& stageObject(const std::string& path) {
        GameObject* o = stage().gameObject().find(path);
        EXPECT_TRUE(o) << "the stage has no " << path;
        return *o;
    }
    vec2 screenOf(vec3 world) { return vec2(manager().mainCam->worldToScreenPoint(world)); }
    void step(int frames = 1) { session.step(frames); }
    void simulate(double seconds) { session.simulate(seconds); }

    /// Press and release at a world point's place on screen, one frame apart.
    void tap(vec3 world) {
        vec2 p = screenOf(world);
        session.pointer().press(p);
        step();
        session.pointer().release(p);
        step();
    }
    /// Press at `from`, move to `to` over `frames` frames, release there.
    void drag(vec3 from, vec3 to, int frames = 10) {
        vec2 a = screenOf(from), b = screenOf(to);
        session.pointer().press(a);
        step();
        for (int i = 1; i <= frames; ++i) {
            session.pointer().moveTo(a + (b - a) * (float(i) / float(frames)));
            step();
        }
        session.pointer().release(b);
        step();
    }
};

/// Runs frames until `done` holds or `seconds` of game time pass; returns whether it held.
template <class F>
bool runUntil(GameSession& g, double seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        g.step();
    }
    return done();
}

}  // namespace tumble::test
