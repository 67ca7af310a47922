// Writing VRML97 files: the two passes of one write, the per-scope lists of
// definitions and routes, and IS lines inside PROTO bodies.
#include <scenecore/ZvWriteAction.h>

#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvRoute.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A Script's declared names are its own; no event prefix or suffix is made up.
bool belongsToScript(const SoField* field) {
    static const SbName scriptName("Script");
    // The type's own name is compared, so a class derived from Script under another name does not
    // count. A field without a container gives false.
    const SoFieldContainer* container = field->getContainer();
    return container != nullptr && container->getTypeId().getName() == scriptName;
}

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool endsWith(const char* text, const char* suffix) {
    const size_t length = std::strlen(text);
    const size_t tail = std::strlen(suffix);
    // The length test has to come first: for "x" and "_changed", 1 is less than 8, and text +
    // length - tail would point before the start of the string.
    return length >= tail && std::strcmp(text + length - tail, suffix) == 0;
}

// Whether the field's node takes part in the write under way.
bool isWritten(SoField* field) {
    // writeRoutes asks this of both ends. A field without a container, a container that is no
    // ZvNode, or a node that is not being written keeps the ROUTE line out.
    SoFieldContainer* container = field->getContainer();
    return container != nullptr && container->isOfType(ZvNode::getClassTypeId()) &&
           container->shouldWrite();
}

}  // namespace

// ---- per-scope lists ----

void ZvWriteInfo::addDefinition(ZvProtoDef* proto) {
    // Null is dropped here, so declares and writeDefinitions can use the entries unchecked.
    if (proto != nullptr) definitions_.append(proto);
}

bool ZvWriteInfo::declares(const SbName& name) const {
    for (int i = 0; i < definitions_.getLength(); ++i)
        if (static_cast<ZvProtoDef*>(definitions_[i])->getProtoName() == name) return true;
    return false;
}

void ZvWriteInfo::writeDefinitions(SoOutput* out) {
    // Writing one may not add to the list being walked.
    SoNodeList pending(definitions_);
    // Emptied before the loop, so whatever is filed while these are written stays in the list for
    // a later call.
    definitions_.truncate(0);
    for (int i = 0; i < pending.getLength(); ++i) pending[i]->writeInstance(out);
}

void ZvWriteInfo::writeRoutes(SoOutput* out) {
    std::vector<std::pair<SoField*, SoField*>> pending;
    // The swap leaves routes_ empty, so a second call does not write the same routes again.
    pending.swap(routes_);
    for (auto& [from, to] : pending)
        if (isWritten(from) && isWritten(to)) ZvRoute::write(out, from, to);
}

// ---- the action ----

void ZvWriteAction::initClass() { SO_ACTION_INIT_CLASS(ZvWriteAction, SoWriteAction); }

ZvWriteAction::ZvWriteAction(ZvFileContext* context) : context_(context) {
    SO_ACTION_CONSTRUCTOR(ZvWriteAction);
    getOutput()->setHeaderString("#VRML V2.0 utf8");
    // The file-level scope, pushed without a proto. The destructor pops it again, so the context
    // has to outlive the action.
    if (context_ != nullptr) context_->pushWriteInfo(static_cast<ZvProtoDef*>(nullptr));
}

ZvWriteAction::ZvWriteAction(ZvFileContext* context, SoOutput* out)
    : SoWriteAction(out), context_(context) {
    SO_ACTION_CONSTRUCTOR(ZvWriteAction);
    out->setHeaderString("#VRML V2.0 utf8");
    if (context_ != nullptr) context_->pushWriteInfo(static_cast<ZvProtoDef*>(nullptr));
}

ZvWriteAction::~ZvWriteAction() {
    if (context_ != nullptr) context_->popWriteInfo(TRUE);
}

// Applying to a path or a path list writes nothing; beginTraversal also turns down everything but
// a node.
void ZvWriteAction::apply(SoPath*) {}

void ZvWriteAction::apply(const SoPathList&, SbBool) {}

void ZvWriteAction::beginTraversal(SoNode* node) {
    if (getWhatAppliedTo() != APPLIED_NODE || node == nullptr) return;
    if (context_ == nullptr) {
        SoDebugError::post("ZvWriteAction::apply", "No file context to write with");
        return;
    }
    // savePrototype, saveRoutes and writeIS find their scope through currentContext. The previous
    // value is put back at the end, so a write started inside another one leaves the outer write
    // its context.
    ZvFileContext* previous = currentContext;
    currentContext = context_;
    ZvNode::setWritingObjectAnnotation(objectAnnotation_);
    // A continued write only adds to the pass already under way; the header, the two passes and
    // the reset belong to writeFile.
    if (isContinuing())
        traverse(node);
    else
        writeFile(node);
    currentContext = previous;
}

// Walks the world twice with the same output. The first pass counts references and lets
// savePrototype and saveRoutes fill the lists of the scope; the second writes the text. The order
// of the steps matters: counting must be complete before the stage changes to WRITE.
void ZvWriteAction::writeFile(SoNode* node) {
    SoOutput* out = getOutput();
    // Fetched before the traversals, so the definitions and routes written below are those of the
    // file and not of a scope pushed later.
    ZvWriteInfo* fileLevel = context_->getTopWriteInfo();
    SoBase::incrementCurrentWriteCounter();
    out->setStage(SoOutput::COUNT_REFS);

    // Every definition of the world is written, used or not, in file order;
    // those describing extension node types belong to their classes.
    if (ZvProtoDict* dict = context_->getTopDictionary()) {
        SoNodeList definitions;
        dict->getAllDefinitions(definitions);
        for (int i = 0; i < definitions.getLength(); ++i) {
            auto* definition = static_cast<ZvProtoDef*>(definitions[i]);
            // A bad type means that no extension node type is tied to the definition.
            if (ZvDB::getExtensionNodeTypeForProtoDef(definition).isBad()) traverse(definition);
        }
    }
    traverse(node);

    out->setStage(SoOutput::WRITE);
    // The subheader is a "#" comment line, which only readable text can carry; binary and compact
    // output go without it.
    if (!out->isCompact() && !out->isBinary()) {
        out->write("#");
        out->write(ZvDB::getSubHeaderString().getString());
        out->write("\n");
    }
    // VRML wants a PROTO before its first use and a ROUTE after the nodes it names, hence
    // definitions, then scene, then routes.
    fileLevel->writeDefinitions(out);
    traverse(node);
    fileLevel->writeRoutes(out);
    ZvProtoDef::endWrite();
    out->reset();
}

// Files the definition with the innermost scope of the write under way; outside a write the call
// does nothing.
void ZvWriteAction::savePrototype(ZvProtoDef* definition) {
    if (currentContext == nullptr) return;
    if (ZvWriteInfo* info = currentContext->getTopWriteInfo()) info->addDefinition(definition);
}

void ZvWriteAction::saveRoutes(SoField* field, SoOutput* out) {
    if (currentContext == nullptr || field == nullptr) return;
    ZvWriteInfo* info = currentContext->getTopWriteInfo();
    SoFieldContainer* container = field->getContainer();
    if (info == nullptr || container == nullptr) return;
    SoFieldList sources;
    if (ZvRoute::getIncoming(field, sources) == 0) return;
    // A ROUTE line refers to both its nodes by name, so each end gets a write reference on top of
    // those from the scene. The field's own node gets one for all its sources together.
    container->addWriteReference(out, true);
    for (int i = 0; i < sources.getLength(); ++i) {
        info->addRoute(sources[i], field);
        if (SoFieldContainer* source = sources[i]->getContainer())
            source->addWriteReference(out, true);
    }
}

// Writes one line for each interface name tied to the field and returns TRUE. FALSE means that
// nothing was written: no write under way, no proto around the node, or no IS on the field.
int ZvWriteAction::writeIS(SoOutput* out, SoField* field, const SbName& fieldName,
                           const SbString* keyword, int& valueFromInterface) {
    valueFromInterface = FALSE;
    if (currentContext == nullptr || field == nullptr) return FALSE;
    ZvWriteInfo* info = currentContext->getTopWriteInfo();
    if (info == nullptr || info->definition == nullptr) return FALSE;
    SbStringList names;
    SbIntList kinds;
    if (!info->definition->isIS(field, names, kinds)) return FALSE;

    // Only an exposedField has the event forms "set_x" and "x_changed"; a
    // node's own eventIn or eventOut is written by its name. A node that does
    // not tell its fields' access gets the event forms.
    const auto* owner = dynamic_cast<const ZvNode*>(field->getContainer());
    const ZvNode::FieldAccess access =
        owner != nullptr ? owner->getFieldAccess(field) : ZvNode::NO_ACCESS;
    const bool eventForms =
        !belongsToScript(field) && (access == ZvNode::EXPOSED_FIELD || access == ZvNode::NO_ACCESS);
    const char* name = fieldName.getString();
    for (int i = 0; i < names.getLength(); ++i) {
        const int kind = kinds[i];
        SbString line;
        if (keyword != nullptr) {
            if (ZvDB::isIndentationEnabled()) {
                char padded[64];
                // "exposedField" has exactly 12 letters, so shorter keywords are padded to line up
                // with it: "eventIn" gets five blanks, then the separating one.
                std::snprintf(padded, sizeof padded, "%-12s", keyword->getString());
                line += padded;
            } else {
                line += *keyword;
            }
            line += " ";
            line += field->getTypeId().getName().getString();
            line += "\t";
        }
        // For an exposedField "translation", an eventIn gives "set_translation IS name" and an
        // eventOut "translation_changed IS name". A name that already has the prefix or suffix is
        // left as it is.
        if (eventForms && kind == ZvNode::EVENT_IN && !startsWith(name, "set_")) line += "set_";
        line += name;
        if (eventForms && kind == ZvNode::EVENT_OUT && !endsWith(name, "_changed"))
            line += "_changed";
        line += " IS ";
        line += *names[i];
        line += "\n";
        out->indent();
        out->write(line.getString());
        // Event kinds leave this FALSE: only a field or exposedField of the interface supplies a
        // value.
        if (kind == ZvNode::FIELD || kind == ZvNode::EXPOSED_FIELD) valueFromInterface = TRUE;
        // The list holds pointers to strings, and this loop frees each one after its last use.
        delete names[i];
    }
    return TRUE;
}
