/*
 * Draws a view into an offscreen surface and keeps a renderer open on it. makeSurface builds the
 * surface, describe wraps its size and pointer, and openRenderAction creates the render action
 * from that, so the surface has to come first. When a renderer gives no view, fallBackToNoRender
 * switches the preference to NoRender and tries again, closing the world if that fails too. Work
 * on the renderer is passed to the scene manager's thread when there is a manager.
 */
#include <playercore/YpSurfaceView.h>

#include "RenderLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpControlPanel.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvWin32Window.h>

#include <platformgl/GlOffscreen.h>

namespace {
constexpr int32_t kSurfaceColourDepth = 32;
// The host's value holding its page's background colour.
constexpr int kHostPageBackground = 3;

// At once when there is no scene manager to wait for.
void onSceneThread(YpSceneManager* manager, const std::function<void()>& fn) {
    // Callers capture locals by reference and read them straight afterwards, so onManagerThread
    // must have finished fn by the time it returns.
    if (manager)
        manager->onManagerThread(fn);
    else
        fn();
}

YpRenderAction* newRenderAction(const YpWindowDescription& description) {
    YpApp* app = YpApp::instance();
    return new YpRenderAction(description, false, app ? app->getTeskManager() : nullptr,
                              app ? app->getPrefs() : nullptr);
}
}  // namespace

YpSurfaceView::YpSurfaceView(YpScene* scene, YpHostServices* host) : YpView(scene, host) {}

YpSurfaceView::~YpSurfaceView() = default;

// The surface pointer is borrowed from surface_, so a description is good only until makeSurface
// next runs.
YpWindowDescription YpSurfaceView::describe() const {
    return YpWindowDescription(0, 0, renderWidth_, renderHeight_, surface_.get(),
                               kSurfaceColourDepth);
}

bool YpSurfaceView::makeSurface() {
    surface_.reset();
    const int maxSide = plat::GlOffscreenSurface::kMaxSide;
    // Both sides must lie in 1 to kMaxSide; otherwise the view is left without a surface and
    // describe hands out a null one.
    if (renderWidth_ < 1 || renderHeight_ < 1 || renderWidth_ > maxSide || renderHeight_ > maxSide)
        return false;
    surface_ = std::make_unique<plat::GlOffscreenSurface>(renderWidth_, renderHeight_);
    return true;
}

void YpSurfaceView::rememberRendererPreferences() {
    YpApp* app = YpApp::instance();
    YpPrefs* prefs = app ? app->getPrefs() : nullptr;
    rememberedRenderer_ = prefs ? prefs->renderer.getString() : "";
    rememberedForceSoftware_ = prefs ? prefs->forceSoftwareRendering : 0;
}

void YpSurfaceView::preferencesChanged(YpPrefs* prefs) {
    if (!prefs) return;
    const bool changed = rememberedRenderer_ != prefs->renderer.getString() ||
                         rememberedForceSoftware_ != prefs->forceSoftwareRendering;
    if (changed) reopenForPreferences();
    // Stored after the reopen, so that a preference changed during it, for instance to NoRender,
    // is not taken for a new change next time.
    rememberedRenderer_ = prefs->renderer.getString();
    rememberedForceSoftware_ = prefs->forceSoftwareRendering;
}

bool YpSurfaceView::openRenderAction() {
    YpRenderAction* made = nullptr;
    onSceneThread(getSceneManager(), [&] {
        try {
            made = newRenderAction(describe());
        } catch (uint32_t) {
            made = nullptr;  // a fatal renderer message was shown
        }
    });
    // Set even when the new action has no view: the result is then false, and fallBackToNoRender
    // reopens this action instead of creating another.
    setRenderAction(made);
    return made && made->getView();
}

bool YpSurfaceView::fallBackToNoRender() {
    YpApp* app = YpApp::instance();
    if (YpPrefs* prefs = app ? app->getPrefs() : nullptr) prefs->setRenderer("NoRender");
    renderWarning(0x800006C0, "Loading Nonrendering Renderer");
    bool opened = false;
    onSceneThread(getSceneManager(), [&] {
        try {
            if (!renderAction_)
                setRenderAction(newRenderAction(describe()));
            else
                renderAction_->reopenRenderer(describe(), false);
            opened = renderAction_->getView() != nullptr;
        } catch (uint32_t) {
            opened = false;
        }
        if (!opened) {
            YpRenderAction* failed = renderAction_;
            // The view and the scene manager drop the pointer before the delete, so neither is
            // left holding a dead action.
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

// The renderer goes before the window is remade, and comes back only once
// the new window exists.
void YpSurfaceView::reopenOnManagerThread() {
    if (!renderAction_) return;
    try {
        renderAction_->reopenRenderer(describe(), false);
    } catch (uint32_t) {
        // reported; the fallback follows
    }
    if (!renderAction_->getView()) fallBackToNoRender();
}

void YpSurfaceView::prepareScene() {
    int32_t colour = -1;
    // Needs an open render action. A value of -1 leaves the default clear colour alone; otherwise
    // each 8-bit part is scaled to 0 to 1, so 0xFF8000 gives 1.0, 128/255 (about 0.5) and 0.
    if (host_ && host_->getValue(kHostPageBackground, &colour) == kYpSuccess && colour != -1)
        renderAction_->setDefaultClearColour(float((colour >> 16) & 0xFF) / 255,
                                             float((colour >> 8) & 0xFF) / 255,
                                             float(colour & 0xFF) / 255);
    YpSceneManager* manager = getSceneManager();
    if (!manager) return;
    manager->onManagerThread([&] {
        YpNode* node = manager->createBuiltinNode("DirectionalLight");
        if (!node) return;
        // This reference keeps the node alive while it is cast and handed over; a node of another
        // type is let go without becoming the headlight.
        node->ref();
        if (auto* light = dynamic_cast<YpDirectionalLight*>(node))
            renderAction_->setHeadlightNode(light);
        node->unref();
    });
    // The media core is given the window as its media window: the handle only.
    if (MvManager* media = manager->getMediaManager()) media->setWindow(new MvWin32Window(this));
    manager->initialize();
}
