#pragma once
// World files in editing tests: reading one into a held group, writing it
// back, and letting a node of it follow the motion manager's gestures.

#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvWriteAction.h>

#include <string>

// The top nodes of the file in a new root group; the caller releases it.
inline ZvGroup* readWorldFile(const std::string& path) {
    SoInput in;
    if (!in.openFile(path.c_str())) return nullptr;
    ZvFileContext context;
    SoNodeList nodes;
    if (!ZvDB::readAll(&in, &context, nodes)) return nullptr;
    auto* root = new ZvGroup;
    root->ref();
    for (int i = 0; i < nodes.getLength(); ++i) root->addChild(static_cast<ZvNode*>(nodes[i]));
    return root;
}

// Writes the root's children as a world file.
inline bool writeWorldFile(ZvGroup* root, const std::string& path) {
    ZvFileContext context;
    SoOutput out;
    if (!out.openFile(path.c_str())) return false;
    root->setWritingChildrenOnly(TRUE);
    {
        ZvWriteAction action(&context, &out);
        action.apply(root);
    }
    out.closeFile();
    return true;
}

// While it lives, the node at the path follows every motion gesture.
class GestureFollower {
public:
    explicit GestureFollower(SoPath* path)
        : data(path, JwMotionGesture::SELECTION), motion(JwManagerManager::getMotionManager()) {
        motion->addGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
        motion->addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
        motion->addGestureEndCallback(JwMotionCBData::gestureEndCB, &data);
    }
    ~GestureFollower() {
        motion->removeGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
        motion->removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
        motion->removeGestureEndCallback(JwMotionCBData::gestureEndCB, &data);
    }
    GestureFollower(const GestureFollower&) = delete;
    GestureFollower& operator=(const GestureFollower&) = delete;

private:
    JwMotionCBData data;
    JwMotionManager* motion;
};
