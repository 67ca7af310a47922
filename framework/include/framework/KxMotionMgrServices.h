#pragma once
// What the framework calls on the document's motion manager: its shared
// draggers and their upkeep. The motion manager implements this.

class SoDragger;
class ZvNode;

class KxMotionMgrServices {
public:
    virtual ~KxMotionMgrServices() = default;
    // The move/rotate/scale dragger; it also implements KxTriSkewerServices.
    virtual SoDragger* getTriSkewerDragger() = 0;
    // The texture-centre dragger as the node it hangs in the scene by (a
    // transform's children are scene nodes); it implements KxPushPinServices.
    virtual ZvNode* getPushPinDragger() = 0;
    virtual void updateDraggerSizes() = 0;
    virtual void resetTriSkewerAsset() = 0;
};
