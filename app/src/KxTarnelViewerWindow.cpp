// The editing viewer as a window: its scroll bars and corner, the mouse,
// keys and scroll codes turned into the viewer's gestures, the zoom
// rectangle over the frame, and drawing at paint time.

#include <app/KxTarnelViewer.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <algorithm>

using plat::ui::Feedback;
using plat::ui::MouseAction;
using plat::ui::Rect;

namespace {

// A press on a bar opens the viewer's view change before the bar scrolls.
class KxTarnelScrollBar : public plat::ui::ScrollBar {
public:
    KxTarnelScrollBar(KxTarnelViewer& viewer, plat::ui::ControlId id, bool vertical)
        : ScrollBar(id, vertical), owner(viewer) {}

protected:
    bool onMouse(const plat::ui::MouseEvent& event) override {
        if (event.action == MouseAction::LeftDown) owner.scrollBarPressed();
        return false;
    }

private:
    KxTarnelViewer& owner;
};

KxTarnelViewer::SceneEvents& kxViewerSceneEvents() {
    static KxTarnelViewer::SceneEvents relay;
    return relay;
}

int kxViewerMetric(int index) { return plat::ui::Backend::current().screen().metric(index); }

}  // namespace

void KxTarnelViewer::createScrollBars() {
    auto makeBar = [this](plat::ui::ControlId id, bool vertical) {
        auto bar = std::make_unique<KxTarnelScrollBar>(*this, id, vertical);
        bar->setRange(0, 99);
        bar->setPosition(50);
        bar->show(false);
        return static_cast<plat::ui::ScrollBar*>(&addChild(std::move(bar)));
    };
    vBar = makeBar(VERTICAL_BAR_ID, true);
    hBar = makeBar(HORIZONTAL_BAR_ID, false);
    auto plug = std::make_unique<plat::ui::CanvasWindow>(0);
    plug->setText("plug");
    plug->setPaintHandler([plugWindow = plug.get()](plat::ui::Canvas& canvas) {
        const Rect r = plugWindow->rect();
        canvas.fillRect(Rect::xywh(0, 0, r.width(), r.height()), plat::ui::rgb(192, 192, 192));
    });
    plug->show(false);
    corner = &addChild(std::move(plug));
}

bool KxTarnelViewer::scrollBarsShown() const { return hBar != nullptr && hBar->visible(); }

void KxTarnelViewer::showScrollBars(bool on) {
    for (plat::ui::Window* w :
         {static_cast<plat::ui::Window*>(vBar), static_cast<plat::ui::Window*>(hBar), corner})
        if (w != nullptr) w->show(on);
}

// The bars reach one pixel past the client edges, as the classic bars did.
void KxTarnelViewer::placeScrollBars(int width, int height) {
    const int cxV = kxViewerMetric(plat::ui::metric::CxVScroll);
    const int cyH = kxViewerMetric(plat::ui::metric::CyHScroll);
    vBar->setRect(Rect::xywh(width - cxV + 2, -1, cxV, height - cyH + 4));
    hBar->setRect(Rect::xywh(0, height - cyH + 2, width - cxV + 3, cyH));
    corner->setRect(Rect::xywh(width - cxV + 2, height - cyH + 2, cxV, cyH));
}

void KxTarnelViewer::syncScrollBars() {
    if (hBar != nullptr) hBar->setPosition(hThumb);
    if (vBar != nullptr) vBar->setPosition(vThumb);
}

void KxTarnelViewer::onSize(plat::ui::Size size) {
    if (size.width > 0 && size.height > 0) placeScrollBars(size.width, size.height);
}

void KxTarnelViewer::onPaint(plat::ui::Canvas& canvas) {
    if (isRedrawPending()) processRedraw();
    ZvMultiViewer::onPaint(canvas);
}

// Window points run down from the top; the gestures take them from the
// bottom, as toolkit events do.
SbVec2s KxTarnelViewer::toolkitPoint(plat::ui::Point point) const {
    return SbVec2s(short(point.x), short(rect().height() - 1 - point.y));
}

void KxTarnelViewer::eraseRubberBand() {
    if (!rubberBand) return;
    // A new frame takes the marks drawn over the old one with it.
    const auto marks = feedback();
    const bool shown = std::any_of(marks.begin(), marks.end(), [this](const Feedback& mark) {
        return mark.key() == rubberBand->key();
    });
    if (shown) toggleFeedback(*rubberBand);
    rubberBand.reset();
}

void KxTarnelViewer::drawRubberBand() {
    if (mode != MODE_ZOOM || !buttonDown || altAtPress) return;
    const int h = rect().height() - 1;
    Feedback band;
    band.kind = Feedback::Box;
    band.a = {std::min(pressPoint[0], lastPoint[0]), h - std::max(pressPoint[1], lastPoint[1])};
    band.b = {std::max(pressPoint[0], lastPoint[0]), h - std::min(pressPoint[1], lastPoint[1])};
    rubberBand = band;
    toggleFeedback(band);
}

void KxTarnelViewer::setSceneEvents(SceneEvents relay) { kxViewerSceneEvents() = std::move(relay); }

bool KxTarnelViewer::sceneEvent(const plat::ui::MouseEvent* mouse, const plat::ui::KeyEvent* key) {
    return mode == MODE_NONE && kxViewerSceneEvents() && kxViewerSceneEvents()(*this, mouse, key);
}

bool KxTarnelViewer::onMouse(const plat::ui::MouseEvent& event) {
    const SbVec2s point = toolkitPoint(event.at);
    const bool toScene = event.action == MouseAction::LeftDown ||
                         event.action == MouseAction::LeftUp || event.action == MouseAction::Move;
    if (event.action == MouseAction::LeftUp) sceneButtonDown = false;
    if (toScene && sceneEvent(&event, nullptr)) {
        // Modifier keys must not switch tools under a running drag.
        if (event.action == MouseAction::LeftDown) sceneButtonDown = true;
        scheduleRedraw();
        return true;
    }
    switch (event.action) {
        case MouseAction::LeftDown:
            if (mode == MODE_NONE) return false;
            buttonPress(point, event.mods.alt);
            if (buttonDown) captureMouse();
            return true;
        case MouseAction::Move:
            if (!buttonDown) return false;
            eraseRubberBand();
            pointerMove(point);
            drawRubberBand();
            return true;
        case MouseAction::LeftUp:
            if (!buttonDown) return false;
            eraseRubberBand();
            releaseMouse();
            buttonRelease(point, event.mods.alt);
            return true;
        case MouseAction::LeftDouble:
            // The viewer covers its view: the view decides what a double
            // click opens.
            return parent() != nullptr && parent()->userMouse(event);
        case MouseAction::RightDown:
            // A right click first acts as a left click.
            post([this, event] {
                plat::ui::MouseEvent left = event;
                left.action = MouseAction::LeftDown;
                onMouse(left);
                left.action = MouseAction::LeftUp;
                onMouse(left);
            });
            return true;
        default: return false;
    }
}

void KxTarnelViewer::onScroll(plat::ui::Orientation, plat::ui::Scroll code, int position,
                              plat::ui::Window* bar) {
    if (!scrollBarsShown() || (bar != hBar && bar != vBar)) return;
    onScrollBar(code, position, bar == hBar);
}
