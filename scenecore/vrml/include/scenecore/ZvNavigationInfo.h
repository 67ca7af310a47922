#pragma once
// The VRML97 NavigationInfo: a bindable description of the avatar and of
// the kind of navigation. It draws nothing; the viewer reads the bound one.

#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvBindingNode.h>

class ZvNavigationInfo : public ZvBindingNode {
    SO_NODE_HEADER(ZvNavigationInfo);

public:
    enum ViewerType {
        NOT_SET_UP = 0,
        UNKNOWN_TYPE = 1,
        NO_TYPE = 2,
        WALK = 3,
        EXAMINE = 4,
        FLY = 5,
        ANY = 6,
        NONE = 7
    };

    static void initClass();
    ZvNavigationInfo();

    SoMFFloat avatarSize;
    SoSFBool headlight;
    SoSFFloat speed;
    SoMFString type;
    SoSFFloat visibilityLimit;

    // The first entry of `type` that names a viewer; set up when needed.
    int getViewerType();
    void setUp();

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool isTangible() const override { return FALSE; }

protected:
    ~ZvNavigationInfo() override;

private:
    int32_t viewerType_ = NOT_SET_UP;
};
