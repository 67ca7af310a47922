#pragma once
// Undo items of a route made or removed between two fields; a route is
// known by its two fields.

#include <scenecore/JwSFField.h>
#include <scenecore/JwUndoItem.h>

class JwCreateRouteUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwCreateRouteUndo);

public:
    static void initClass();
    JwCreateRouteUndo(SoField* from, SoField* to);
    void undo() override;

    JwSFField fromField;
    JwSFField toField;

protected:
    ~JwCreateRouteUndo() override;
};

class JwRemoveRouteUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveRouteUndo);

public:
    static void initClass();
    JwRemoveRouteUndo(SoField* from, SoField* to);
    void undo() override;

    JwSFField fromField;
    JwSFField toField;

protected:
    ~JwRemoveRouteUndo() override;
};
