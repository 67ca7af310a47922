/*
 * Supplies the default view, which draws through the engine's offscreen window, and the waits that
 * a first frame depends on. setWindow attaches or resizes that window, handleEvent turns window
 * messages into injected input, and a paint message waits for the world, draws, and hands the
 * pixels to the host window. The waits share one loop that keeps the UI thread's queue moving,
 * because the world's fetches arrive through it.
 */
#include <playerplugin/NpPlayerView.h>

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpScene.h>

#include <platformui/Backend.h>

#include <chrono>
#include <thread>

namespace {

using NpClock = std::chrono::steady_clock;

// Pumps the UI thread's queue until `done` holds or the time is up; off the
// UI thread it only polls, as the UI thread delivers there.
template <typename Done>
bool npPumpUntil(int timeoutMs, Done done) {
    auto& backend = plat::ui::Backend::current();
    const auto end = NpClock::now() + std::chrono::milliseconds(timeoutMs);
    const bool ui = backend.onUiThread();
    // The condition is tested before the clock, so a timeout of 0 still succeeds when it already
    // holds.
    while (!done()) {
        if (NpClock::now() > end) return false;
        if (!ui) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (!backend.pumpOne(0.01)) {
            // The queue reports that the UI is quitting, so waiting longer would bring nothing.
            return false;
        }
    }
    return true;
}

// The engine's offscreen window driven by the browser window's events.
class NpOffscreenView : public NpPlayerView {
public:
    NpOffscreenView(YpScene* scene, YpOffscreenWindow* window) : scene_(scene), window_(window) {}
    // Uses the scene, so the view must be destroyed before the scene is.
    ~NpOffscreenView() override { scene_->deleteView(window_); }

    int setWindow(const NpWindowDescription& d) override {
        host_ = d.window;
        // The first call attaches and later ones resize. A failed attach leaves the flag unset, so
        // the next call tries to attach again.
        if (!attached_) {
            if (window_->attach(d.width, d.height) < 0) return -1;
            attached_ = true;
            return 0;
        }
        return ypFailed(window_->injectResize(d.width, d.height)) ? -1 : 0;
    }

    int handleEvent(const NpEvent& e) override {
        // Each half is sign-extended, so 0xFFFF becomes -1, a position just outside the left or
        // top edge.
        const int x = int16_t(e.lParam & 0xFFFF), y = int16_t((e.lParam >> 16) & 0xFFFF);
        YpResult r = kYpFailure;
        switch (e.message) {
            // Sizes are not signed, so the mask undoes the sign extension: a width of 40000 was
            // read as -25536 and becomes 40000 again.
            case kNpSize: r = window_->injectResize(x & 0xFFFF, y & 0xFFFF); break;
            case kNpPaint: return paint(e);
            // Bit 30 of lParam is the repeat mark that NpHostWindow::onKey sets.
            case kNpKeyDown: r = window_->injectKeyDown(int(e.wParam), (e.lParam >> 30) & 1); break;
            case kNpKeyUp: r = window_->injectKeyUp(int(e.wParam)); break;
            case kNpMouseMove: r = window_->injectMouseMove(x, y); break;
            case kNpLeftDown:
                r = window_->injectButtonDown(YpOffscreenWindow::kLeftButton, x, y);
                break;
            case kNpLeftUp:
                r = window_->injectButtonUp(YpOffscreenWindow::kLeftButton, x, y);
                break;
            case kNpRightDown:
                r = window_->injectButtonDown(YpOffscreenWindow::kRightButton, x, y);
                break;
            case kNpRightUp:
                r = window_->injectButtonUp(YpOffscreenWindow::kRightButton, x, y);
                break;
            case kNpMiddleDown:
                r = window_->injectButtonDown(YpOffscreenWindow::kMiddleButton, x, y);
                break;
            case kNpMiddleUp:
                r = window_->injectButtonUp(YpOffscreenWindow::kMiddleButton, x, y);
                break;
            default: return -1;
        }
        return ypFailed(r) ? -1 : 0;
    }

    // Draws a frame once the world is set and hands it to the browser's
    // window, which has no pixels of its own here.
    int paint(const NpEvent&) {
        if (!waitForWorld(scene_, kWorldWaitMs)) return -1;
        // The first frame shows what the world's first fetches brought:
        // textures and Inlines asked for while drawing are waited for too.
        if (!window_->paintAndWait(kFrameWaitMs)) return -1;
        // Only the first frame that gets drawn waits for fetches; later paints show whatever has
        // arrived by then.
        if (!painted_) {
            painted_ = true;
            // Drawing can ask for more files, such as an Inline that names textures, so it waits
            // and draws again until nothing is running, for at most 8 rounds.
            for (int round = 0; round < kFetchRounds && YpApp::instance() &&
                                YpApp::instance()->getFetchList().getRunningCount() > 0;
                 ++round) {
                // A time-out here is not a failure: the frame already drawn is still presented.
                if (!waitForFetches(kWorldWaitMs)) break;
                if (!window_->paintAndWait(kFrameWaitMs)) return -1;
            }
        }
        int w = 0, h = 0;
        const std::vector<uint8_t> pixels = window_->getWindowPixels(w, h);
        // The window is optional; without one the frame is drawn and the paint still succeeds.
        if (host_) host_->presentFrame(pixels, w, h);
        return 0;
    }

private:
    // Not owned; the window below is given back to this scene in the destructor.
    YpScene* scene_;
    YpOffscreenWindow* window_;
    NpHostWindow* host_ = nullptr;
    bool attached_ = false;
    bool painted_ = false;
    static constexpr int kFetchRounds = 8;
    static constexpr int kWorldWaitMs = 60000;
    static constexpr int kFrameWaitMs = 60000;
};

}  // namespace

std::unique_ptr<NpPlayerView> NpPlayerView::createOffscreen(YpScene* scene, YpHostServices*) {
    // A null scene, no new view, or a view of another kind all end as null here.
    auto* window = scene ? dynamic_cast<YpOffscreenWindow*>(scene->newView()) : nullptr;
    if (!window) return nullptr;
    return std::make_unique<NpOffscreenView>(scene, window);
}

bool NpPlayerView::waitForWorld(YpScene* scene, int timeoutMs) {
    YpExecutionContext* context = scene ? scene->getExecutionContext() : nullptr;
    if (!context) return false;
    // Another thread may simply block in the engine. The UI thread must not, since the posted
    // calls that complete the world would never run, so it asks with a timeout of 0 between queue
    // steps.
    if (!plat::ui::Backend::current().onUiThread())
        return !ypFailed(context->waitForWorld(timeoutMs, 0));
    return npPumpUntil(timeoutMs, [context] { return !ypFailed(context->waitForWorld(0, 0)); });
}

bool NpPlayerView::waitForFetches(int timeoutMs) {
    return npPumpUntil(timeoutMs, [] {
        YpApp* app = YpApp::instance();
        // With no engine there is nothing to fetch, which counts as finished.
        return !app || app->getFetchList().getRunningCount() == 0;
    });
}
