#include <scenecore/JwFileContextAddProtoUndo.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwFileContextAddProtoUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwFileContextAddProtoUndo, JwUndoItem)

JwFileContextAddProtoUndo::JwFileContextAddProtoUndo(ZvFileContext* context, ZvProtoDef* added,
                                                     ZvProtoDef* replaced)
    : JwUndoItem(sizeof(JwFileContextAddProtoUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwFileContextAddProtoUndo);
    JW_CONTAINER_ADD_FIELD(fileContext, (context));
    JW_CONTAINER_ADD_FIELD(addedDef, (added));
    JW_CONTAINER_ADD_FIELD(replacedDef, (replaced));
}

JwFileContextAddProtoUndo::~JwFileContextAddProtoUndo() = default;

void JwFileContextAddProtoUndo::undo() {
    auto* context = static_cast<ZvFileContext*>(fileContext.getValue());
    ZvProtoDict* dictionary = context != nullptr ? context->getTopDictionary() : nullptr;
    if (dictionary == nullptr) return;
    SoNode* added = addedDef.getValue();
    if (added != nullptr && added->isOfType(ZvProtoDef::getClassTypeId()))
        dictionary->remove(static_cast<ZvProtoDef*>(added));
    SoNode* replaced = replacedDef.getValue();
    if (replaced != nullptr && replaced->isOfType(ZvProtoDef::getClassTypeId())) {
        // A merge leaves the displaced one in the order: it comes back once.
        dictionary->remove(static_cast<ZvProtoDef*>(replaced));
        dictionary->add(static_cast<ZvProtoDef*>(replaced));
    }
}
