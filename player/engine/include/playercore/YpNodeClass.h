#pragma once
// What every native node class of the player shares: its type GUID and
// parent in the type registry, and its fields (those of its bases first),
// bound by name to the declarations of the node type an instance is made
// for. The factory template makes an instance the same way for every class.

#include <playercore/YpGuid.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpTypeRegistry.h>

#include <cstdint>
#include <new>
#include <vector>

class YpExecutionContext;
class YpNode;
class YpNodeFields;

struct YpClassField {
    const char* name;
    int type;
    int kind;
    // The class default as a file gives it, strings without quotes; null for
    // the type's reset value (empty list, NULL, 0).
    const char* defaultValue;
};

class YpNodeClass {
public:
    enum TypeParent { kBaseClass, kNodeBase };

    // fields: the class's own, after those of base. The type registry record
    // has base's record as parent unless parent is kNodeBase.
    YpNodeClass(const char* name, const YpGuid& guid, const YpNodeClass* base,
                std::vector<YpClassField> fields, TypeParent parent = kBaseClass);
    YpNodeClass(const YpNodeClass&) = delete;
    YpNodeClass& operator=(const YpNodeClass&) = delete;

    const char* getName() const { return name_; }
    const YpGuid& getGuid() const { return guid_; }
    // The registry record, the base's made first.
    YpTypeId buildType() const;
    // Number of fields with those of the bases; field k of an instance is
    // YpNode::classField(k).
    int getNumFields() const { return int(fields_.size()); }

    // The type's field index of each class field, bound (declaring the class
    // defaults) on first use per type. Null, with warning 0x80000F04 once per
    // type, when the type lacks one of them or declares it with another type
    // or kind: such a declaration cannot hold the class's values.
    const uint16_t* bind(YpNodeType* type) const;

private:
    static void setDefault(YpField* field, const char* text);

    const char* name_;
    YpGuid guid_;
    const YpNodeClass* base_;
    TypeParent parent_;
    std::vector<YpClassField> fields_;
};

// The node as native class T: its castTo with T's GUID (which looks through
// a PROTO instance to its first root), then checked as a T; null otherwise.
template <class T>
T* ypNodeAs(YpNode* node) {
    YpNode* cast = node ? node->castTo(T::nodeClass().getGuid()) : nullptr;
    return dynamic_cast<T*>(cast);
}

// The factory of a native class T (T::nodeClass() its class record,
// constructor (block, type, scene)): binds the fields, records the type,
// makes the node and fills its fields from the declarations. A refused
// declaration gives the fallback node; a failed allocation null.
template <class T>
YpNode* ypCreateNativeNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    const uint16_t* fields = T::nodeClass().bind(type);
    if (!fields) return ypCreateFallbackNode(block, type, scene);
    T* node = new (std::nothrow) T(block, type, scene);
    if (!node) return nullptr;
    node->setClassFields(fields);
    type->initNodeFields(block, scene, true);
    return node;
}
