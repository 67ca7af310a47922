#pragma once
// The editor that lets the user move what is selected: every selected
// tangible object gets a dragger (the master dragger for the master
// selection, a secondary one for the others) and answers the motion
// manager's gestures; the snap manager's snap source describes the master
// selection. The host creates and activates it.

#include <vector>

#include <scenecore/JwEditor.h>
#include <scenecore/JwMotionManager.h>

class JwMotionCBData;
class JwSelection;
class JwSnapSource;
class JwTangibleObject;

class JwTransformEditor : public JwEditor {
public:
    JwTransformEditor();
    ~JwTransformEditor() override;

    void getName(SbString& name) override;
    void endSelectionChanges() override;
    void addSelection(JwSelection* selection, int isMaster) override;
    void removeSelection(JwSelection* selection, int isMaster) override;

    int getNumMotionData() const { return static_cast<int>(motionData.size()); }
    // The record of the selection (the last one on its path), or null.
    JwMotionCBData* findMotionData(const JwSelection* selection) const;
    JwSnapSource* getSnapSourceToSend() const { return snapSourceToSend; }

private:
    void attachDragger(JwTangibleObject* object, int isMaster);
    void detachDragger(JwTangibleObject* object);
    void registerGestures(JwMotionCBData* data, int on);
    JwSnapSource* snapSource();
    void prepareSnapSource(JwSelection* selection);
    static void masterDraggerModeChangeCB(void* data, JwMotionManager::MasterDraggerMode* mode);
    static void snapSourceChangedCB(void* data, JwSnapSource* source);

    std::vector<JwMotionCBData*> motionData;
    JwSnapSource* snapSourceToSend = nullptr;
};
