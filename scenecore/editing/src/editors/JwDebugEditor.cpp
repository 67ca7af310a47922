#include <scenecore/JwDebugEditor.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/SbString.h>
#include <scenecore/ZvNode.h>

#include <cstdio>

namespace {

void printDebugSelection(const char* what, JwSelection* selection, int isMaster) {
    JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
    const char* type = object != nullptr ? object->getTypeId().getName().getString() : "";
    ZvNode* node = object != nullptr ? object->getNode() : nullptr;
    const char* name = node != nullptr ? node->getName().getString() : "";
    std::printf("JwDebugEditor: %s(%s for node \"%s\", %s)\n", what, type, name,
                isMaster ? "master" : "secondary");
}

}  // namespace

JwDebugEditor::~JwDebugEditor() = default;

void JwDebugEditor::getName(SbString& name) { name = "DebugEditor"; }

void JwDebugEditor::activate(int flag) {
    std::printf("JwDebugEditor: now %s\n", flag ? "active" : "inactive");
    std::fflush(stdout);
    JwEditor::activate(flag);
}

void JwDebugEditor::beginSelectionChanges() {
    std::printf("JwDebugEditor: beginSelectionChanges()\n");
}

void JwDebugEditor::endSelectionChanges() {
    std::printf("JwDebugEditor: endSelectionChanges()\n");
    std::fflush(stdout);
}

void JwDebugEditor::addSelection(JwSelection* selection, int isMaster) {
    printDebugSelection("     addSelection", selection, isMaster);
}

void JwDebugEditor::removeSelection(JwSelection* selection, int isMaster) {
    printDebugSelection("  removeSelection", selection, isMaster);
}

int JwDebugEditor::hasUnappliedChanges() const {
    std::printf("JwDebugEditor:   hasUnappliedChanges()\n");
    return FALSE;
}

void JwDebugEditor::cleanUp() { std::printf("JwDebugEditor:   cleanUp()\n"); }
