// Reading VRML97 worlds: top-level statements, root checks, identifiers
// and the base URL of relative references.
#include <scenecore/ZvDB.h>

#include <scenecore/SbPList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Counts characters without the terminating zero.
constexpr int kMaxIdentifierLength = 1023;

// Reads nest (PROTO bodies, fetched files); set-up bounds count per
// outermost read.
int readDepth = 0;

// Everything readAll changes for the read, restored on every exit so that
// reads nest.
class ReadStateGuard {
public:
    // `base` is held by reference and its old text by value, so the object it refers to must exist
    // before the guard is made and outlive it. Callbacks are switched off here, and the earlier
    // setting is put back at the end, which leaves them off for the outer read when an inner one
    // finishes.
    ReadStateGuard(ZvFileContext*& context, ZvFileContext* newContext, SbString& base)
        : context_(context),
          savedContext_(context),
          base_(base),
          savedBase_(base),
          savedCallbacks_(ZvDB::enableChangeCallbacks(0)) {
        context_ = newContext;
    }
    ~ReadStateGuard() {
        context_ = savedContext_;
        base_ = savedBase_;
        ZvDB::enableChangeCallbacks(savedCallbacks_);
    }
    ReadStateGuard(const ReadStateGuard&) = delete;
    ReadStateGuard& operator=(const ReadStateGuard&) = delete;

private:
    ZvFileContext*& context_;
    ZvFileContext* savedContext_;
    SbString& base_;
    SbString savedBase_;
    int savedCallbacks_;
};

}  // namespace

int ZvDB::readIdentifier(SoInput* in, SbName& name) {
    if (in == nullptr) return FALSE;
    char c = 0;
    if (!in->read(c)) return FALSE;
    // A character that cannot start an identifier is put back, so the caller can try to read
    // something else from the same place.
    if (!isIdentifierChar(c, TRUE)) {
        in->putBack(c);
        return FALSE;
    }
    std::string text(1, c);
    // Stays true when the input runs out inside the name; there is then no extra character to put
    // back.
    bool ended = true;
    while (in->get(c)) {
        if (!isIdentifierChar(c, FALSE)) {
            ended = false;
            break;
        }
        // Longer names are consumed but cut.
        if (static_cast<int>(text.size()) < kMaxIdentifierLength) text += c;
    }
    if (!ended) in->putBack(c);
    name = SbName(text.c_str());
    return TRUE;
}

const SbString& ZvDB::getReadBaseURL() {
    // Created on first use; readAll calls this just to make sure `readBaseURL` is not null.
    if (readBaseURL == nullptr) readBaseURL = new SbString;
    return *readBaseURL;
}

SbString ZvDB::getDirectory(const char* fileName) {
    // "worlds/a.wrl" gives "worlds", "/a.wrl" gives "/", and a bare "a.wrl" or a null name gives
    // ".", which realpath turns into the current directory. If realpath fails, the unresolved
    // folder is returned.
    const std::string name = fileName != nullptr ? fileName : "";
    const size_t slash = name.rfind('/');
    std::string folder;
    if (slash == std::string::npos)
        folder = ".";
    else if (slash == 0)
        folder = "/";
    else
        folder = name.substr(0, slash);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) != nullptr) folder = resolved;
    return SbString(folder.c_str());
}

int ZvDB::readAll(SoInput* in, ZvFileContext* context, SoNodeList& list, const SbString* baseURL) {
    if (in == nullptr) return FALSE;
    getReadBaseURL();
    // Only the outermost read resets the limits; a nested read resetting them would let nested
    // content start counting afresh.
    if (readDepth == 0) ZvProtoUse::resetSetUpLimits();
    ++readDepth;
    // Decrements on every way out, so an early return cannot leave the depth raised and stop later
    // resets.
    struct DepthGuard {
        ~DepthGuard() { --readDepth; }
    } depthGuard;
    ReadStateGuard guard(readContext, context, *readBaseURL);
    // An explicit base wins, then the folder of the input's file. With neither, as for a memory
    // buffer or standard input, the base of the enclosing read stays in force.
    if (baseURL != nullptr) {
        *readBaseURL = *baseURL;
    } else if (const char* file = in->getCurFileName();
               file != nullptr && std::string(file) != "<stdin>") {
        SbString base("file://");
        base += getDirectory(file);
        base += "/";
        *readBaseURL = base;
    }
    // The list may already hold nodes; a failed read removes only those appended from here on.
    const int first = list.getLength();
    int error = 0;
    while (SoNode* node = readNode(in, TRUE, error, TRUE)) list.append(node);
    // readNode reports no error when it finds no further name, so input left over at that point,
    // such as a stray bracket, is caught here.
    if (!error && !in->eof()) {
        SoReadError::post(in, "Syntax error");
        error = 1;
    }
    if (error) list.truncate(first);
    return !error;
}

SoNode* ZvDB::readNode(SoInput* in, int isRoot, int& error, int verify) {
    // Failure is assumed until the input proves to be finished. The flag stays 1 even when a node
    // is returned, so callers may look at it only after a null result.
    error = 1;
    for (;;) {
        SbName keyword;
        if (!in->read(keyword, FALSE) || !keyword) {
            error = 0;
            return nullptr;
        }
        // Statements that yield no node are consumed in this loop until a node's name or the end
        // turns up. The name is put back because SoDB::read needs to see it.
        if (keyword != "ROUTE" && keyword != "PROTO" && keyword != "EXTERNPROTO") {
            in->putBack(keyword.getString());
            break;
        }
        if (!ZvNode::readStatement(in, keyword)) return nullptr;
    }
    SoNode* node = nullptr;
    if (!SoDB::read(in, node)) {
        // A partly read node has no owner yet; taking and dropping a reference deletes it.
        if (node != nullptr) {
            node->ref();
            node->unref();
        }
        return nullptr;
    }
    if (node == nullptr || !verify) return node;
    // Keeps the node alive while checks may take and release references of their own. On success
    // unrefNoDelete returns it without deleting it, so the caller must take a reference.
    node->ref();
    SbString problems;
    if (verifyGraph(node, isRoot, problems)) {
        node->unrefNoDelete();
        return node;
    }
    SoReadError::post(in, "%s", problems.getString());
    node->unref();
    return nullptr;
}

int ZvDB::verifyGraph(SoNode* node, int isRoot, SbString& problems) {
    if (node == nullptr) return TRUE;
    if (!node->isOfType(ZvNode::getClassTypeId())) {
        problems = "Non-VRML node (";
        problems += node->getTypeId().getName().getString();
        problems += ") found in input\n";
        return FALSE;
    }
    int verdict = TRUE;
    SoNodeList badNodes;
    SbStringList messages;
    // For a PROTO use the root type test applies to the node it stands for, while isValid runs on
    // the use itself. A use with no actual node passes the root test.
    SoNode* actual = node;
    if (node->isOfType(ZvProtoUse::getClassTypeId()))
        actual = static_cast<ZvProtoUse*>(node)->getActualNode();
    if (isRoot && actual != nullptr && !actual->isOfType(ZvChildNode::getClassTypeId())) {
        // `badNodes` and `messages` run in parallel: message i describes node i, so both are
        // appended together. The message strings are heap objects that this method deletes,
        // whether the graph passes or not.
        badNodes.append(actual);
        messages.append(new SbString("invalid type for root node"));
        verdict = FALSE;
    }
    if (!static_cast<ZvNode*>(node)->isValid(badNodes, messages)) verdict = FALSE;
    if (verdict) {
        // A node may report and still accept (an Inline's shown graph).
        for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
        return TRUE;
    }
    problems = "Problems found in nodes in input:\n";
    for (int i = 0; i < badNodes.getLength(); ++i) {
        problems += "\t";
        problems += badNodes[i]->getTypeId().getName().getString();
        const SbName name = badNodes[i]->getName();
        if (!!name) {
            problems += " (";
            problems += name.getString();
            problems += ")";
        }
        problems += ": ";
        if (i < messages.getLength()) {
            problems += *messages[i];
            delete messages[i];
        }
        problems += "\n";
    }
    return FALSE;
}

ZvNode* ZvDB::read(SoInput* in, ZvFileContext* context, const SbString* baseURL) {
    SoNodeList list;
    if (!readAll(in, context, list, baseURL) || list.getLength() == 0) return nullptr;
    if (list.getLength() == 1) {
        SoNode* node = list[0];
        // The list's reference may be the only one, so the node is held while the list is emptied.
        node->ref();
        list.truncate(0);
        node->unrefNoDelete();
        return static_cast<ZvNode*>(node);
    }
    // Several top nodes go into a new Group, built without change callbacks.
    auto* group = new ZvGroup;
    group->ref();
    // Notification is off while children are added, and updateChildList runs once at the end,
    // after the earlier setting is back.
    const SbBool notifying = group->enableNotify(FALSE);
    for (int i = 0; i < list.getLength(); ++i) group->addChild(static_cast<ZvNode*>(list[i]));
    list.truncate(0);
    group->unrefNoDelete();
    group->enableNotify(notifying);
    group->updateChildList();
    return group;
}

int ZvDB::registerExtensionNode(SoType type, const SbString& protoText) {
    if (extensionTypes == nullptr || type.isBad()) return FALSE;
    ZvFileContext context;
    SoInput in;
    in.setBuffer(protoText.getString(), static_cast<size_t>(protoText.getLength()));
    SoNodeList nodes;
    if (!readAll(&in, &context, nodes)) return FALSE;
    // Nodes in the text are ignored; what counts is the first PROTO definition the read left in
    // the context.
    ZvProtoDef* definition = context.getTopDictionary()->getFirstDefinition();
    if (definition == nullptr) return FALSE;
    // Both lists grow together, and only after every check has passed, so a type and its
    // definition share one index.
    extensionTypes->append(type);
    extensionProtoDefs->append(definition);
    return TRUE;
}
