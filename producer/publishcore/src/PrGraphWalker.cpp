/*
 * Walks a scene graph depth first, through the fields that hold nodes and through the dictionaries
 * of prototype definitions. The visit methods share one visited dictionary: it stops repeats and
 * cycles, and it holds a reference to each marked item so that none is freed during the walk. walk
 * and walkBody empty it at their end, so one walker can serve several graphs in turn.
 */
#include <publishcore/PrGraphWalker.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>

namespace {

void prUnrefVisited(SbDict::Key, void* value) { static_cast<SoBase*>(value)->unref(); }

}  // namespace

PrGraphWalker::PrGraphWalker() : visited_(new SbDict(251)) {}

PrGraphWalker::~PrGraphWalker() {
    clearVisited();
    delete visited_;
}

bool PrGraphWalker::isVisited(const SoBase* item) const {
    void* value = nullptr;
    return visited_->find(SbDict::keyOf(item), value);
}

void PrGraphWalker::markVisited(SoBase* item) {
    // One reference per entry: a second ref for the same item would never be matched by
    // clearVisited.
    if (item == nullptr || isVisited(item)) return;
    item->ref();
    visited_->enter(SbDict::keyOf(item), item);
}

void PrGraphWalker::clearVisited() {
    // The unref comes before the clear, which drops the only record of what has to be released.
    visited_->applyToAll(prUnrefVisited);
    visited_->clear();
}

// The caller must hold a reference to root. If its count were zero, marking would raise it to one
// and clearVisited would bring it back to zero, which deletes the node.
void PrGraphWalker::walk(ZvNode* root, ZvFileContext* context) {
    if (context)
        if (ZvProtoDict* dictionary = context->getTopDictionary()) visitProtoDict(dictionary);
    if (root) visitNode(root);
    clearVisited();
}

// The way into a prototype's body, since visitProto follows only the definition's own dictionary.
void PrGraphWalker::walkBody(ZvProtoDef* definition) {
    const SoNodeList& body = definition->getBodyNodes();
    for (int i = 0; i < body.getLength(); ++i)
        if (body[i] && body[i]->isOfType(ZvNode::getClassTypeId()))
            visitNode(static_cast<ZvNode*>(body[i]));
    clearVisited();
}

void PrGraphWalker::visitMFNodeValue(ZvNode* container, SoMFNode* field, int index) {
    // The count is read again here and on each turn of visitMFNodeField, since a visit may change
    // the field.
    if (index < 0 || index >= field->getNum()) return;
    SoNode* node = (*field)[index];
    if (node && node->isOfType(ZvNode::getClassTypeId())) visitNode(static_cast<ZvNode*>(node));
}

void PrGraphWalker::visitMFNodeField(ZvNode* container, SoMFNode* field) {
    for (int i = 0; i < field->getNum(); ++i) visitMFNodeValue(container, field, i);
}

void PrGraphWalker::visitSFNodeField(ZvNode* container, SoSFNode* field) {
    SoNode* node = field->getValue();
    if (node && node->isOfType(ZvNode::getClassTypeId())) visitNode(static_cast<ZvNode*>(node));
}

void PrGraphWalker::visitExternProto(ZvExternProtoDef* definition) { markVisited(definition); }

void PrGraphWalker::visitProto(ZvProtoDef* definition) {
    if (isVisited(definition)) return;
    markVisited(definition);
    if (ZvProtoDict* own = definition->getPrototypeDictionary()) visitProtoDict(own);
}

void PrGraphWalker::visitProtoDict(ZvProtoDict* dictionary) {
    SoNodeList definitions;
    dictionary->getAllDefinitions(definitions);
    for (int i = 0; i < definitions.getLength(); ++i) {
        SoNode* definition = definitions[i];
        if (definition->isOfType(ZvExternProtoDef::getClassTypeId()))
            visitExternProto(static_cast<ZvExternProtoDef*>(definition));
        else if (definition->isOfType(ZvProtoDef::getClassTypeId()))
            visitProto(static_cast<ZvProtoDef*>(definition));
    }
}

void PrGraphWalker::visitNode(ZvNode* node) {
    if (isVisited(node)) return;
    // Marked before its fields are followed, so a node that is reached again from below ends the
    // recursion at isVisited. visitProto keeps the same order for nested definitions.
    markVisited(node);
    const SoFieldData* data = node->getFieldData();
    if (data == nullptr) return;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        if (field == nullptr || node->getFieldExposure(field) == ZvNode::HIDDEN_EXPOSURE) continue;
        const bool isSF = field->isOfType(SoSFNode::getClassTypeId());
        const bool isMF = field->isOfType(SoMFNode::getClassTypeId());
        if (!isSF && !isMF) continue;
        // A visit may change node values: nobody hears of it until it is done.
        const SbBool notify = field->enableNotify(FALSE);
        if (isSF)
            visitSFNodeField(node, static_cast<SoSFNode*>(field));
        else
            visitMFNodeField(node, static_cast<SoMFNode*>(field));
        // The former setting is put back rather than TRUE, so a field that was already silent
        // stays silent.
        field->enableNotify(notify);
    }
}
