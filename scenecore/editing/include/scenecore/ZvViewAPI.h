#pragma once
// What the editor asks of a 3D view: its viewport and view volume, viewing
// mode, pick cursor and the scene manager that draws it. The authoring
// program's viewer window implements it; the view manager forwards to the
// active view.

#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>

class ZvSceneManager;

class ZvViewAPI {
public:
    // A platform cursor handle.
    using Cursor = void*;

    virtual ~ZvViewAPI() = default;
    virtual const SbViewportRegion& getViewportRegion() = 0;
    virtual SbViewVolume getViewVolume() = 0;
    virtual void setViewing(int flag) = 0;
    virtual int isViewing() = 0;
    virtual void setPickCursor(Cursor cursor) = 0;
    virtual Cursor getPickCursor() = 0;
    virtual ZvSceneManager* getSceneManager() = 0;
};
