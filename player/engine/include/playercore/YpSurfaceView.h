#pragma once
// A player window whose frames are drawn into an offscreen GL surface of the
// render window's size (32 bits per pixel): the surface, the render action
// over it with the "NoRender" fallback, the renderer choice it remembers,
// and the scene set-up every such window does once its renderer is open.
// The offscreen window and the on-screen window differ only in what they
// show the frames in.

#include <playercore/YpView.h>
#include <playercore/YpWindowDescription.h>

#include <memory>
#include <string>

namespace plat {
class GlOffscreenSurface;
}

class YpSurfaceView : public YpView {
public:
    ~YpSurfaceView() override;
    void rememberRendererPreferences() override;
    // Reopens the renderer when the renderer choice or the software switch
    // changed (not on the Transaction Manager thread).
    void preferencesChanged(YpPrefs* prefs) override;

protected:
    YpSurfaceView(YpScene* scene, YpHostServices* host);

    YpWindowDescription describe() const;
    // A surface of the render size; false (none) outside 1 to the surface's
    // largest side.
    bool makeSurface();
    // The render action of the application's renderer manager and
    // preferences, made on the Transaction Manager thread.
    bool openRenderAction();
    // No renderer: tries the one that draws nothing. None is installed here,
    // so this ends in the renderer manager's fatal message unless one is.
    bool fallBackToNoRender();
    // The manager thread's half of a reopen.
    void reopenOnManagerThread();
    // After the render action opened: the host page's background colour,
    // the headlight, the media window and the scene manager's start.
    void prepareScene();
    // What a changed renderer preference does to the window.
    virtual void reopenForPreferences() = 0;

    std::unique_ptr<plat::GlOffscreenSurface> surface_;

private:
    std::string rememberedRenderer_;
    int rememberedForceSoftware_ = 0;
};
