/*
 * Matches a native class's list of required fields against a node type's declaration. bind()
 * checks every field, declares them with their defaults, sets the type id, and returns a table
 * from class position to index in the type. The outcome is stored on the type, so later calls
 * reuse it.
 */
#include <playercore/YpNodeClass.h>

#include "NodeLog.h"

#include <playercore/YpField.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {
const char* kindName(int kind) {
    static const char* const names[] = {"field", "eventIn", "eventOut", "exposedField"};
    return kind >= 0 && kind < 4 ? names[kind] : "";
}
}  // namespace

// Base fields are copied in first, so a position valid for the base is valid in every derived
// class. The base pointer is kept and must outlive this object.
YpNodeClass::YpNodeClass(const char* name, const YpGuid& guid, const YpNodeClass* base,
                         std::vector<YpClassField> fields, TypeParent parent)
    : name_(name), guid_(guid), base_(base), parent_(parent) {
    if (base_) fields_ = base_->fields_;
    fields_.insert(fields_.end(), fields.begin(), fields.end());
}

// Walks up the base chain, registering parents before children.
YpTypeId YpNodeClass::buildType() const {
    YpTypeRegistry& registry = YpTypeRegistry::instance();
    const YpTypeId parent =
        base_ && parent_ == kBaseClass ? base_->buildType() : registry.nodeBase();
    return registry.getOrCreate(&guid_, parent);
}

const uint16_t* YpNodeClass::bind(YpNodeType* type) const {
    if (!type) return nullptr;
    std::lock_guard<YpNodeType> lock(*type);
    // A refusal is remembered as well, so its warning appears once for each type and class pair.
    if (YpNodeType::ClassBinding* done = type->findClassBinding(this))
        return done->refused ? nullptr : done->fields.data();
    YpNodeType::ClassBinding* binding = type->addClassBinding(this);
    // All fields are checked before any is declared, so a refused type keeps its declarations
    // untouched.
    for (const YpClassField& field : fields_) {
        const uint16_t i = type->findField(field.name, true, false, false);
        const YpFieldDecl* d = i == YpFieldDecl::kNone ? nullptr : &type->getDecl(i);
        if (!d || d->getType() != field.type || d->getKind() != field.kind) {
            binding->refused = true;
            binding->fields.clear();
            nodeWarning(kMsgDeclarationRefused, "Node type '%s' refused: it needs %s %s %s",
                        type->getName().getString(), kindName(field.kind),
                        ypFieldTypeName(field.type), field.name);
            return nullptr;
        }
        binding->fields.push_back(i);
    }
    // The storage stays where the declaration put it: for the node table's
    // types that is the class's own order.
    for (size_t k = 0; k < fields_.size(); ++k) {
        const YpFieldDecl& d = type->getDecl(binding->fields[k]);
        YpField* def = type->declareField(fields_[k].name, d.getType(), d.getKind(), d.offset,
                                          d.inBucket, d.outBucket);
        if (def) setDefault(def, fields_[k].defaultValue);
    }
    type->setTypeId(buildType());
    return binding->fields.data();
}

void YpNodeClass::setDefault(YpField* field, const char* text) {
    field->reset();
    if (!text) return;
    std::string tokens(text);
    int n = 0;
    // "0.25 1.6 0.75" sets components 0, 1 and 2. Repeated spaces give empty pieces, which are
    // skipped without using up a number.
    for (size_t pos = 0; pos < tokens.size();) {
        const size_t end = std::min(tokens.find(' ', pos), tokens.size());
        if (end > pos) field->setComponentFromString(tokens.substr(pos, end - pos).c_str(), n++);
        pos = end + 1;
    }
}
