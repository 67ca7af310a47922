// Reading PROTO statements and the IS mappings of their bodies.
#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>

namespace {

// Whether the next character is `expected` (consumed only then).
bool readChar(SoInput* in, char expected) {
    char c = 0;
    if (!in->read(c)) return false;
    if (c == expected) return true;
    in->putBack(c);
    return false;
}

// ASCII letters only, whatever the locale; decides whether the input can be quoted as a word in an
// error.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// PROTO passes readValues TRUE, as its interface carries default values; EXTERNPROTO passes FALSE.
// On success the input stands just after the ']'.
SbBool ZvProtoDef::readNameAndInterface(SoInput* in, SbBool readValues) {
    SbName name;
    if (!ZvDB::readIdentifier(in, name)) {
        SoReadError::post(in, "Invalid prototype definition name");
        return FALSE;
    }
    setProtoName(name);
    if (!readChar(in, '[')) {
        SoReadError::post(in, "Expected a '['");
        return FALSE;
    }
    if (!interface_.readDescriptions(in, readValues, FALSE)) return FALSE;
    if (readChar(in, ']')) return TRUE;
    // The read has failed by now; what follows only picks the message, quoting the next word if it
    // starts with a letter.
    char c = 0;
    if (in->read(c)) {
        in->putBack(c);
        SbName word;
        if (isLetter(c) && in->read(word, TRUE)) {
            SoReadError::post(in, "Expected a ']' or field definition, got \"%s\"",
                              word.getString());
            return FALSE;
        }
    }
    SoReadError::post(in, "Expected a ']' or field definition");
    return FALSE;
}

SbBool ZvProtoDef::readContents(SoInput* in) {
    if (!readChar(in, '{')) {
        SoReadError::post(in, "Expected a '{' to begin prototype definition");
        return FALSE;
    }
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    if (context == nullptr) {
        SoReadError::post(in, "PROTO definition outside a VRML97 read");
        return FALSE;
    }
    // While this scope is open, readIS finds the definition through the context. From here on no
    // path returns before leaveScope, which must match this call.
    ZvProtoDict* dict = context->enterScope(ZvProtoDict::PROTO_SCOPE, this);
    // The new dictionary is referenced before the old one is released, in case they are the same.
    // Holding it keeps the nested definitions for write after the scope closes.
    dict->ref();
    if (ownDictionary_ != nullptr) ownDictionary_->unref();
    ownDictionary_ = dict;
    body_.truncate(0);
    SbBool ok = TRUE;
    // A null node with error still 0 means the list simply ended, so the closing brace is tested
    // next.
    int error = 0;
    while (SoNode* node = ZvDB::readNode(in, FALSE, error, TRUE)) body_.append(node);
    if (error) {
        ok = FALSE;
    } else if (body_.getLength() == 0) {
        SoReadError::post(in, "No nodes in prototype definition");
        ok = FALSE;
    } else if (!readChar(in, '}')) {
        SoReadError::post(in, "Expected a '}' to end prototype definition");
        ok = FALSE;
    }
    context->leaveScope();
    return ok;
}

SbBool ZvProtoDef::read(SoInput* in) {
    auto* definition = new ZvProtoDef;
    // This reference is dropped at the end, which frees the definition unless the context has
    // taken it. The context gets it only after its body is read.
    definition->ref();
    const SbBool ok = definition->readNameAndInterface(in, TRUE) && definition->readContents(in);
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    // A registered extension node keeps its built-in class.
    if (ok && context != nullptr && !ZvDB::isExtensionNodeName(definition->getProtoName()))
        context->addProtoDefinition(definition);
    definition->unref();
    return ok;
}

// There are three outcomes. TRUE means a mapping was stored; FALSE with error 0 means no IS
// follows, and a word read in vain is put back for the caller; FALSE with error 1 means a faulty
// IS, already reported.
SbBool ZvProtoDef::readIS(SoInput* in, const SbName& bodyFieldName, SoField* bodyField,
                          int& error) {
    error = 0;
    SbName word;
    if (!in->read(word, TRUE)) return FALSE;
    if (word != "IS") {
        in->putBack(word.getString());
        return FALSE;
    }
    // From here each early return is an error; only the end clears it.
    error = 1;
    SbName interfaceName;
    if (!ZvDB::readIdentifier(in, interfaceName)) {
        SoReadError::post(in, "Missing event or field name for IS");
        return FALSE;
    }
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    ZvNode* open = context != nullptr ? context->getTopOpenPrototypeDefinition() : nullptr;
    if (open == nullptr || !open->isOfType(ZvProtoDef::getClassTypeId())) {
        SoReadError::post(in, "IS statement outside PROTO definition");
        return FALSE;
    }
    auto* definition = static_cast<ZvProtoDef*>(open);
    const char* protoName = definition->getProtoName().getString();
    const int index = definition->interface_.findFieldByName(interfaceName);
    if (index < 0) {
        SoReadError::post(in, "No such event or field \"%s\" inside PROTO %s",
                          interfaceName.getString(), protoName);
        return FALSE;
    }
    SoField* interfaceField = definition->interface_.getField(definition, index);
    if (interfaceField->getTypeId() != bodyField->getTypeId()) {
        SoReadError::post(in, "Fields %s and %s in PROTO %s have different types",
                          bodyFieldName.getString(), interfaceName.getString(), protoName);
        return FALSE;
    }
    // An exposed body field accepts an interface entry of any access; otherwise both must be the
    // same. A field whose container is not a ZvNode stays at NO_ACCESS.
    FieldAccess bodyAccess = NO_ACCESS;
    if (SoFieldContainer* container = bodyField->getContainer();
        container != nullptr && container->isOfType(ZvNode::getClassTypeId()))
        bodyAccess = static_cast<ZvNode*>(container)->getFieldAccess(bodyField);
    if (bodyAccess != EXPOSED_FIELD && bodyAccess != definition->interface_.getFieldAccess(index)) {
        SoReadError::post(in, "Field %s and %s in PROTO %s are incompatible as an IS mapping",
                          bodyFieldName.getString(), interfaceName.getString(), protoName);
        return FALSE;
    }
    // The index is stored, not the name: makeConnections applies it to the fields_ of an instance,
    // so these must keep the interface's order.
    definition->addIsMapping(bodyField, index);
    error = 0;
    return TRUE;
}

SbBool ZvExternProtoDef::read(SoInput* in) {
    auto* definition = new ZvExternProtoDef;
    definition->ref();
    // The URL list is read only after a complete interface. No body follows here.
    SbBool ok =
        definition->readNameAndInterface(in, FALSE) && definition->url_.read(in, SbName("url"));
    // An empty list parses, yet leaves nowhere to fetch the body from.
    if (ok && definition->url_.getNum() == 0) {
        SoReadError::post(in, "EXTERNPROTO had null url for definition address");
        ok = FALSE;
    }
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    if (ok && context != nullptr) context->addProtoDefinition(definition);
    definition->unref();
    return ok;
}
