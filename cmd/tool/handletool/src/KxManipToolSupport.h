#pragma once
// What the rotate, distance and scale tools share: their status texts, the
// commands they run in the document, and the document's editing viewer.

#include <string>

class KxAsset;
class KxCmd;
class KxMetaMgr;
class KxMotionMgr;
class KxTarnelViewer;
class SbMatrix;
class SoDragger;
class SoHandleEventAction;
class SoNode;

namespace KxManipTool {

// A text of the module's string table.
std::string text(unsigned int id);
// A number in a printf format of one float.
std::string format(const char* pattern, float value);
void showStatus(const std::string& text);
// Sixteen blanks: the status pane's cleared state.
void clearStatus();
// Runs a command of the tool in the document; false when it failed or was
// cancelled.
bool execute(KxMetaMgr* meta, KxCmd* cmd);
// Drops the document's sub-selection, invisibly, before a manipulation.
void clearSubSelection(KxMetaMgr* meta);
KxTarnelViewer* viewer(KxMetaMgr* meta);
KxMotionMgr* motionMgr(KxMetaMgr* meta);
// The asset of the first selected element, a selected effect standing for
// the asset it manipulates; null when there is none.
KxAsset* selectedAsset(KxMetaMgr* meta);
// The matrix from the document's scene root down to and through the node;
// the identity when the node is not in the scene.
SbMatrix matrixDownTo(KxMetaMgr* meta, SoNode* node);
// The tri-skewer sees a tool's events first; true when it took this one.
bool triSkewerTakes(SoDragger* triSkewer, SoHandleEventAction* action);

}  // namespace KxManipTool
