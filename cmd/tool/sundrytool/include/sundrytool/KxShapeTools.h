#pragma once
// The creation tools that make one asset with one create command: flat
// rectangles and ellipses, boxes, cones, spheres and cylinders, and the
// fixed-size light and target.

#include <sundrytool/KxCreateTool.h>

// The members every creation tool class declares.
#define KX_CREATE_TOOL_CLASS(Class)     \
    class Class : public KxCreateTool { \
        SO_NODE_HEADER(Class);          \
                                        \
    public:                             \
        static void initClass();        \
        Class();                        \
                                        \
    protected:                          \
        ~Class() override;              \
        void doCreateAsset() override;  \
    }

KX_CREATE_TOOL_CLASS(KxRectangleTool);
KX_CREATE_TOOL_CLASS(KxEllipseTool);
KX_CREATE_TOOL_CLASS(KxBoxTool);
KX_CREATE_TOOL_CLASS(KxConeTool);
KX_CREATE_TOOL_CLASS(KxSphereTool);
KX_CREATE_TOOL_CLASS(KxCylinderTool);
KX_CREATE_TOOL_CLASS(KxLightTool);
KX_CREATE_TOOL_CLASS(KxTargetTool);
