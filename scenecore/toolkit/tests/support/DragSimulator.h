#pragma once
// Drag simulation for dragger tests: a scene read from text under a root
// with a camera and a viewport, one event action, and button-1 presses,
// moves and releases and key presses at pixels, time-stamped from a fake
// clock; plus a recorder of a dragger's five callback lists.

#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoHandleEventAction.h>

#include <platform/FakeEventSource.h>

#include <string>
#include <vector>

class SoCamera;
class SoDragger;
class SoEvent;
class SoNode;
class SoSeparator;

class DragSimulator {
public:
    // Left and right Shift, left and right Control.
    static constexpr int LEFT_SHIFT = 0xFFE1;
    static constexpr int RIGHT_SHIFT = 0xFFE2;
    static constexpr int LEFT_CONTROL = 0xFFE3;
    static constexpr int RIGHT_CONTROL = 0xFFE4;

    // The scene is read from `sceneText` (a file body, with or without a
    // header). A scene without a camera gets a perspective one at (0, 0, 10).
    explicit DragSimulator(const std::string& sceneText, short width = 200, short height = 200);
    ~DragSimulator();
    DragSimulator(const DragSimulator&) = delete;
    DragSimulator& operator=(const DragSimulator&) = delete;

    SoSeparator* getRoot() const { return root; }
    SoHandleEventAction& getAction() { return action; }
    plat::FakeEventSource& getClock() { return clock; }
    // The first node of that type (kits searched too), or null.
    SoNode* find(const char* typeName) const;
    SoDragger* firstDragger() const;

    // Each answers whether the event was handled.
    bool press(SbVec2s pixel);
    bool move(SbVec2s pixel);
    bool release(SbVec2s pixel);
    bool drag(SbVec2s from, SbVec2s to);
    // Shift and Control keys also change the modifier state of later events.
    bool keyPress(int key);
    bool keyRelease(int key);
    void setModifiers(bool shift, bool control) {
        shiftDown = shift;
        controlDown = control;
    }

    // The pixel at which the camera sees a world point.
    SbVec2s pixelOf(const SbVec3f& world) const;

private:
    bool send(SoEvent& event, SbVec2s pixel);

    SoSeparator* root = nullptr;
    SoCamera* camera = nullptr;
    SbViewportRegion viewport;
    SoHandleEventAction action;
    plat::FakeEventSource clock;
    SbVec2s lastPixel{0, 0};
    bool shiftDown = false;
    bool controlDown = false;
};

// Records what a dragger's five callback lists report, in order.
class DraggerCallbackRecorder {
public:
    explicit DraggerCallbackRecorder(SoDragger* dragger);
    ~DraggerCallbackRecorder();
    DraggerCallbackRecorder(const DraggerCallbackRecorder&) = delete;
    DraggerCallbackRecorder& operator=(const DraggerCallbackRecorder&) = delete;

    // "start", "motion", "finish", "valueChanged", "otherEvent".
    std::vector<std::string> calls;
    int count(const std::string& kind) const;
    void clear() { calls.clear(); }

private:
    SoDragger* dragger;
};
