/*
 * Swaps the nodes of a scene for the forms their replaceForPublish returns, and takes a node out
 * where that is null. A table maps each node already asked to its answer, so a node used in
 * several places is asked once and stays shared. After replace has dealt with the root, the field
 * visitors write the answers into the parents before the base walker goes down, so the walk
 * continues in the replacement and not in the original.
 */
#include <publishcore/PrPublishReplaceWalker.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>

namespace {

void prUnrefReplacement(SbDict::Key, void* value) {
    if (value) static_cast<SoBase*>(value)->unref();
}

}  // namespace

PrPublishReplaceWalker::PrPublishReplaceWalker() : table_(new SbDict(251)) {}

PrPublishReplaceWalker::~PrPublishReplaceWalker() {
    clearTable();
    delete table_;
}

void PrPublishReplaceWalker::clearTable() {
    table_->applyToAll(prUnrefReplacement);
    table_->clear();
}

ZvNode* PrPublishReplaceWalker::replacementOf(ZvNode* node) {
    void* found = nullptr;
    if (table_->find(SbDict::keyOf(node), found)) return static_cast<ZvNode*>(found);
    ZvNode* replacement = node->replaceForPublish();
    if (replacement && replacement != node && !replacement->getName() && !!node->getName())
        replacement->setName(node->getName());
    // The table holds a reference of its own, which clearTable gives back. Null answers are stored
    // too, so the lookup also succeeds for removed nodes.
    if (replacement) replacement->ref();
    table_->enter(SbDict::keyOf(node), replacement);
    return replacement;
}

void PrPublishReplaceWalker::visitMFNodeField(ZvNode* container, SoMFNode* field) {
    for (int i = 0; i < field->getNum();) {
        SoNode* value = (*field)[i];
        if (value && value->isOfType(ZvNode::getClassTypeId()) &&
            replacementOf(static_cast<ZvNode*>(value)) == nullptr) {
            // The index stays put after a removal: with children A, B, C and no form for B,
            // deleting index 1 moves C there and the next round handles it.
            field->deleteValues(i, 1);
            continue;
        }
        visitMFNodeValue(container, field, i);
        ++i;
    }
}

void PrPublishReplaceWalker::visitMFNodeValue(ZvNode* container, SoMFNode* field, int index) {
    if (index < 0 || index >= field->getNum()) return;
    SoNode* value = (*field)[index];
    if (value == nullptr || !value->isOfType(ZvNode::getClassTypeId())) return;
    ZvNode* replacement = replacementOf(static_cast<ZvNode*>(value));
    if (replacement != value) field->set1Value(index, replacement);
    PrGraphWalker::visitMFNodeValue(container, field, index);
}

void PrPublishReplaceWalker::visitSFNodeField(ZvNode* container, SoSFNode* field) {
    SoNode* value = field->getValue();
    if (value == nullptr || !value->isOfType(ZvNode::getClassTypeId())) return;
    ZvNode* replacement = replacementOf(static_cast<ZvNode*>(value));
    if (replacement != value) field->setValue(replacement);
    PrGraphWalker::visitSFNodeField(container, field);
}

void PrPublishReplaceWalker::visitProto(ZvProtoDef* definition) {
    if (isVisited(definition)) return;
    // IS mappings are routes while the body is walked and are turned back afterwards, so the two
    // calls must stay paired around walkBody.
    definition->moveIsMappingsToRoutes();
    PrPublishReplaceWalker bodyWalker;
    bodyWalker.walkBody(definition);
    definition->moveRoutesToIsMappings();
    PrGraphWalker::visitProto(definition);
}

ZvNode* PrPublishReplaceWalker::replace(ZvNode* group, ZvFileContext* context) {
    if (group == nullptr) return nullptr;
    table_->enter(SbDict::keyOf(nullptr), nullptr);
    ZvNode* replacement = replacementOf(group);
    if (replacement) {
        // Keeps the result alive when clearTable drops the table's reference; unrefNoDelete then
        // gives this one back without deleting, so the caller must take its own.
        replacement->ref();
        walk(replacement, context);
        clearTable();
        replacement->unrefNoDelete();
    }
    return replacement;
}
