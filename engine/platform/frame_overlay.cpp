/*
 * Draws a small text panel of frame figures above the rest of the UI. showFrameOverlay builds the
 * canvas, panel and label once, then attaches a component that holds pointers to the watch and the
 * label. From then on the component's update() pulls a summary from the watch and rewrites the
 * label.
 */
#include "engine/platform/frame_overlay.h"

#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/frame_watch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tumble {

namespace {

/// Rewrites the overlay's text from the watch's last frames every half second.
class FrameOverlay : public Component {
public:
    const FrameWatch* watch = nullptr;
    Ref<ui::Text> label;

    void update() override {
        since_ += world().time().unscaledDeltaTime();
        // since_ is reset only past this check, so while the watch or label is missing the time
        // keeps adding up and the text is written on the first update that has both.
        if (since_ < 0.5 || !watch || !label) return;
        since_ = 0;
        const FrameSummary s = watch->summary(60);
        char text[160];
        // Triangles are shown in thousands: a median of 12340 prints as 12.3k. snprintf cuts a
        // text too long for the buffer.
        std::snprintf(text, sizeof text, "%.1f ms  p99 %.1f\n%.0f draws  %.1fk tris  %s", s.medianMs, s.p99Ms,
                      s.medianDrawCalls, s.medianTriangles / 1000, s.tier.c_str());
        label->setText(text);
    }

private:
    double since_ = 1;  // the first frame shows the figures at once
};

}  // namespace

void showFrameOverlay(World& world, const FrameWatch& watch) {
    ui::Canvas& canvas = ui::createCanvas(world, "FrameOverlay");
    canvas.setSortOrder(1000);
    GameObject& root = canvas.gameObject();
    world.dontDestroyOnLoad(root);

    GameObject& panel = ui::addUiChild(root, "Panel");
    ui::rectOf(panel).place({0, 0}, {470, 130}, {12, 12});
    auto& back = panel.addComponent<ui::Image>();
    back.setColor(Color(0, 0, 0, 0.55f));
    back.setRaycastTarget(false);
    GameObject& textObj = ui::addUiChild(panel, "Text");
    ui::rectOf(textObj).stretch({14, 8}, {-14, -8});
    ui::Text& text = textObj.addComponent<ui::Text>("");
    text.setFontSize(40);
    text.setColor(Color(1, 1, 1));
    text.setAlignment(ui::TextAnchor::MiddleLeft);
    text.setWrap(false);

    FrameOverlay& overlay = root.addComponent<FrameOverlay>();
    overlay.watch = &watch;
    overlay.label = text.refAs<ui::Text>();
}

}  // namespace tumble
