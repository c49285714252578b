// Cost of the UI per frame: building the draw list of a skin screen and hit-testing it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_screen.h"

namespace {

using namespace tumble;
using namespace tumble::ui;

/// The skin screen at its busiest: three pages of twelve rounded buttons, each with a badge
/// and an outlined price, over a panel with a title, on a 1080 x 2340 screen.
struct SkinScreen {
    // The world is given a pointer to the log, so the log is declared first: members are
    // constructed in this order and destroyed in reverse.
    RecordingLog log;
    World world{&log};
    UiDrawList list;

    // Builds the whole tree once, before any timed loop starts. Each of the 36 cells carries three
    // graphics (its own image, the badge and the price), so with the panel and the title there are
    // 110 images and texts to process.
    SkinScreen() {
        screen(world).setSize(1080, 2340);
        Canvas& canvas = createCanvas(world, "Canvas");
        Sprite round = roundedRectSprite(32);
        GameObject& panel = addUiChild(canvas.gameObject(), "Panel");
        rectOf(panel).stretch({40, 200}, {-40, -300});
        panel.addComponent<Image>(round, Image::Type::Sliced);
        GameObject& title = addUiChild(panel, "Title");
        rectOf(title).place({0.5f, 1}, {800, 140}, {0, -100});
        title.addComponent<Text>("Skins").setOutline(Color::hex(0x5a3d2b), 6);
        GameObject& view = addUiChild(panel, "Viewport");
        rectOf(view).stretch({20, 20}, {-20, -220});
        view.addComponent<RectMask>();
        view.addComponent<ScrollRect>();
        GameObject& content = addUiChild(view, "Content");
        // Wide enough for three pages of 1000 side by side. The pages below sit at x = 0, 1000 and
        // 2000, so these sizes have to change together.
        rectOf(content).place({0, 0}, {3000, 1500});
        for (int p = 0; p < 3; ++p) {
            GameObject& page = addUiChild(content, "Page" + std::to_string(p));
            rectOf(page).place({0, 0}, {1000, 1500}, {p * 1000.0f, 0});
            GridLayoutGroup& grid = page.addComponent<GridLayoutGroup>();
            // Three columns of 300 with two gaps of 20 take 940 of the page's 1000 width. Twelve
            // cells make four rows, and 4 * 340 + 3 * 30 = 1450 of its 1500 height.
            grid.setCellSize({300, 340});
            grid.setSpacing({20, 30});
            grid.setColumns(3);
            for (int i = 0; i < 12; ++i) {
                GameObject& cell = addUiChild(page, "Skin" + std::to_string(i));
                cell.addComponent<Image>(round, Image::Type::Sliced);
                cell.addComponent<Button>();
                GameObject& badge = addUiChild(cell, "Badge");
                rectOf(badge).place({1, 1}, {60, 60});
                badge.addComponent<Image>(circleSprite(30));
                GameObject& price = addUiChild(cell, "Price");
                rectOf(price).place({0.5f, 0}, {280, 80}, {0, 50});
                Text& t = price.addComponent<Text>(std::to_string(100 * (i + 1)));
                t.setFontSize(56);
                t.setOutline(Color::hex(0x5a3d2b), 4);
            }
        }
    }
};

void BM_SkinScreenDrawList(benchmark::State& state) {
    SkinScreen s;
    buildDrawList(s.world, s.list);  // glyphs rasterised, geometry built
    for (auto _ : state) {
        // The world is not advanced between passes, so this times rebuilding an unchanged screen
        // into the same list.
        buildDrawList(s.world, s.list);
        // Marks the vertices as used, so the optimiser cannot discard the work that produced them.
        benchmark::DoNotOptimize(s.list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(s.list.triangleCount());
    state.counters["commands"] = static_cast<double>(s.list.commands.size());
}
BENCHMARK(BM_SkinScreenDrawList)->Unit(benchmark::kMicrosecond);

void BM_SkinScreenHitTest(benchmark::State& state) {
    SkinScreen s;
    // Done before the loop so that the timed part holds only the raycast.
    buildDrawList(s.world, s.list);
    for (auto _ : state) benchmark::DoNotOptimize(raycastUi(s.world, {540, 1200}).graphic);
}
BENCHMARK(BM_SkinScreenHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
