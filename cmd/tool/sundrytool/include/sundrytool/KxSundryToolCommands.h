#pragma once
// The switch commands of the creation and camera tools. The tools with a
// node put it first in the document's tool group and take every one of
// its kind out again; "Pan" and "Look" become the primary tool; "Zoom" is
// the viewer's mode alone.

#include <toolcommand/KxSetToolCommand.h>

#define KX_SUNDRY_TOOL_COMMAND(Class)                       \
    class Class : public KxSetToolCommand {                 \
    public:                                                 \
        Class();                                            \
        Class(const Class& other) = default;                \
        ~Class() override;                                  \
        static const QbString& doGetType();                 \
        bool isOfType(const QbString& name) const override; \
        QbCmd* clone() const override;                      \
                                                            \
    protected:                                              \
        bool doActivateTool() override;                     \
        void doDeactivateTool() override;                   \
    }

KX_SUNDRY_TOOL_COMMAND(KxSetRectangleToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetEllipseToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetBoxToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetConeToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetSphereToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetCylinderToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetLightToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetTargetToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetCircleToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetSpiralToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetHelixToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetPerspectiveToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetPanToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetLookToolCommand);
KX_SUNDRY_TOOL_COMMAND(KxSetZoomToolCommand);

// "FuncRegisterSundryToolDll" (priority 10): the resource module, the node
// types and the switch prototypes.
void RegisterSundryToolDll();
