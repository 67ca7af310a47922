/*
 * Breaks reference cycles by clearing node fields that hold an ancestor of their own node; such a
 * loop would keep its reference counts above zero for good. The walk is depth first, through
 * fields and then child lists, with path holding the nodes from the root to the current one and
 * done those already finished.
 */
#include <scenecore/SoChildList.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvHeldAncestors.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

void releaseHeldAncestors(SoNode* node, std::vector<SoNode*>& path, std::set<SoNode*>& done) {
    if (node == nullptr || done.count(node) != 0) return;
    path.push_back(node);
    auto onPath = [&path](SoNode* value) {
        return std::find(path.begin(), path.end(), value) != path.end();
    };
    const SoFieldData* data = node->getFieldData();
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            auto* single = static_cast<SoSFNode*>(field);
            if (onPath(single->getValue()))
                single->setValue(nullptr);
            else
                releaseHeldAncestors(single->getValue(), path, done);
        } else if (field->isOfType(SoMFNode::getClassTypeId())) {
            auto* multiple = static_cast<SoMFNode*>(field);
            for (int j = 0; j < multiple->getNum(); ++j) {
                // The entry becomes null instead of being removed, so the later entries keep their
                // index and the loop skips none.
                if (onPath((*multiple)[j]))
                    multiple->set1Value(j, nullptr);
                else
                    releaseHeldAncestors((*multiple)[j], path, done);
            }
        }
    }
    // The nodes no field shows: a group's own children, an instance's body.
    if (SoChildList* children = node->getChildren())
        for (int i = 0; i < children->getLength(); ++i)
            if (!onPath((*children)[i])) releaseHeldAncestors((*children)[i], path, done);
    // Only true ancestors may stay on the path. If a root holds B and C, and C also holds B, then
    // B has been popped by the time C is walked, and C keeps it.
    path.pop_back();
    done.insert(node);
}

}  // namespace

void ZvReleaseHeldAncestors(SoNode* root) {
    std::vector<SoNode*> path;
    std::set<SoNode*> done;
    releaseHeldAncestors(root, path, done);
}
