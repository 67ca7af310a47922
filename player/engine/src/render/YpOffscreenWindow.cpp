#include <playercore/YpOffscreenWindow.h>

#include "RenderLog.h"
#include "world/WorldCall.h"

#include <playercore/YpApp.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpWin32ControlPanel.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvWin32Window.h>

#include <platformgl/GlOffscreen.h>

#include <chrono>
#include <future>

namespace {
constexpr int32_t kColorDepth = 32;
// The host's value holding its page's background colour.
constexpr int kHostBackgroundColour = 3;

// Runs fn on the scene's Transaction Manager thread and waits (at once
// when already there or when the manager does not run).
void onManagerThread(YpSceneManager* manager, const std::function<void()>& fn) {
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    if (tm && tm->isRunning() && !tm->isManagerThread())
        WorldCall::submit(tm, 1, 14, fn);
    else
        fn();
}
}  // namespace

YpOffscreenWindow::YpOffscreenWindow(YpScene* scene, YpHostServices* host) : YpView(scene, host) {}

YpOffscreenWindow* YpOffscreenWindow::create(YpScene* scene, YpHostServices* host) {
    try {
        return new YpOffscreenWindow(scene, host);
    } catch (uint32_t) {
        return nullptr;  // the fatal message was shown
    }
}

YpOffscreenWindow::~YpOffscreenWindow() { close(); }

void YpOffscreenWindow::close() {
    destroyRenderAction();
    dashboard_->closeWindow();
    surface_.reset();
}

YpWindowDescription YpOffscreenWindow::describe() const {
    return YpWindowDescription(0, 0, renderWidth_, renderHeight_, surface_.get(), kColorDepth);
}

bool YpOffscreenWindow::makeSurface() {
    surface_.reset();
    const int maxSide = plat::GlOffscreenSurface::kMaxSide;
    if (renderWidth_ < 1 || renderHeight_ < 1 || renderWidth_ > maxSide || renderHeight_ > maxSide)
        return false;
    surface_ = std::make_unique<plat::GlOffscreenSurface>(renderWidth_, renderHeight_);
    return true;
}

void YpOffscreenWindow::rememberRendererPreferences() {
    YpApp* app = YpApp::instance();
    YpPrefs* prefs = app ? app->getPrefs() : nullptr;
    rememberedRenderer_ = prefs ? prefs->renderer.getString() : "";
    rememberedForceSoftware_ = prefs ? prefs->forceSoftwareRendering : 0;
}

// The render action of the application's renderer manager and preferences;
// made while the Transaction Manager waits, as a window's would be.
bool YpOffscreenWindow::openRenderAction() {
    YpRenderAction* made = nullptr;
    onManagerThread(getSceneManager(), [&] {
        YpApp* app = YpApp::instance();
        try {
            YpTeskManager* manager = app ? app->getTeskManager() : nullptr;
            made = new YpRenderAction(describe(), false, manager, app ? app->getPrefs() : nullptr);
        } catch (uint32_t) {
            made = nullptr;  // a fatal renderer message was shown
        }
    });
    setRenderAction(made);
    return made && made->getView();
}

// No renderer: try the one that draws nothing. None is installed here, so
// this ends in the renderer manager's fatal message unless one is.
bool YpOffscreenWindow::fallBackToNoRender() {
    YpApp* app = YpApp::instance();
    if (YpPrefs* prefs = app ? app->getPrefs() : nullptr) prefs->setRenderer("NoRender");
    renderWarning(0x800006C0, "Loading Nonrendering Renderer");
    bool opened = false;
    onManagerThread(getSceneManager(), [&] {
        try {
            if (!renderAction_) {
                YpTeskManager* manager = app ? app->getTeskManager() : nullptr;
                setRenderAction(new YpRenderAction(describe(), false, manager,
                                                   app ? app->getPrefs() : nullptr));
            } else {
                renderAction_->reopenRenderer(describe(), false);
            }
            opened = renderAction_->getView() != nullptr;
        } catch (uint32_t) {
            opened = false;
        }
        if (!opened) {
            YpRenderAction* failed = renderAction_;
            setRenderAction(nullptr);
            delete failed;
        }
    });
    if (!opened) {
        if (scene_) scene_->closeWorld();
        return false;
    }
    dashboard_->request(19, 5);  // the preference panel's Graphics page
    return true;
}

int YpOffscreenWindow::attach(int width, int height) {
    rememberRendererPreferences();
    parentWidth_ = width;
    parentHeight_ = height;
    const int result = dashboard_->attach(YpWindowDescription(0, 0, width, height, nullptr, -1));
    renderWidth_ = width - insetX_;
    renderHeight_ = height - dashboard_->panelHeight() - insetY_;
    if (!makeSurface()) return -1;
    if (!openRenderAction() && !fallBackToNoRender()) return -1;
    int32_t colour = -1;
    if (host_ && host_->getValue(kHostBackgroundColour, &colour) == kYpSuccess && colour != -1)
        renderAction_->setDefaultClearColour(float((colour >> 16) & 0xFF) / 255,
                                             float((colour >> 8) & 0xFF) / 255,
                                             float(colour & 0xFF) / 255);
    YpSceneManager* manager = getSceneManager();
    onManagerThread(manager, [&] {
        YpNode* node = manager ? manager->createBuiltinNode("DirectionalLight") : nullptr;
        if (!node) return;
        node->ref();
        if (auto* light = dynamic_cast<YpDirectionalLight*>(node))
            renderAction_->setHeadlightNode(light);
        node->unref();
    });
    // The media core is given the window as its media window: the handle only.
    if (MvManager* media = manager ? manager->getMediaManager() : nullptr)
        media->setWindow(new MvWin32Window(this));
    if (manager) manager->initialize();
    // The window is shown: it gets painted.
    invalidate();
    return result;
}

void YpOffscreenWindow::invalidate() {
    invalidated_ = true;
    if (autoPaint_) paint();
}

int YpOffscreenWindow::paint() {
    YpSceneManager* manager = getSceneManager();
    // A render window of no size is not painted.
    if (!surface_ || !manager) return 0;
    invalidated_ = false;
    int paint = 0;
    {
        // Each paint is one render transaction and so one frame cycle.
        std::lock_guard<std::mutex> lock(framesMutex_);
        paint = ++paints_;
    }
    manager->requestRender();
    return paint;
}

// ---- the frame

void YpOffscreenWindow::drawFrame() {
    bool shown = false;
    if (renderAction_) {
        renderAction_->resetFrame();
        if (YpSceneManager* manager = getSceneManager()) manager->beginFrame(renderAction_);
        shown = renderAction_->isFrameStarted();
        lockFrame();
        renderAction_->endFrame();
        dashboard_->redrawDragFeedback();
        if (shown) readBack();
        unlockFrame();
        updateFrameRate();
    }
    {
        std::lock_guard<std::mutex> lock(framesMutex_);
        ++frameCycles_;
        if (shown) ++framesShown_;
    }
    framesChanged_.notify_all();
}

void YpOffscreenWindow::readBack() {
    std::vector<uint8_t> rows = surface_->readRows();
    std::lock_guard<std::mutex> lock(framesMutex_);
    frame_.swap(rows);
}

int YpOffscreenWindow::getFrameCycles() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return frameCycles_;
}

int YpOffscreenWindow::getFramesShown() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return framesShown_;
}

bool YpOffscreenWindow::waitForFrameCycles(int cycles, int timeoutMs) {
    std::unique_lock<std::mutex> lock(framesMutex_);
    return framesChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return frameCycles_ >= cycles; });
}

bool YpOffscreenWindow::paintAndWait(int timeoutMs) {
    const int paint = this->paint();
    return paint > 0 && waitForFrameCycles(paint, timeoutMs);
}

std::vector<uint8_t> YpOffscreenWindow::getFramePixels() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return frame_;
}

std::array<uint8_t, 4> YpOffscreenWindow::getFramePixel(int x, int y) const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    const size_t at = (size_t(y) * size_t(renderWidth_) + size_t(x)) * 4;
    if (x < 0 || y < 0 || x >= renderWidth_ || y >= renderHeight_ || at + 4 > frame_.size())
        return {0, 0, 0, 0};
    return {frame_[at], frame_[at + 1], frame_[at + 2], frame_[at + 3]};
}

// ---- renderer reopen

void YpOffscreenWindow::preferencesChanged(YpPrefs* prefs) {
    if (!prefs) return;
    const bool changed = rememberedRenderer_ != prefs->renderer.getString() ||
                         rememberedForceSoftware_ != prefs->forceSoftwareRendering;
    if (changed) reopen();
    rememberedRenderer_ = prefs->renderer.getString();
    rememberedForceSoftware_ = prefs->forceSoftwareRendering;
}

// The manager thread's half: the renderer goes before the window is
// remade, and comes back only once the new window exists.
void YpOffscreenWindow::reopenOnManagerThread() {
    if (!renderAction_) return;
    try {
        renderAction_->reopenRenderer(describe(), false);
    } catch (uint32_t) {
        // reported; the fallback follows
    }
    if (!renderAction_->getView()) fallBackToNoRender();
}

void YpOffscreenWindow::reopen() {
    YpSceneManager* manager = getSceneManager();
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    auto release = [this, manager] {
        if (manager) manager->invalidateCaches();
        if (renderAction_) renderAction_->releaseRenderer();
    };
    auto reopenHere = [&] {
        release();
        makeSurface();
        reopenOnManagerThread();
    };
    if (!tm || !tm->isRunning() || tm->isManagerThread()) {
        reopenHere();
        return;
    }
    // Two locks: the manager thread lets the renderer go and waits while
    // this thread makes the new window.
    auto released = std::make_shared<std::promise<void>>();
    auto rebuilt = std::make_shared<std::promise<void>>();
    std::shared_future<void> rebuiltDone = rebuilt->get_future().share();
    std::future<void> releasedDone = released->get_future();
    const YpResult submitted = WorldCall::submit(tm, 0, 14, [this, release, released, rebuiltDone] {
        release();
        released->set_value();
        rebuiltDone.wait();
        reopenOnManagerThread();
    });
    if (ypFailed(submitted)) {
        reopenHere();
        return;
    }
    releasedDone.wait();
    makeSurface();
    dashboard_->attach(YpWindowDescription(0, 0, parentWidth_, parentHeight_, nullptr, -1));
    rebuilt->set_value();
    sendExtent();
    layout();
}
