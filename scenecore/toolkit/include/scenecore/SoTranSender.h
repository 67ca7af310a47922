#pragma once
// Writes the changes of one scene graph (insertions, removals,
// replacements, new field values) as a stream of commands, which a
// transcription receiver replays on a second graph so that it follows the
// first.

#include <scenecore/SbBasic.h>

class SoNode;
class SoOutput;

class SoTranSender {
public:
    explicit SoTranSender(SoOutput* output) : out_(output) {}

    SoOutput* getOutput() const { return out_; }

    // Adds the node as the last child of the receiver's root.
    void insert(SoNode* node);
    // Inserts the node as child n of the parent (null: the receiver's root).
    void insert(SoNode* node, SoNode* parent, int n);
    void remove(SoNode* parent, int n);
    void replace(SoNode* parent, int n, SoNode* newNode);
    // Sends the node's field values.
    void modify(SoNode* node);
    // Ends the receiver's current round of commands.
    void prepareToSend();

private:
    void addCommand(int command);
    void addInt(int value);
    // The node's name for the receiver: its address here.
    void addNodeRef(const SoNode* node);
    void addNodeNames(const SoNode* root);
    void addNode(SoNode* node, SbBool addNames = TRUE);

    SoOutput* out_;
};
