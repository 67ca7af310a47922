#pragma once
// Undo items a tangible object saves around a motion: undoing detaches the
// dragger-sync sensors before the fields are restored, attaches them again
// after, and synchronises the dragger once.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoFields.h>

class JwTangibleObject;

class JwDraggerSyncUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwDraggerSyncUndo);

public:
    static void initClass();
    explicit JwDraggerSyncUndo(JwTangibleObject* object);
    void undo() override;

    SoSFNode tangibleObj;

protected:
    ~JwDraggerSyncUndo() override;
};

class JwDraggerSyncSensorsUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwDraggerSyncSensorsUndo);

public:
    static void initClass();
    JwDraggerSyncSensorsUndo(JwTangibleObject* object, int doAttach);
    void undo() override;

    SoSFNode tangibleObj;
    SoSFBool doAttach;

protected:
    ~JwDraggerSyncSensorsUndo() override;
};
