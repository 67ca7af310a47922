#pragma once
// The creation tools that make path assets: a closed circle, a spiral and a
// helix. Each new path also gets a hide effect started by the page's
// on-load initiator, so the path is hidden when the page loads.

#include <sundrytool/KxShapeTools.h>

KX_CREATE_TOOL_CLASS(KxCircleTool);
KX_CREATE_TOOL_CLASS(KxSpiralTool);
KX_CREATE_TOOL_CLASS(KxHelixTool);
