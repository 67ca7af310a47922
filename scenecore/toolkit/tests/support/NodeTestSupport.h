#pragma once
// Helpers for the tests of the toolkit's nodes: scenes read from and
// written to text, a render into a recording context, and the first node
// of a type in a graph.

#include "FieldTestSupport.h"
#include "ShapeTestSupport.h"

#include <scenecore/SoDB.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoWriteAction.h>

#include <string>
#include <vector>

// Reads a whole scene; null when the read failed. The caller unrefs.
inline SoSeparator* readScene(const std::string& text) {
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&in);
    if (root != nullptr) root->ref();
    return root;
}

inline std::string writeScene(SoNode* root, bool binary = false) {
    BufferOutput buffer(binary);
    SoWriteAction action(&buffer.out);
    action.apply(root);
    return buffer.bytes();
}

// The first node of the type (or a derived one) below root, or null.
template <class Node>
Node* findNode(SoNode* root) {
    SoSearchAction search;
    search.setType(Node::getClassTypeId());
    search.setSearchingAll(TRUE);
    search.apply(root);
    const SoPath* path = search.getPath();
    return path != nullptr ? static_cast<Node*>(path->getTail()) : nullptr;
}

// The numbers after the call's opening parenthesis in a recorded line.
inline std::string recordedArgs(const std::string& line) {
    size_t open = line.find('(');
    size_t close = line.rfind(')');
    return open == std::string::npos ? line : line.substr(open + 1, close - open - 1);
}

class NodeTest : public ShapeTest {
protected:
    // Renders root into a fresh recording, 100 x 100 unless said otherwise.
    static std::vector<std::string> renderRecorded(
        SoNode* root, const SbViewportRegion& region = SbViewportRegion(100, 100)) {
        Recording recording;
        SoGLRenderAction action(region);
        action.setCacheContext(uniqueContext());
        action.apply(root);
        return recording.take();
    }
    // The recorded lines that start with prefix.
    static std::vector<std::string> linesWith(const std::vector<std::string>& lines,
                                              const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
};
