#pragma once
// The skin manager with the whole skin screen, a stage manager with bare stages, a camera,
// and a store that reaches "the disk" only when saved: what a kill at any moment leaves is
// the last saved picture of it, which a test can reopen.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_screen.h"
#include "game/content/skin_screen_content.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "tests/support/test_world.h"

namespace tumble::test {

/// Preferences whose saved state is kept apart from the live one: `disk` changes only at
/// save(), and every save is remembered in `history`.
class DiskPreferences : public Preferences {
public:
    using Value = std::variant<int, std::string>;
    using Snapshot = std::map<std::string, Value, std::less<>>;

    explicit DiskPreferences(Snapshot saved = {}) : disk(std::move(saved)), live_(disk) {}

    int getInt(std::string_view key, int d) const override {
        auto it = live_.find(key);
        return it != live_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
    }
    std::string getString(std::string_view key, std::string_view d) const override {
        auto it = live_.find(key);
        return it != live_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string(d);
    }
    bool hasKey(std::string_view key) const override { return live_.find(key) != live_.end(); }
    void setInt(std::string_view key, int v) override { live_[std::string(key)] = v; }
    void setString(std::string_view key, std::string_view v) override { live_[std::string(key)] = std::string(v); }
    void deleteKey(std::string_view key) override {
        if (auto it = live_.find(key); it != live_.end()) live_.erase(it);
    }
    bool save() override {
        disk = live_;
        history.push_back(disk);
        return true;
    }

    static int intIn(const Snapshot& s, const std::string& key, int d = 0) {
        auto it = s.find(key);
        return it != s.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
    }

    Snapshot disk;
    std::vector<Snapshot> history;

private:
    Snapshot live_;
};

struct SkinWorld : TestWorld {
    static constexpr int kCharacters = 24, kAnimals = 4, kStages = 20;

    DiskPreferences* prefs = nullptr;
    FakeLocalClock* clock = nullptr;
    StageManager* stage = nullptr;
    SkinManager* skins = nullptr;

    /// A world started on `disk` (what an earlier run saved) at the stored or given stage.
    /// One at a time: the singletons are process-wide, so a second live one would give way
    /// to the first (reopen after the first is gone, see Relaunch).
    explicit SkinWorld(DiskPreferences::Snapshot disk = {}, int startStage = -1, std::int64_t now = 1'000'000) {
        prefs = &static_cast<DiskPreferences&>(
            world.addService<Preferences>(std::make_unique<DiskPreferences>(std::move(disk))));
        clock = &static_cast<FakeLocalClock&>(world.addService<LocalClock>(std::make_unique<FakeLocalClock>(now)));
        world.addService<Random>(std::make_unique<Random>(42));
        ui::screen(world).setSize(1080, 1920);  // a canvas unit is a pixel
        // Built as a scene, so that every reference is set before anything wakes.
        SkinWorld* self = this;
        world.loadScene({"Skins", [self, startStage](World& w) {
            GameObject& camObj = w.createObject("Main Camera");
            camObj.transform().setLocalPosition({0, 1.4f, -87});
            Camera& cam = camObj.addComponent<Camera>();
            GameObject& stageRoot = w.createObject("Stage");
            GameObject& canvas = w.createObject("Canvas");
            StageManager& m = w.createObject("StageManager").addComponent<StageManager>();
            m.mainCam = cam.refAs<Camera>();
            m.Stage = stageRoot.ref();
            m.mainCanvas = canvas.ref();
            m.startStageOverride = startStage;
            for (int i = 0; i < kStages; ++i)
                m.stageList.push_back(makeTemplate("stage" + std::to_string(i),
                                                   [](GameObject& root) { root.addComponent<StageCtrl>(); }));
            GameObject& clear = w.createObject("ClearPanel");
            clear.setActive(false);
            m.clearPanel = clear.ref();
            SkinManager& s = w.createObject("SkinManager").addComponent<SkinManager>();
            SkinCatalogue catalogue;
            for (int k = 0; k < kCharacters; ++k) catalogue.characters.push_back(makeTemplate("char" + std::to_string(k), [](GameObject&) {}));
            for (int k = 0; k < kAnimals; ++k) catalogue.animals.push_back(makeTemplate("animal" + std::to_string(k), [](GameObject&) {}));
            buildSkinScreen(w, s, catalogue);
            self->stage = &m;
            self->skins = &s;
                         }});
        step();
    }

    /// The disk as a kill now would leave it.
    DiskPreferences::Snapshot killed() const { return prefs->disk; }

    int unlockedCount() const {
        int n = 0;
        for (int k = 0; k < kCharacters; ++k) n += skins->checkSkinIsUnlocked(k);
        return n;
    }
    void unlockAllBut(std::vector<int> locked) {
        for (int k = 0; k < kCharacters; ++k)
            if (std::find(locked.begin(), locked.end(), k) == locked.end()) skins->unlockSkin(k);
    }
};

}  // namespace tumble::test
