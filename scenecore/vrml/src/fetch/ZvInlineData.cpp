/*
 * Reads a fetched file into a group of child nodes for an Inline and keeps the prototype
 * dictionary of the scope it was read in. readChildren uses the current read context, or a
 * temporary one when none is active, and opens an external scope that it leaves again on success
 * and failure alike. Nodes enter the group only after all of them have passed the child test, so a
 * rejected file leaves the group empty. The dictionary and the format flags are also touched only
 * on success.
 */
#include <scenecore/ZvInlineData.h>

#include <scenecore/SoError.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// VRML 1.0, VRML97, the dialect and gzip; never the toolkit's own format.
constexpr unsigned long kInlineKinds = 30;

// A PROTO instance stands for its actual node; one still waiting for its
// EXTERNPROTO has none yet and is let through.
bool isChild(SoNode* node) {
    if (node->isOfType(ZvProtoUse::getClassTypeId())) {
        // An instance without an actual node passes for now, since its type cannot be checked yet.
        SoNode* actual = static_cast<ZvProtoUse*>(node)->getActualNode();
        return actual == nullptr || actual->isOfType(ZvChildNode::getClassTypeId());
    }
    return node->isOfType(ZvChildNode::getClassTypeId());
}

// The reader's own root check refuses a top node that is no child; that
// case gets the Inline's own message.
bool refusedTopNode(const ZvFileReader& reader) {
    SbStringList errors = reader.getErrors();
    for (int i = 0; i < errors.getLength(); ++i)
        if (strstr(errors[i]->getString(), "invalid type for root node") != nullptr) return true;
    return false;
}

}  // namespace

void ZvInlineData::initClass() {
    classTypeId =
        SoType::createType(ZvFetchedData::getClassTypeId(), "ZvInlineData", createInstance);
}

void* ZvInlineData::createInstance() { return new ZvInlineData; }

ZvInlineData::ZvInlineData() {
    group = new ZvGroup;
    group->ref();
}

ZvInlineData::~ZvInlineData() {
    group->unref();
    if (protoDictionary != nullptr) protoDictionary->unref();
}

ZvInlineData* ZvInlineData::fetch(ZvNode* node, const SoMFString& urls, SoInput* in) {
    return static_cast<ZvInlineData*>(ZvFetchedData::fetch(node, urls, in, classTypeId));
}

int ZvInlineData::readChildren(const SbString& path, SoInput* in) {
    group->removeAllChildren();
    // Opened only to find out whether the file can be read; the reader is given the path, not this
    // handle.
    FILE* file = std::fopen(path.getString(), "r");
    if (file == nullptr) return 0;
    std::fclose(file);

    // Declared at function level so that a temporary context lives until leaveScope has run at the
    // end.
    std::unique_ptr<ZvFileContext> ownContext;
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    if (context == nullptr) {
        ownContext = std::make_unique<ZvFileContext>();
        context = ownContext.get();
    }
    ZvProtoDict* dict = context->enterScope(ZvProtoDict::EXTERNAL_SCOPE, nullptr);
    // Keeps the dictionary alive for the length of this function, matched by the unref before the
    // scope is left. A successful read takes a second reference for the member.
    dict->ref();
    ZvFileReader reader;
    int result = reader.read(context, path.getString(), kInlineKinds, &url);
    SoNodeList nodes;
    if (!result) {
        // Errors can be posted only against an input; without one, the zero result is the only
        // sign of failure.
        if (in != nullptr && refusedTopNode(reader))
            SoReadError::post(in, "Invalid child node for Inline in %s", url.getString());
        else if (in != nullptr)
            SoReadError::post(in, "Invalid Inline children in %s", url.getString());
    } else {
        reader.getNodes(nodes);
        for (int i = 0; i < nodes.getLength(); ++i) {
            if (isChild(nodes[i])) continue;
            if (in != nullptr)
                SoReadError::post(in, "Invalid child node for Inline in %s", url.getString());
            result = 0;
            break;
        }
    }
    if (result) {
        for (int i = 0; i < nodes.getLength(); ++i) group->addChild(static_cast<ZvNode*>(nodes[i]));
        // The gzip bit is masked out first, so a compressed VRML 1.0 file counts as converted just
        // like a plain one.
        if ((reader.getFormat() & ~long(ZvFileReader::FORMAT_GZIPPED)) ==
            ZvFileReader::FORMAT_VRML1)
            converted = 1;
        if (reader.wasGzipped()) gzipped = 1;
        // The new reference is taken before the old one is dropped, which stays correct even if
        // both are the same dictionary.
        dict->ref();
        if (protoDictionary != nullptr) protoDictionary->unref();
        protoDictionary = dict;
    }
    dict->unref();
    context->leaveScope();
    return result;
}
