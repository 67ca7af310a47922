#pragma once
// Replays the commands of a transcription sender on a graph of its own: new
// nodes are added below its root, and a node the sender sent before is
// shared rather than duplicated.

#include <scenecore/SbBasic.h>
#include <scenecore/SbDict.h>

class SbName;
class SoGroup;
class SoInput;
class SoNode;

class SoTranReceiver {
public:
    explicit SoTranReceiver(SoGroup* root);
    ~SoTranReceiver();
    SoTranReceiver(const SoTranReceiver&) = delete;
    SoTranReceiver& operator=(const SoTranReceiver&) = delete;

    // Carries out commands until the sender's end of a round (TRUE), or
    // until no command can be read or one fails (FALSE).
    SbBool interpret(SoInput* in);

private:
    struct Entry;

    SbBool interpretCommand(int command, SoInput* in, SbBool& done);
    // A node record and its names; the node comes back referenced.
    SbBool getNodeAndNames(SoInput* in, SoNode*& node);
    SbBool getNodeNames(SoInput* in, SoNode* node, SbBool enter, SoNode*& replacement);
    SbBool getNodeReference(SoInput* in, SoNode*& node);
    void addEntry(SoNode* node, const SbName& name);
    // Whether making `child` a child of `parent` would make a node its own
    // descendant; such a command is refused.
    static bool wouldCycle(const SoNode* parent, const SoNode* child);
    // Releases the names of a node that leaves the graph (and of its children).
    void removeNodeReferences(SoNode* node);

    SoGroup* root_;
    // Sender's name -> entry, and node -> sender's name.
    SbDict nameToEntry_{251};
    SbDict nodeToName_{251};
};
