#include <scenecore/JwCreateRouteUndo.h>
#include <scenecore/ZvRoute.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwCreateRouteUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwCreateRouteUndo, JwUndoItem)

JwCreateRouteUndo::JwCreateRouteUndo(SoField* from, SoField* to) : JwUndoItem(68) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwCreateRouteUndo);
    JW_CONTAINER_ADD_FIELD(fromField, (from));
    JW_CONTAINER_ADD_FIELD(toField, (to));
}

JwCreateRouteUndo::~JwCreateRouteUndo() = default;

void JwCreateRouteUndo::undo() {
    if (fromField.getValue() != nullptr && toField.getValue() != nullptr)
        ZvRoute::remove(fromField.getValue(), toField.getValue());
}

JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveRouteUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveRouteUndo, JwUndoItem)

JwRemoveRouteUndo::JwRemoveRouteUndo(SoField* from, SoField* to) : JwUndoItem(68) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveRouteUndo);
    JW_CONTAINER_ADD_FIELD(fromField, (from));
    JW_CONTAINER_ADD_FIELD(toField, (to));
}

JwRemoveRouteUndo::~JwRemoveRouteUndo() = default;

void JwRemoveRouteUndo::undo() {
    if (fromField.getValue() != nullptr && toField.getValue() != nullptr)
        ZvRoute::add(fromField.getValue(), toField.getValue(), TRUE, TRUE, TRUE);
}
