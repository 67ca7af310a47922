/*
 * Turns scene text into a live graph and plays mouse and key input into it, so that a test can
 * drive a dragger and check what it reports. The constructor builds a referenced root and makes
 * sure there is a camera. The input calls fill in an event and pass it to `send`, which stamps it
 * and applies the one shared action to that root. Pixels for these calls can come from `pixelOf`,
 * and the callback recorder separately logs the dragger's responses by name.
 */
#include "DragSimulator.h"

#include <scenecore/SbViewVolume.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The layer is registered before the action is made.
SbViewportRegion initialized(short width, short height) {
    SoDB::init();
    SoInteraction::init();
    return SbViewportRegion(width, height);
}

}  // namespace

DragSimulator::DragSimulator(const std::string& sceneText, short width, short height)
    : viewport(initialized(width, height)), action(viewport) {
    // Text that already starts with "#Ostrel" is used as it stands; "Cube {}" becomes "#Ostrel
    // V2.1 ascii\nCube {}".
    std::string text =
        sceneText.rfind("#Ostrel", 0) == 0 ? sceneText : "#Ostrel V2.1 ascii\n" + sceneText;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoSeparator* scene = SoDB::readAll(&in);
    // A failed read marks the test as failed but construction goes on, leaving a root that holds
    // just the added camera.
    EXPECT_NE(scene, nullptr) << "the test scene does not read";
    root = new SoSeparator;
    root->ref();
    if (scene != nullptr) root->addChild(scene);
    camera = static_cast<SoCamera*>(find("Camera"));
    if (camera == nullptr) {
        auto* perspective = new SoPerspectiveCamera;
        perspective->position.setValue(0.0f, 0.0f, 10.0f);
        // Index 0 puts the camera ahead of the scene, so it is traversed before the nodes it must
        // affect.
        root->insertChild(perspective, 0);
        camera = perspective;
    }
}

DragSimulator::~DragSimulator() {
    // The grabber may be a node of this scene, so it is let go before `unref` can delete the
    // graph.
    action.releaseGrabber();
    root->unref();
}

SoNode* DragSimulator::find(const char* typeName) const {
    SoSearchAction search;
    search.setType(SoType::fromName(typeName), TRUE);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // This setting is shared by all searches, so it is put back after this one.
    SbBool was = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(FALSE);
    search.apply(root);
    SoBaseKit::setSearchingChildren(was);
    const SoPath* path = search.getPath();
    return path != nullptr ? path->getNode(path->getFullLength() - 1) : nullptr;
}

SoDragger* DragSimulator::firstDragger() const { return static_cast<SoDragger*>(find("Dragger")); }

bool DragSimulator::send(SoEvent& event, SbVec2s pixel) {
    // Each event comes 0.01 s after the one before: a drag begun at clock time t sends its press
    // at t + 0.01, move at t + 0.02 and release at t + 0.03.
    clock.advance(0.01);
    lastPixel = pixel;
    event.setTime(SbTime(clock.now()));
    event.setPosition(pixel);
    event.setShiftDown(shiftDown ? TRUE : FALSE);
    event.setCtrlDown(controlDown ? TRUE : FALSE);
    action.setEvent(&event);
    action.apply(root);
    return action.isHandled() != FALSE;
}

bool DragSimulator::press(SbVec2s pixel) {
    SoMouseButtonEvent event;
    event.setButton(SoMouseButtonEvent::BUTTON1);
    event.setState(SoButtonEvent::DOWN);
    return send(event, pixel);
}

bool DragSimulator::move(SbVec2s pixel) {
    SoLocation2Event event;
    return send(event, pixel);
}

bool DragSimulator::release(SbVec2s pixel) {
    SoMouseButtonEvent event;
    event.setButton(SoMouseButtonEvent::BUTTON1);
    event.setState(SoButtonEvent::UP);
    return send(event, pixel);
}

// The result is that of the release alone; those of the press and move are dropped.
bool DragSimulator::drag(SbVec2s from, SbVec2s to) {
    press(from);
    move(to);
    return release(to);
}

namespace {

bool isShift(int key) {
    return key == DragSimulator::LEFT_SHIFT || key == DragSimulator::RIGHT_SHIFT;
}
bool isControl(int key) {
    return key == DragSimulator::LEFT_CONTROL || key == DragSimulator::RIGHT_CONTROL;
}

}  // namespace

bool DragSimulator::keyPress(int key) {
    // The flag changes before sending, so the Shift press itself already carries Shift down.
    if (isShift(key)) shiftDown = true;
    if (isControl(key)) controlDown = true;
    SoKeyboardEvent event;
    event.setKey(static_cast<SoKeyboardEvent::Key>(key));
    event.setState(SoButtonEvent::DOWN);
    return send(event, lastPixel);
}

bool DragSimulator::keyRelease(int key) {
    if (isShift(key)) shiftDown = false;
    if (isControl(key)) controlDown = false;
    SoKeyboardEvent event;
    event.setKey(static_cast<SoKeyboardEvent::Key>(key));
    event.setState(SoButtonEvent::UP);
    return send(event, lastPixel);
}

SbVec2s DragSimulator::pixelOf(const SbVec3f& world) const {
    const SbVec2s& size = viewport.getViewportSizePixels();
    // The cast avoids integer division: 300 x 200 must give 1.5, not 1.
    SbViewVolume volume = camera->getViewVolume(static_cast<float>(size[0]) / size[1]);
    SbVec3f screen;
    volume.projectToScreen(world, screen);
    // Projected coordinates run from 0 to 1 across the view, so 0.5 in a width of 200 gives pixel
    // 100.
    return SbVec2s(static_cast<short>(std::lround(screen[0] * size[0])),
                   static_cast<short>(std::lround(screen[1] * size[1])));
}

namespace {

// `Kind` indexes `names`, so the numbers used at registration must follow that order.
template <int Kind>
void record(void* data, SoDragger*) {
    static const char* const names[] = {"start", "motion", "finish", "valueChanged", "otherEvent"};
    static_cast<DraggerCallbackRecorder*>(data)->calls.emplace_back(names[Kind]);
}

}  // namespace

DraggerCallbackRecorder::DraggerCallbackRecorder(SoDragger* d) : dragger(d) {
    dragger->ref();
    dragger->addStartCallback(record<0>, this);
    dragger->addMotionCallback(record<1>, this);
    dragger->addFinishCallback(record<2>, this);
    dragger->addValueChangedCallback(record<3>, this);
    dragger->addOtherEventCallback(record<4>, this);
}

DraggerCallbackRecorder::~DraggerCallbackRecorder() {
    // Removal needs the same function and data pair as registration, and comes before `unref`,
    // which may delete the dragger.
    dragger->removeStartCallback(record<0>, this);
    dragger->removeMotionCallback(record<1>, this);
    dragger->removeFinishCallback(record<2>, this);
    dragger->removeValueChangedCallback(record<3>, this);
    dragger->removeOtherEventCallback(record<4>, this);
    dragger->unref();
}

int DraggerCallbackRecorder::count(const std::string& kind) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), kind));
}
