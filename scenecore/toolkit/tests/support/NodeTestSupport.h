#pragma once
// Helpers for the tests of the toolkit's nodes: scenes read from and
// written to text, a render into a recording context, and the first node
// of a type in a graph.

#include "FieldTestSupport.h"
#include "ShapeTestSupport.h"

#include <scenecore/SoCallback.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSwitchElement.h>
#include <scenecore/SoWriteAction.h>

#include <functional>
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

// Which of a scene's Callback nodes actions reach, in order: each is
// logged by its DEF name, with what `describe` adds from the state.
class VisitLog {
public:
    using Describe = std::function<std::string(SoAction*)>;
    explicit VisitLog(SoNode* root, Describe what = nullptr, SoType only = SoType::badType())
        : describe(std::move(what)), actionType(only) {
        SoSearchAction search;
        search.setType(SoCallback::getClassTypeId());
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setSearchingAll(TRUE);
        search.apply(root);
        for (int i = 0; i < search.getPaths().getLength(); ++i) {
            auto* node = static_cast<SoCallback*>(search.getPaths()[i]->getTail());
            owned_.push_back(new Entry{this, node->getName().getString()});
            node->setCallback(onVisit, owned_.back());
            node->ref();
            entries_.push_back(node);
        }
    }
    ~VisitLog() {
        for (SoCallback* node : entries_) {
            node->setCallback(nullptr, nullptr);
            node->unref();
        }
        for (Entry* e : owned_) delete e;
    }
    VisitLog(const VisitLog&) = delete;
    VisitLog& operator=(const VisitLog&) = delete;

    // The visits as "A B:1 ...".
    std::string text() const {
        std::string all;
        for (const std::string& v : visits) all += (all.empty() ? "" : " ") + v;
        return all;
    }
    // The switch element's value.
    static std::string switchValue(SoAction* action) {
        return std::to_string(SoSwitchElement::get(action->getState()));
    }

    std::vector<std::string> visits;

private:
    struct Entry {
        VisitLog* log;
        std::string name;
    };
    static void onVisit(void* data, SoAction* action) {
        auto* e = static_cast<Entry*>(data);
        VisitLog* log = e->log;
        if (!log->actionType.isBad() && !action->isOfType(log->actionType)) return;
        log->visits.push_back(log->describe ? e->name + ":" + log->describe(action) : e->name);
    }

    Describe describe;
    SoType actionType;
    std::vector<SoCallback*> entries_;
    std::vector<Entry*> owned_;
};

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
