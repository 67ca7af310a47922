#pragma once
// What a scene manager offers the engine's code: the clock and event times,
// the scene's Transaction Manager, the scene-manager state that the scene
// clock and the node collector read, and the scene operations that nodes
// call. The Browser operations of a scene join these.

#include <playerbase/YpTime.h>

#include <cstdint>
#include <functional>

class MvManager;
class YpArray;
class YpBindStacks;
class YpCamera;
class YpField;
class YpHostServices;
class YpMFString;
class YpNavigationListener;
class YpNode;
class YpNodeCollector;
class YpRenderAction;
class YpString;
class YpTimerQueue;
class YpTransactionManager;
class YpVisibilitySensor;

class YpExecutionContext {
public:
    virtual ~YpExecutionContext();

    // The time the scene clock has advanced to.
    virtual YpTime getCurrentTime() = 0;
    // The event time: the time stamp of the transaction being run.
    virtual YpTime getEventTime() = 0;
    // Event times never go backwards: an earlier time is ignored.
    virtual void setEventTime(const YpTime& time) = 0;
    virtual void setEventTimeToClock() = 0;
    // The media clock's time now.
    virtual YpTime getClockTime() = 0;
    virtual YpTransactionManager* getTransactionManager() = 0;
    // The scene clock that wakes time-dependent nodes; null without one.
    virtual YpTimerQueue* getTimerQueue() { return nullptr; }

    // A redraw was asked for and the frame has not been rendered yet.
    virtual bool isFrameRequested() = 0;
    // The root of the world, null while no world is set.
    virtual YpNode* getWorldRoot() = 0;

    // Scene operations that nodes call; a scene without a view or host
    // keeps the defaults.
    // Asks for a frame.
    virtual void requestRedraw(int reason) {}
    // An observed field sent an event: hands it to the clients watching it.
    virtual void recordDispatch(YpField* field) {}
    // The base URL index relative URLs of new nodes resolve against.
    virtual int getBaseURLIndex() { return -1; }
    virtual void setBaseURLIndex(int index) {}
    // Keeps nodes that are referenced but not part of the world; null when
    // the scene has none.
    virtual YpNodeCollector* getNodeCollector() { return nullptr; }
    // A new node of a built-in type by name (the caller takes the first
    // reference); null when the scene cannot make one.
    virtual YpNode* createBuiltinNode(const char* typeName) { return nullptr; }
    // The scene's bind stacks; null without a scene manager.
    virtual YpBindStacks* getBindStacks() { return nullptr; }
    // The camera of the scene's view; null without a view.
    virtual YpCamera* getCamera() { return nullptr; }
    // Where Viewpoint and NavigationInfo changes go (the navigation
    // controller); null when nothing listens.
    virtual YpNavigationListener* getNavigationListener() { return nullptr; }
    // The smoothed detail figure that LOD nodes without ranges follow.
    virtual float getDetailFigure() { return 0.0f; }
    // A VisibilitySensor found visible in this frame's flagged traversal;
    // the scene keeps it (once) until a frame no longer finds it.
    virtual void addVisibleSensor(YpVisibilitySensor* sensor) {}
    // The render action of the scene's view, through which nodes make render
    // objects outside a render traversal; null without a view.
    virtual YpRenderAction* getRenderAction() { return nullptr; }

    // The scene's media manager, through which media nodes build their
    // players; null without one.
    virtual MvManager* getMediaManager() { return nullptr; }
    // True for the first caller of a scene: that media node logs the
    // audio/video capability report.
    virtual bool claimMediaReport() { return false; }
    // URLs and the host; the defaults have neither.
    virtual YpHostServices* getHostServices() { return nullptr; }
    // The index of the URL in the scene's base URL list (appended when new).
    virtual int addBaseURL(const char* url) { return -1; }
    // The absolute form of a URL against base `index` (-1: the current one);
    // 0 when there is no base to use.
    virtual int resolveURL(const char* relative, YpString& out, int index) { return 0; }
    // The node of a DEF name of the world, or null.
    virtual YpNode* getNamedNode(const char* name) { return nullptr; }
    // Runs `fn` once when the world closes (replaced, closed, or the scene
    // shut down), on the manager thread or with the manager stopped; a Script
    // changing its url does not close the world. False when the scene gives
    // no such signal (fn is then never called).
    virtual bool whenWorldCloses(std::function<void()> fn) { return false; }

    // Browser operations of scripts and bindings. The ones that only post
    // work answer nonzero when it was posted.
    virtual const char* getName() { return "NimbraPlayer"; }
    virtual const char* getVersion() { return "2.1"; }
    virtual float getCurrentSpeed() { return 0; }
    virtual float getCurrentFrameRate() { return 0; }
    // A new text (the caller deletes it).
    virtual YpString* getWorldURL();
    virtual void replaceWorld(YpNode* const* nodes, int count) {}
    // The root nodes, each referenced and initialised, in a new array of
    // YpNode pointers that the caller deletes (unref'ing each); null when the
    // text does not parse.
    virtual YpArray* createVrmlFromString(const char* text) { return nullptr; }
    virtual int createVrmlFromURL(const YpMFString& urls, YpNode* node, const char* eventIn) {
        return 0;
    }
    virtual int addRoute(YpNode* from, const char* fromField, YpNode* to, const char* toField) {
        return 0;
    }
    virtual int deleteRoute(YpNode* from, const char* fromField, YpNode* to, const char* toField) {
        return 0;
    }
    virtual int loadURL(const YpString* urls, int count, const YpString* parameters,
                        int parameterCount, int flag) {
        return 0;
    }
    virtual int setDescription(const char* text) { return 0; }
    // Waits for a world to be set: 0x20000000, else 0xE0000000.
    virtual uint32_t waitForWorld(int timeoutMs, int mode) { return 0xE0000000u; }
};
