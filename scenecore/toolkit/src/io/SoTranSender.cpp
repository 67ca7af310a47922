/*
 * Writes scene edits to out_ as a command number followed by its operands, in the order
 * SoTranReceiver reads them. Nodes are written by a write action and then named by their
 * addresses, so later commands can refer to them.
 */
#include <scenecore/SoTranSender.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>

#include <cinttypes>
#include <cstdio>

void SoTranSender::addCommand(int command) { addInt(command); }

void SoTranSender::addInt(int value) {
    out_->write(static_cast<int32_t>(value));
    if (!out_->isBinary()) out_->write('\n');
}

void SoTranSender::addNodeRef(const SoNode* node) {
    char text[32];
    // A null pointer prints as plain 0, the name under which the receiver enters its root; other
    // pointers get a 0x prefix.
    snprintf(text, sizeof text, "%#" PRIxPTR, reinterpret_cast<uintptr_t>(node));
    out_->write(SbString(text));
    if (!out_->isBinary()) out_->write('\n');
}

void SoTranSender::addNodeNames(const SoNode* root) {
    addNodeRef(root);
    if (SoChildList* children = root->getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) addNodeNames((*children)[i]);
    }
}

void SoTranSender::addNode(SoNode* node, SbBool addNames) {
    SoWriteAction action(out_);
    action.apply(node);
    if (addNames) addNodeNames(node);
}

void SoTranSender::insert(SoNode* node) {
    // The write action may ref and unref the node, so this reference keeps a node nobody holds
    // from being deleted; unrefNoDelete then restores the count.
    node->ref();
    addCommand(0);
    addNode(node);
    node->unrefNoDelete();
}

void SoTranSender::insert(SoNode* node, SoNode* parent, int n) {
    node->ref();
    addCommand(1);
    addNode(node);
    addNodeRef(parent);
    addInt(n);
    node->unrefNoDelete();
}

void SoTranSender::remove(SoNode* parent, int n) {
    addCommand(2);
    addNodeRef(parent);
    addInt(n);
}

void SoTranSender::replace(SoNode* parent, int n, SoNode* newNode) {
    newNode->ref();
    addCommand(3);
    addNodeRef(parent);
    addInt(n);
    addNode(newNode);
    newNode->unrefNoDelete();
}

void SoTranSender::modify(SoNode* node) {
    node->ref();
    addCommand(4);
    addNodeRef(node);
    // The receiver reads no names for command 4, so none may be sent.
    addNode(node, FALSE);
    node->unrefNoDelete();
}

void SoTranSender::prepareToSend() { addCommand(5); }
