#pragma once
// A GL window that renders a scene graph through a scene manager: the
// manager clears to its background colour and renders the scene, and mouse
// events go first to the event callback, then to the scene.

#include <assetkit/OpenGLWnd.h>

#include <memory>

class SoNode;
class SoSceneManager;

class ZvRenderArea : public OpenGLWnd {
public:
    // Answers non-zero when it handled the event.
    using EventCB = int(void* data, const SoEvent* event);

    ZvRenderArea();
    ~ZvRenderArea() override;

    virtual void setSceneGraph(SoNode* scene);
    virtual SoNode* getSceneGraph() const;
    // A render action transparency type.
    void setTransparencyType(int type);
    int getTransparencyType() const { return transparency_; }
    SoSceneManager* getSceneManager() const { return manager_.get(); }
    void setEventCallback(EventCB* callback, void* data) {
        eventCB_ = callback;
        eventData_ = data;
    }

protected:
    void redraw() override;
    void doResize(int width, int height) override;
    void doInitContext() override;
    int processEvent(const SoEvent* event) override;

    // Kept for the windows that set it; the scene is always drawn in full.
    int autoRedraw_ = 1;

private:
    static void renderCB(void* data, SoSceneManager* manager);

    std::unique_ptr<SoSceneManager> manager_;
    int transparency_ = 0;
    unsigned long cacheContext_ = 0;
    EventCB* eventCB_ = nullptr;
    void* eventData_ = nullptr;
};
