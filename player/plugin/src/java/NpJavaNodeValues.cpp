// The natives of vrml.field.SFNode and MFNode (and their Const forms): node
// objects in and out, with the nodes' references kept right. A standalone
// node value is a holder of its nodes, so a destroyed node leaves it.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The field object's target; standalone node values may carry a scene, so
// the scope and the missing index tell them apart.
struct NpNodeField {
    // Filled in both cases, but its index and scene are used for reaching a node's field only when
    // `standalone` is false.
    NpFieldTarget target;
    bool standalone = false;
    // Null for a bound field, and possibly for a standalone one, so users test it and its type
    // before casting.
    YpField* value = nullptr;  // standalone: the value itself
    jlong handle = 0;          // standalone: the value's handle
};

// Both conditions must hold for a standalone value: the standalone scope and a field index of -1.
// Only then is the identifier read as the handle of a held value; for a bound field `value` stays
// null and `handle` 0.
NpNodeField npNodeFieldOf(JNIEnv* env, jobject self, bool setter) {
    NpNodeField f;
    f.target = npResolveField(env, self, setter);
    f.standalone = npGetLong(env, self, "scope") == kNpScopeStandalone &&
                   npGetLong(env, self, "fieldindex") == -1;
    if (f.standalone) {
        f.handle = npGetLong(env, self, "identifier");
        f.value = npHeldValue(f.handle);
    }
    return f;
}

void npNodeIllegal(JNIEnv* env, const std::string& text) {
    npThrow(env, "java/lang/IllegalArgumentException", text.c_str());
}

// Adds no reference of its own. A null Java object gives a null node, which some callers store as
// an empty entry and others refuse.
YpNode* npNodeOf(JNIEnv* env, jobject node) {
    return node ? npGetHandle<YpNode>(env, node, "identifier") : nullptr;
}

// A standalone value's nodes come from the scene of the objects stored.
void npTakeScene(JNIEnv* env, jobject self, const NpNodeField& f, jobject node) {
    // A null node has no scene to offer, so the scene stored earlier stays as it is.
    if (!node) return;
    auto* scene = npGetHandle<YpExecutionContext>(env, node, "scene");
    // The scene is recorded twice, in the Java object and under the value's handle. npNodeObject
    // later copies the Java field into the node objects it makes. When several nodes are stored in
    // turn, the scene of the last one that is not null remains.
    npSetLong(env, self, "scene", npHandleOf(scene));
    npNoteStandaloneScene(f.handle, scene);
}

// A new vrml.node.Node for the node, holding one reference on it (taken by
// the caller); null for no node.
jobject npNodeObject(JNIEnv* env, jobject self, YpNode* node) {
    if (!node) return nullptr;
    jobject o = npNewObject(env, "vrml/node/Node");
    // With no Java object there is nobody to hold the reference the caller took, so it is given
    // back here. Callers therefore never release a node after passing it to this function.
    if (!o) {
        node->unref();
        return nullptr;
    }
    npSetLong(env, o, "identifier", npHandleOf(node));
    // The new object works in the same scene and script as the field object it was read from.
    npSetLong(env, o, "scene", npGetLong(env, self, "scene"));
    npSetLong(env, o, "script", npGetLong(env, self, "script"));
    return o;
}

// Runs `work` on the bound field of that type (manager thread); false when
// it did not run.
template <class Work>
bool npOnBoundNodeField(const NpNodeField& f, int type, Work work) {
    // Stays false when the field is missing or of another type. It becomes true even if `work`
    // only warned or dropped the write, so callers that throw on false do so for a wrong field and
    // not for a refused write.
    bool ran = false;
    npRunOnManager(f.target.scene, [&] {
        YpNodeFields* block = nullptr;
        YpField* field = npBoundField(f.target, type, &block);
        if (!field) return;
        work(field, block);
        ran = true;
    });
    return ran;
}

// The write of one element (n >= 0) or of the whole list through the
// scope; `constId` is the warning of a const field.
void npWriteNodes(const NpNodeField& f, YpField* field, YpNodeFields* block, int n,
                  const std::vector<YpNode*>& nodes, uint32_t constId, const char* what) {
    // With n >= 0 only nodes[0] is used, so the vector must then hold an entry. With n = -1 the
    // vector is the complete new list and may be empty.
    const int i = f.target.index;
    const NpSetKind kind = npSetKindFor(f.target);
    switch (kind) {
        case NpSetKind::kEventOut:
            if (n >= 0)
                ypMFNodeSet1ValueAsEventOut(field, block, i, n, nodes[0]);
            else
                ypMFNodeSetValueAsEventOut(field, block, i, int(nodes.size()), nodes.data());
            break;
        case NpSetKind::kEventIn:
        case NpSetKind::kEventInUpdate:
            if (n >= 0)
                ypMFNodeSet1ValueAsEventIn(field, block, i, n, nodes[0]);
            else
                ypMFNodeSetValueAsEventIn(field, block, i, int(nodes.size()), nodes.data());
            // Both eventIn kinds write the same way; this one asks for a redraw as well, after the
            // write.
            if (kind == NpSetKind::kEventInUpdate) f.target.scene->requestRedraw(0);
            break;
        // A const field leads to a warning only. The Java caller sees no exception and the list is
        // unchanged.
        case NpSetKind::kConst:
            npJavaWarning(constId, "MFNode::%s : Cannot set value on a const field", what);
            break;
        case NpSetKind::kDropped: break;
    }
}

// The current nodes of the list, each referenced for a Java object; false
// when refused or not found.
bool npReadNodes(JNIEnv* env, const NpNodeField& f, std::vector<YpNode*>& out, uint32_t refusedId,
                 const char* what) {
    // Each node is referenced while the list is being read, before any other code can let go of
    // it. Null entries are kept so that positions in `out` match the list. On true the caller owns
    // these references and must pass each to npNodeObject or release it.
    auto take = [&](YpField* field) {
        auto* list = static_cast<YpMFNode*>(field);
        for (int k = 0; k < list->getCount(); ++k) {
            YpNode* node = list->get1Value(k);
            if (node) node->ref();
            out.push_back(node);
        }
    };
    if (f.standalone) {
        // A missing value or one of another type gives false without an exception, and the getters
        // then return quietly.
        if (!f.value || f.value->getType() != kYpMFNode) return false;
        take(f.value);
        return true;
    }
    if (npGetRefused(f.target.scope)) {
        // Only the warning is sent through the manager here; the field itself is not looked up.
        npRunOnManager(f.target.scene, [&] {
            npJavaWarning(refusedId, "MFNode::%s : Cannot get value on this eventin", what);
        });
        return false;
    }
    return npOnBoundNodeField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
        // The field is brought up to date before its nodes are taken, so the list read is the
        // current one.
        ypUpdate(field, block, f.target.index);
        take(field);
    });
}

// ---- MFNode

jlong JNICALL npMFNodeConstruct(JNIEnv* env, jobject self, jint count, jobjectArray nodes) {
    // A null array has length 0, so a count of 0 with null makes an empty list, while any larger
    // count throws before anything is allocated.
    const jsize length = nodes ? env->GetArrayLength(nodes) : 0;
    if (count < 0 || count > length) {
        npNodeIllegal(env, "MFNode::construct: specified amount/index, " + std::to_string(count) +
                               ", outside range of (0," + std::to_string(length) + ")");
        return 0;
    }
    auto* list = new AuditedMFNode;
    // Adoption has to come before npNodeFieldOf, which reads the scope and identifier from the
    // Java object. The handle found there is the one npTakeScene files the scene under.
    const jlong handle = npAdoptStandalone(env, self, list);
    NpNodeField f = npNodeFieldOf(env, self, true);
    for (jint k = 0; k < count; ++k) {
        jobject node = env->GetObjectArrayElement(nodes, k);
        npTakeScene(env, self, f, node);
        // A null array entry is stored as a null node, unlike in npMFNodeSetValue1, which refuses
        // it.
        list->set1Value(k, npNodeOf(env, node), list);
        env->DeleteLocalRef(node);
    }
    return handle;
}

void JNICALL npMFNodeGetValue(JNIEnv* env, jobject self, jobjectArray out) {
    std::vector<YpNode*> nodes;
    // On false nothing was referenced and the Java array is left untouched, so returning is
    // enough.
    if (!npReadNodes(env, npNodeFieldOf(env, self, false), nodes, 0x8000045e, "getValue")) return;
    const jsize length = out ? env->GetArrayLength(out) : 0;
    // Checked before the first element is written, so a short array is refused whole. Five nodes
    // for an array of three throw, and the references taken by npReadNodes are given back first. A
    // longer array keeps its own entries behind the last node.
    if (size_t(length) < nodes.size()) {
        for (YpNode* n : nodes)
            if (n) n->unref();
        return npNodeIllegal(env, "MFNode::getValue: array length, " + std::to_string(length) +
                                      ", less than " + std::to_string(nodes.size()));
    }
    for (size_t k = 0; k < nodes.size(); ++k) {
        // The reference passes to the new object or is dropped inside, so none is released here. A
        // null node puts null in the array.
        jobject o = npNodeObject(env, self, nodes[k]);
        env->SetObjectArrayElement(out, jsize(k), o);
        // Keeps the number of local references flat however long the list is.
        if (o) env->DeleteLocalRef(o);
    }
}

jobject JNICALL npMFNodeGet1Value(JNIEnv* env, jobject self, jint index) {
    std::vector<YpNode*> nodes;
    if (!npReadNodes(env, npNodeFieldOf(env, self, false), nodes, 0x8000045d, "get1Value"))
        return nullptr;
    // The whole list was read with references, so all but the wanted one must be released. For
    // index 1 of three nodes, 0 and 2 are let go and 1 is passed on to the Java object.
    YpNode* wanted = nullptr;
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (index >= 0 && size_t(index) == k)
            wanted = nodes[k];
        else if (nodes[k])
            nodes[k]->unref();
    }
    // No position matched in this case, so the loop has already released every node and throwing
    // leaks none. Index equal to the size is outside, although the message names the size as the
    // limit.
    if (index < 0 || size_t(index) >= nodes.size()) {
        npNodeIllegal(env, "MFNode::get1Value: specified index, " + std::to_string(index) +
                               ", outside range of (0," + std::to_string(nodes.size()) + ")");
        return nullptr;
    }
    return npNodeObject(env, self, wanted);
}

void JNICALL npMFNodeSetValue1(JNIEnv* env, jobject self, jint count, jobjectArray nodes) {
    const NpNodeField f = npNodeFieldOf(env, self, true);
    const jsize length = nodes ? env->GetArrayLength(nodes) : 0;
    if (count < 0 || count > length)
        return npNodeIllegal(env, "MFNode::setValue1: specified amount/index, " +
                                      std::to_string(count) + ", outside range of (0," +
                                      std::to_string(length) + ")");
    // For a bound field the pointers are gathered first and written in one go after the loop. A
    // null entry therefore throws before the field has been touched.
    std::vector<YpNode*> pointers;
    for (jint k = 0; k < count; ++k) {
        jobject node = env->GetObjectArrayElement(nodes, k);
        YpNode* p = npNodeOf(env, node);
        if (!p) return npNodeIllegal(env, "MFNode::setValue: java object could not be created");
        // A standalone list is written as the loop goes, at indexes 0 to count - 1, and each node
        // also updates the scene.
        if (f.standalone) {
            npTakeScene(env, self, f, node);
            if (f.value && f.value->getType() == kYpMFNode)
                static_cast<AuditedMFNode*>(f.value)->set1Value(
                    k, p, static_cast<AuditedMFNode*>(f.value));
        }
        pointers.push_back(p);
        env->DeleteLocalRef(node);
    }
    // The standalone list is complete at this point; what follows is for a field of a node.
    if (f.standalone) return;
    // The -1 makes npWriteNodes send the whole list, so the field gets exactly `count` nodes in
    // one event, and with a count of 0 an empty list.
    if (!npOnBoundNodeField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
            npWriteNodes(f, field, block, -1, pointers, 0x80000462, "setValue");
        }))
        npNodeIllegal(env, "MFNode::setValue1: Field is not of type MFNode.");
}

void JNICALL npMFNodeSetValue(JNIEnv* env, jobject self, jobjectArray nodes) {
    // A null array is ignored without an exception. An empty one is passed on and writes an empty
    // list to a bound field.
    if (nodes) npMFNodeSetValue1(env, self, env->GetArrayLength(nodes), nodes);
}

// One element: set at `index`, or added at the end (index -1), or inserted.
enum class NpNodeEdit { kSet, kAdd, kInsert };

void npEditNodes(JNIEnv* env, jobject self, NpNodeEdit edit, jint index, jobject node) {
    const NpNodeField f = npNodeFieldOf(env, self, true);
    const char* what = edit == NpNodeEdit::kSet   ? "set1Value"
                       : edit == NpNodeEdit::kAdd ? "addValue"
                                                  : "insertValue";
    YpNode* p = npNodeOf(env, node);
    // A null node, or an object without a native node, is treated differently by operation: set
    // returns silently, add and insert throw.
    if (!p) {
        if (edit == NpNodeEdit::kSet) return;
        return npNodeIllegal(env,
                             std::string("MFNode::") + what + ": java object could not be created");
    }
    // Add is left out of the test because its caller passes -1 in place of an index. The upper end
    // is not refused for an insert; it is limited when the list is built.
    if (index < 0 && edit != NpNodeEdit::kAdd)
        return npNodeIllegal(env, std::string("MFNode::") + what + ": specified index, " +
                                      std::to_string(index) + ", is negative");
    // The list with the node at `at` (the whole list is written for an insert).
    auto edited = [&](std::vector<YpNode*> current, int at) {
        if (edit == NpNodeEdit::kInsert) {
            // An index behind the end is pulled back to the end: 9 in a list of three nodes
            // inserts at 3, which appends. The scalar and vector lists throw in that case.
            current.insert(current.begin() + std::min<size_t>(size_t(at), current.size()), p);
        } else {
            if (current.size() <= size_t(at)) current.resize(size_t(at) + 1, nullptr);
            current[size_t(at)] = p;
        }
        return current;
    };
    if (f.standalone) {
        if (!f.value || f.value->getType() != kYpMFNode) return;
        // Done only after the value's type has been checked, so a failed edit does not change the
        // scene.
        npTakeScene(env, self, f, node);
        auto* list = static_cast<AuditedMFNode*>(f.value);
        const int count = list->getCount();
        // Set and add touch a single element. Add uses the old count as its index, so a list of
        // two gets the node at 2.
        if (edit != NpNodeEdit::kInsert)
            return list->set1Value(edit == NpNodeEdit::kAdd ? count : index, p, list);
        // The pointers are copied out because the list is rewritten element by element from the
        // start. Inserting x at 0 into [a, b] gives [x, a, b], written to 0, 1 and 2.
        std::vector<YpNode*> current(list->getValues(), list->getValues() + count);
        const std::vector<YpNode*> next = edited(current, index);
        for (size_t k = 0; k < next.size(); ++k) list->set1Value(int(k), next[k], list);
        return;
    }
    // Chosen up front, but used only if npWriteNodes finds the field to be const.
    const uint32_t constId = edit == NpNodeEdit::kSet   ? 0x80000461
                             : edit == NpNodeEdit::kAdd ? 0x80000460
                                                        : 0x8000045f;
    if (!npOnBoundNodeField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
            // The update must come before the count is read, since add takes the count as its
            // index and insert starts from the nodes in the list.
            ypUpdate(field, block, f.target.index);
            auto* list = static_cast<YpMFNode*>(field);
            const int count = list->getCount();
            if (edit == NpNodeEdit::kInsert) {
                std::vector<YpNode*> current(list->getValues(), list->getValues() + count);
                // An insert moves the nodes behind it, so the complete new list is sent; set and
                // add below send one element.
                npWriteNodes(f, field, block, -1, edited(current, index), constId, what);
            } else {
                npWriteNodes(f, field, block, edit == NpNodeEdit::kAdd ? count : index, {p},
                             constId, what);
            }
        }))
        npNodeIllegal(env, std::string("MFNode::") + what + ": Field is not of type MFNode.");
}

void JNICALL npMFNodeSet1Value(JNIEnv* env, jobject self, jint index, jobject node) {
    npEditNodes(env, self, NpNodeEdit::kSet, index, node);
}
// The -1 is not used as a position; npEditNodes replaces it with the count found at the time of
// the edit.
void JNICALL npMFNodeAddValue(JNIEnv* env, jobject self, jobject node) {
    npEditNodes(env, self, NpNodeEdit::kAdd, -1, node);
}
void JNICALL npMFNodeInsertValue(JNIEnv* env, jobject self, jint index, jobject node) {
    npEditNodes(env, self, NpNodeEdit::kInsert, index, node);
}

// ---- SFNode

jlong JNICALL npSFNodeConstruct(JNIEnv* env, jobject self, jobject node) {
    auto* value = new AuditedSFNode;
    // The value is adopted even for a null node, and before npNodeFieldOf, which needs the fields
    // of the Java object to be in place.
    const jlong handle = npAdoptStandalone(env, self, value);
    // With null the value stays as constructed and no scene is recorded, so a later set is the
    // first to supply one.
    if (node) {
        npTakeScene(env, self, npNodeFieldOf(env, self, true), node);
        value->set(npNodeOf(env, node));
    }
    return handle;
}

jobject JNICALL npSFNodeGetValue(JNIEnv* env, jobject self) {
    const NpNodeField f = npNodeFieldOf(env, self, false);
    YpNode* node = nullptr;
    if (f.standalone) {
        if (!f.value || f.value->getType() != kYpSFNode) return nullptr;
        node = static_cast<YpSFNode*>(f.value)->getValue();
        // npNodeObject expects a reference taken by its caller, here as in the bound case below.
        if (node) node->ref();
        return npNodeObject(env, self, node);
    }
    if (npGetRefused(f.target.scope)) {
        npJavaWarning(0x8000046e, "SFNode::getValue : Cannot get value on this eventin");
        return nullptr;
    }
    // The result is not looked at: if the field is not found, node stays null and Java receives
    // null without an exception.
    npOnBoundNodeField(f, kYpSFNode, [&](YpField* field, YpNodeFields* block) {
        node = ypSFNodeGetValue(field, block, f.target.index);
        // The reference is taken inside the manager work, so the node cannot be destroyed between
        // leaving the manager and the making of the Java object.
        if (node) node->ref();
    });
    return npNodeObject(env, self, node);
}

void JNICALL npSFNodeSetValue(JNIEnv* env, jobject self, jobject node) {
    const NpNodeField f = npNodeFieldOf(env, self, true);
    // Null is a valid value here and is passed on to empty the field, whereas adding null to an
    // MFNode throws.
    YpNode* p = npNodeOf(env, node);
    if (f.standalone) {
        if (!f.value || f.value->getType() != kYpSFNode) return;
        // With a null node this keeps the earlier scene, and only the value itself is emptied.
        npTakeScene(env, self, f, node);
        return static_cast<AuditedSFNode*>(f.value)->set(p);
    }
    // The result is ignored, so setting a field that is missing or not an SFNode does nothing and
    // throws nothing.
    npOnBoundNodeField(f, kYpSFNode, [&](YpField* field, YpNodeFields* block) {
        const int i = f.target.index;
        switch (npSetKindFor(f.target)) {
            case NpSetKind::kEventOut: ypSFNodeSetValueAsEventOut(field, block, i, p); break;
            case NpSetKind::kEventIn: ypSFNodeSetValueAsEventIn(field, block, i, p); break;
            case NpSetKind::kEventInUpdate:
                ypSFNodeSetValueAsEventIn(field, block, i, p);
                // Same write as for kEventIn, followed by a request to draw the scene again.
                f.target.scene->requestRedraw(0);
                break;
            case NpSetKind::kConst:
                npJavaWarning(0x8000046d, "SFNode::setValue : Cannot set value on a const field");
                break;
            case NpSetKind::kDropped: break;
        }
    });
}

#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }

// "construct" returns J, the jlong handle of the adopted value. The getters are declared with
// vrml/BaseNode, while the objects npNodeObject makes are vrml/node/Node.
const JNINativeMethod kNpMFNodeMethods[] = {
    NP_NATIVE("construct", "(I[Lvrml/BaseNode;)J", npMFNodeConstruct),
    NP_NATIVE("getValue", "([Lvrml/BaseNode;)V", npMFNodeGetValue),
    NP_NATIVE("get1Value", "(I)Lvrml/BaseNode;", npMFNodeGet1Value),
    NP_NATIVE("setValue", "([Lvrml/BaseNode;)V", npMFNodeSetValue),
    NP_NATIVE("setValue1", "(I[Lvrml/BaseNode;)V", npMFNodeSetValue1),
    NP_NATIVE("set1Value", "(ILvrml/BaseNode;)V", npMFNodeSet1Value),
    NP_NATIVE("addValue", "(Lvrml/BaseNode;)V", npMFNodeAddValue),
    NP_NATIVE("insertValue", "(ILvrml/BaseNode;)V", npMFNodeInsertValue)};
// The const class shares the functions of MFNode and simply registers no setters, so a change to
// those functions affects both classes.
const JNINativeMethod kNpConstMFNodeMethods[] = {
    NP_NATIVE("construct", "(I[Lvrml/BaseNode;)J", npMFNodeConstruct),
    NP_NATIVE("getValue", "([Lvrml/BaseNode;)V", npMFNodeGetValue),
    NP_NATIVE("get1Value", "(I)Lvrml/BaseNode;", npMFNodeGet1Value)};
const JNINativeMethod kNpSFNodeMethods[] = {
    NP_NATIVE("construct", "(Lvrml/BaseNode;)J", npSFNodeConstruct),
    NP_NATIVE("getValue", "()Lvrml/BaseNode;", npSFNodeGetValue),
    NP_NATIVE("setValue", "(Lvrml/BaseNode;)V", npSFNodeSetValue)};
// Shares construct and getValue with SFNode in the same way; setValue is left out.
const JNINativeMethod kNpConstSFNodeMethods[] = {
    NP_NATIVE("construct", "(Lvrml/BaseNode;)J", npSFNodeConstruct),
    NP_NATIVE("getValue", "()Lvrml/BaseNode;", npSFNodeGetValue)};

// A method table takes effect only through its row here, under the full Java class name with
// slashes.
const NpNativeClass kNpNodeValueClasses[] = {
    NP_CLASS("vrml/field/MFNode", kNpMFNodeMethods),
    NP_CLASS("vrml/field/ConstMFNode", kNpConstMFNodeMethods),
    NP_CLASS("vrml/field/SFNode", kNpSFNodeMethods),
    NP_CLASS("vrml/field/ConstSFNode", kNpConstSFNodeMethods),
};

}  // namespace

// Hands out the static table itself, to be read and not freed; the count is worked out from the
// array's size.
void npNodeValueNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpNodeValueClasses;
    *count = int(sizeof(kNpNodeValueClasses) / sizeof(kNpNodeValueClasses[0]));
}
