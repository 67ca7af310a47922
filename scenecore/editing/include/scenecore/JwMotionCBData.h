#pragma once
// Listener of the motion manager that hands each broadcast gesture to the
// tangible object at the end of a path, with the matrices between the
// gesture's working space and the object's own space. Register the three
// static callbacks with this object as their data.

#include <scenecore/SbMatrix.h>

class JwMotionGesture;
class JwObject;
class SoPath;

class JwMotionCBData {
public:
    // The path (never null) is referenced until destruction.
    JwMotionCBData(SoPath* pathToNode, int whatToRespondTo);
    ~JwMotionCBData();
    JwMotionCBData(const JwMotionCBData&) = delete;
    JwMotionCBData& operator=(const JwMotionCBData&) = delete;

    SoPath* getPathToNode() const { return pathToNode; }
    int getWhatToRespondTo() const { return whatToRespondTo; }
    void setWhatToRespondTo(int mask) { whatToRespondTo = mask; }
    const SbMatrix& getGestureToListener() const { return gestureToListener; }
    const SbMatrix& getListenerToGesture() const { return listenerToGesture; }

    // The object on the path's tail node; null when it is no VRML node.
    JwObject* getCurrentObject() const;
    // The matrices for this gesture, through its responding clone if any.
    void initParameters(JwMotionGesture* gesture);

    static void gestureStartCB(void* data, JwMotionGesture* gesture);
    static void gestureMiddleCB(void* data, JwMotionGesture* gesture);
    static void gestureEndCB(void* data, JwMotionGesture* gesture);

private:
    SoPath* pathToNode;
    int whatToRespondTo;
    SbMatrix gestureToListener = SbMatrix::identity();
    SbMatrix listenerToGesture = SbMatrix::identity();
};
