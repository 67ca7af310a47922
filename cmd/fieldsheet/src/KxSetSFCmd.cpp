/*
 * Carries out the field-setting commands, single-value and indexed, for effects and assets. A
 * command stores only an element id and a field name; each execute or undo looks the element up
 * through the meta manager, finds the field in its property table and checks its kind. FieldKind
 * then supplies the read and write calls for that value type, so one doExecute and one doUnexecute
 * serve the whole family. Execution must come before undo, since it records the old value, and for
 * indexed fields the old count, that undo relies on.
 */
#include <fieldsheet/FieldSheetDll.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <fieldsheet/KxSetSFValueCmds.h>

#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxFieldSheetElement.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFRotation.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSFVec3f.h>

#include <climits>
#include <new>
#include <type_traits>

namespace {

// Used both to register the module and to load its texts, so the two cannot drift apart.
const char* const kFieldSheetModule = "fieldsheet";

// Registers the module's texts at start-up while the library is loaded.
struct FieldSheetDllTask {
    FieldSheetDllTask() {
        QbTaskRegistrar().registerTask(QbString(kName), 10, QB_TASK_STARTUP,
                                       &RegisterFieldSheetDll);
    }
    // Withdraws the task when the library's static objects are destroyed, so the registrar is not
    // left with a function that is about to be unloaded.
    ~FieldSheetDllTask() { QbTaskRegistrar().unregisterTask(QbString(kName)); }
    // A copy's destructor would unregister the task by name while the original still stands for
    // it.
    FieldSheetDllTask(const FieldSheetDllTask&) = delete;
    FieldSheetDllTask& operator=(const FieldSheetDllTask&) = delete;
    static constexpr const char* kName = "FuncRegisterFieldSheetDll";
};
// Constructing this object at load time is what performs the registration; nothing else refers to
// it.
const FieldSheetDllTask fieldSheetDllTask;

template <class F>
bool fieldIs(const SoField* field) {
    // Null counts as a mismatch, so a missing field and a field of the wrong kind take the same
    // failure path.
    return field != nullptr && field->isOfType(F::getClassTypeId());
}

// How a command reads and writes one kind of field through the property
// table. Single-value kinds first.
template <bool Multi, class V>
struct FieldKind;

// Default behaviour for a single-value kind. A specialization inherits it and hides just the
// function that differs; the type V selects the property table overload.
template <class F, class V>
struct SingleKind {
    static bool accepts(const SoField* field) { return fieldIs<F>(field); }
    static void read(const KxPropertyTable& t, const QbString& name, V& v) { t.getValue(name, v); }
    static void write(KxPropertyTable& t, const QbString& name, const V& v) { t.setValue(name, v); }
};

template <>
struct FieldKind<false, int> : SingleKind<SoSFInt32, int> {
    // Hides the inherited check, which would take SoSFInt32 alone. Reading and writing stay
    // inherited, so a bool field also passes through the table as an int.
    static bool accepts(const SoField* f) { return fieldIs<SoSFBool>(f) || fieldIs<SoSFInt32>(f); }
};
template <>
struct FieldKind<false, float> : SingleKind<SoSFFloat, float> {
    // Reads as float but writes as double. The widening is exact: 0.1f reaches the table as the
    // same number, not as the double 0.1.
    static void write(KxPropertyTable& t, const QbString& name, const float& v) {
        t.setValue(name, static_cast<double>(v));
    }
};
template <>
struct FieldKind<false, SbTime> : SingleKind<SoSFTime, SbTime> {};
template <>
struct FieldKind<false, SbVec2f> : SingleKind<SoSFVec2f, SbVec2f> {};
template <>
struct FieldKind<false, SbVec3f> : SingleKind<SoSFVec3f, SbVec3f> {};
template <>
struct FieldKind<false, SbColor> : SingleKind<SoSFColor, SbColor> {};
template <>
struct FieldKind<false, SbRotation> : SingleKind<SoSFRotation, SbRotation> {};
template <>
struct FieldKind<false, SbString> : SingleKind<SoSFString, SbString> {};
template <>
struct FieldKind<false, KxFieldCmdNode> {
    static bool accepts(const SoField* f) { return fieldIs<SoSFNode>(f); }
    // Fetches a raw pointer, then lets set() take a reference. doExecute calls this before
    // write(), so the old node is already held when the field lets go of it.
    static void read(const KxPropertyTable& t, const QbString& name, KxFieldCmdNode& v) {
        SoNode* node = nullptr;
        t.getValue(name, node);
        v.set(node);
    }
    static void write(KxPropertyTable& t, const QbString& name, const KxFieldCmdNode& v) {
        t.setValue(name, v.get());
    }
};

// The indexed counterpart of SingleKind: the same roles, with the position passed through to the
// table's one-value calls.
template <class F, class V>
struct MultiKind {
    static bool accepts(const SoField* field) { return fieldIs<F>(field); }
    static void read(const KxPropertyTable& t, const QbString& name, int i, V& v) {
        t.get1Value(name, i, v);
    }
    static void write(KxPropertyTable& t, const QbString& name, int i, const V& v) {
        t.set1Value(name, i, v);
    }
};

template <>
struct FieldKind<true, SbColor> : MultiKind<SoMFColor, SbColor> {};
// Values for SoMFFloat are kept as double in the command, unlike the single-value float kind, so
// no conversion is needed at the write.
template <>
struct FieldKind<true, double> : MultiKind<SoMFFloat, double> {};
template <>
struct FieldKind<true, int> : MultiKind<SoMFInt32, int> {};
template <>
struct FieldKind<true, SbRotation> : MultiKind<SoMFRotation, SbRotation> {};
template <>
struct FieldKind<true, SbString> : MultiKind<SoMFString, SbString> {};
template <>
struct FieldKind<true, SbVec2f> : MultiKind<SoMFVec2f, SbVec2f> {};
template <>
struct FieldKind<true, SbVec3f> : MultiKind<SoMFVec3f, SbVec3f> {};
template <>
struct FieldKind<true, KxFieldCmdNode> {
    static bool accepts(const SoField* f) { return fieldIs<SoMFNode>(f); }
    static void read(const KxPropertyTable& t, const QbString& name, int i, KxFieldCmdNode& v) {
        SoNode* node = nullptr;
        t.get1Value(name, i, node);
        v.set(node);
    }
    static void write(KxPropertyTable& t, const QbString& name, int i, const KxFieldCmdNode& v) {
        t.set1Value(name, i, v.get());
    }
};

// Chooses between the two families at compile time. is_base_of also holds for KxSet1MFCmd itself,
// which is the Base used by the indexed instantiations.
template <class Base>
constexpr bool kIsMulti = std::is_base_of_v<KxSet1MFCmd, Base>;
template <class Base, class V>
using KindOf = FieldKind<kIsMulti<Base>, V>;

}  // namespace

void RegisterFieldSheetDll() { KxResourceMgr::Register(QbString(kFieldSheetModule)); }

// ---- KxSetSFCmd -------------------------------------------------------------

KxSetSFCmd::KxSetSFCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    // A new command has no target; the id stays invalid until setElementId gives one.
    elementId.makeInvalid();
}

KxSetSFCmd::KxSetSFCmd(const KxSetSFCmd& other)
    : KxCmd(other), fieldName(other.fieldName), elementId(other.elementId) {}

const QbString& KxSetSFCmd::doGetType() {
    static const QbString name("KxSetSFCmd");
    return name;
}

// Compares with this class's name, then asks the base, so a command answers to its own name and
// those of its ancestors.
bool KxSetSFCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

// A text the caller gave the command wins unchanged. Otherwise the module's text is put before the
// field name, so a command on "jitter" reads as that text followed by "jitter".
QbString KxSetSFCmd::withFieldName(unsigned int fallbackId, const QbString& own) const {
    if (own.getLength() != 0) return own;
    QbString text;
    KxResourceMgr::loadString(QbString(kFieldSheetModule), fallbackId, text);
    return text + fieldName;
}

QbString KxSetSFCmd::getLocalName() const { return withFieldName(1, KxCmd::getLocalName()); }

QbString KxSetSFCmd::getToolTip() const { return withFieldName(2, KxCmd::getToolTip()); }

// Null leaves the present id in place rather than clearing it.
void KxSetSFCmd::setElementId(const KxElementId* newId) {
    if (newId != nullptr) elementId = *newId;
}

void KxSetSFCmd::setFieldName(const char* name) {
    fieldName = QbString(name != nullptr ? name : "");
}

// Searches afresh on each call instead of caching a pointer. If the element has left the document
// between execution and undo, the result is null, not a dangling pointer.
KxFieldSheetElement* KxSetSFCmd::findElement() const {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return nullptr;
    const KxElementType type = elementId.getType();
    if (type == KxEffect::getClassTypeId()) {
        // Cross-casts from the manager to its service interface. A missing manager and one without
        // that interface both give null, which ends as "not found".
        auto* effects = dynamic_cast<KxEffectMgrServices*>(meta->getEffectMgr());
        return effects != nullptr ? effects->findEffect(elementId.getIdNum()) : nullptr;
    }
    if (type == KxAsset::getClassTypeId()) {
        auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
        return assets != nullptr ? assets->findAsset(elementId.getIdNum()) : nullptr;
    }
    return nullptr;
}

// Hands back the element through the reference parameter as well. It may be set although the field
// is null, so callers test the returned field first; a non-null field implies a non-null element.
SoField* KxSetSFCmd::findField(KxFieldSheetElement*& element) const {
    element = findElement();
    return element != nullptr ? element->getPropertyTable().getField(fieldName) : nullptr;
}

// Refreshing is optional: without a meta manager or a properties manager it is skipped and the
// command still counts as done.
void KxSetSFCmd::refreshPages(KxFieldSheetElement* element) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr) pages->updateProperties(element);
}

// ---- KxSet1MFCmd ------------------------------------------------------------

KxSet1MFCmd::KxSet1MFCmd(const QbString& name, KxMetaMgr* meta) : KxSetSFCmd(name, meta) {}

KxSet1MFCmd::KxSet1MFCmd(const KxSet1MFCmd& other) : KxSetSFCmd(other), index(other.index) {}

const QbString& KxSet1MFCmd::doGetType() {
    static const QbString name("KxSet1MFCmd");
    return name;
}

bool KxSet1MFCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetSFCmd::isOfType(name);
}

// ---- KxFieldCmdNode ---------------------------------------------------------

KxFieldCmdNode::KxFieldCmdNode(const KxFieldCmdNode& other) { set(other.node); }

// Self-assignment works because set() takes the new reference before dropping the old one.
KxFieldCmdNode& KxFieldCmdNode::operator=(const KxFieldCmdNode& other) {
    set(other.node);
    return *this;
}

KxFieldCmdNode::~KxFieldCmdNode() { set(nullptr); }

// Copying, assignment and destruction all go through here, so the reference count changes in one
// place. It reads the old pointer, which must therefore be null or a node this object holds a
// reference on.
void KxFieldCmdNode::set(SoNode* newNode) {
    // Reference first: the new node may be the one held.
    if (newNode != nullptr) newNode->ref();
    // Setting the held node again takes a count of 1 to 2 and back to 1. The opposite order would
    // pass through 0, where the node may be destroyed.
    if (node != nullptr) node->unref();
    node = newNode;
}

// ---- execution shared by the family -----------------------------------------

template <class Base, class V>
SoField* KxSetFieldValueCmd<Base, V>::findFieldOfKind(KxFieldSheetElement*& element) const {
    // The explicit "this->" is required: Base is a template parameter, so its members are not
    // found by plain name.
    SoField* field = this->findField(element);
    return KindOf<Base, V>::accepts(field) ? field : nullptr;
}

// Runs for the first execution and for redo alike, saving the old value anew each time. Both
// Failed returns come before the first write, so a failed command leaves the field as it was.
template <class Base, class V>
QbCmd::Result KxSetFieldValueCmd<Base, V>::doExecute() {
    using Kind = KindOf<Base, V>;
    KxFieldSheetElement* element = nullptr;
    SoField* field = findFieldOfKind(element);
    if (field == nullptr) return QbCmd::Failed;
    KxPropertyTable& table = element->getPropertyTable();
    if constexpr (kIsMulti<Base>) {
        // The property table takes an int index.
        if (this->getIndex() > static_cast<uint32_t>(INT_MAX)) return QbCmd::Failed;
        // The check above keeps this cast exact: 0x80000000 is one more than INT_MAX and has
        // already been refused.
        const int i = static_cast<int>(this->getIndex());
        // Must be read before the write, which can lengthen the field: with 3 values, writing
        // index 5 leaves 6, and undo needs the 3. The downcast rests on the kind check, which
        // admits only multiple-value fields here.
        this->oldCount = static_cast<SoMField*>(field)->getNum();
        // Beyond the end there is no old value: undo shrinks the field instead.
        if (i < this->oldCount) Kind::read(table, this->getFieldName(), i, oldValue);
        Kind::write(table, this->getFieldName(), i, newValue);
    } else {
        // Read first, as the write destroys the only other copy of the old value.
        Kind::read(table, this->getFieldName(), oldValue);
        Kind::write(table, this->getFieldName(), newValue);
    }
    this->refreshPages(element);
    return QbCmd::Executed;
}

// Valid only after a successful doExecute with the same target and index, since oldValue and
// oldCount come from there. The index range is not tested again for that reason. The element and
// field are looked up again and may be gone, in which case nothing changes and Failed is returned.
template <class Base, class V>
QbCmd::Result KxSetFieldValueCmd<Base, V>::doUnexecute() {
    using Kind = KindOf<Base, V>;
    KxFieldSheetElement* element = nullptr;
    SoField* field = findFieldOfKind(element);
    if (field == nullptr) return QbCmd::Failed;
    KxPropertyTable& table = element->getPropertyTable();
    if constexpr (kIsMulti<Base>) {
        const int i = static_cast<int>(this->getIndex());
        auto* values = static_cast<SoMField*>(field);
        // With an old count of 3, index 1 gets its old value back, while index 5 had grown the
        // field to 6 and everything from position 3 on is deleted. If the field has meanwhile
        // shrunk to 3 or fewer, there is nothing to remove.
        if (i < this->oldCount)
            Kind::write(table, this->getFieldName(), i, oldValue);
        else if (values->getNum() > this->oldCount)
            values->deleteValues(this->oldCount);
    } else {
        Kind::write(table, this->getFieldName(), oldValue);
    }
    // A node is held only while the command may need to put it back.
    if constexpr (std::is_same_v<V, KxFieldCmdNode>) oldValue.set(nullptr);
    this->refreshPages(element);
    return QbCmd::Unexecuted;
}

// These must stay below the member definitions and the FieldKind specializations they use. Without
// its line here, a command class would compile against the extern declaration and fail to link.
template class KxSetFieldValueCmd<KxSetSFCmd, int>;
template class KxSetFieldValueCmd<KxSetSFCmd, float>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbTime>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbVec2f>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbVec3f>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbColor>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbRotation>;
template class KxSetFieldValueCmd<KxSetSFCmd, SbString>;
template class KxSetFieldValueCmd<KxSetSFCmd, KxFieldCmdNode>;
template class KxSetFieldValueCmd<KxSet1MFCmd, SbColor>;
template class KxSetFieldValueCmd<KxSet1MFCmd, double>;
template class KxSetFieldValueCmd<KxSet1MFCmd, int>;
template class KxSetFieldValueCmd<KxSet1MFCmd, KxFieldCmdNode>;
template class KxSetFieldValueCmd<KxSet1MFCmd, SbRotation>;
template class KxSetFieldValueCmd<KxSet1MFCmd, SbString>;
template class KxSetFieldValueCmd<KxSet1MFCmd, SbVec2f>;
template class KxSetFieldValueCmd<KxSet1MFCmd, SbVec3f>;

// ---- the concrete commands ----------------------------------------------------

#define KX_FIELD_CMD_SOURCE(Class)                                        \
    const QbString& Class::doGetType() {                                  \
        static const QbString name(#Class);                               \
        return name;                                                      \
    }                                                                     \
    bool Class::isOfType(const QbString& name) const {                    \
        return name == doGetType() || KxSetFieldValueCmd::isOfType(name); \
    }                                                                     \
    QbCmd* Class::clone() const { return new (std::nothrow) Class(*this); }

// The class name, turned into a string, becomes the type name, so renaming a class changes what
// isOfType answers to. The clone is a new object the caller must delete, or null if memory cannot
// be allocated.
KX_FIELD_CMD_SOURCE(KxSetSFBoolCmd)
KX_FIELD_CMD_SOURCE(KxSetSFInt32Cmd)
KX_FIELD_CMD_SOURCE(KxSetSFFloatCmd)
KX_FIELD_CMD_SOURCE(KxSetSFTimeCmd)
KX_FIELD_CMD_SOURCE(KxSetSFVec2fCmd)
KX_FIELD_CMD_SOURCE(KxSetSFVec3fCmd)
KX_FIELD_CMD_SOURCE(KxSetSFColorCmd)
KX_FIELD_CMD_SOURCE(KxSetSFRotationCmd)
KX_FIELD_CMD_SOURCE(KxSetSFStringCmd)
KX_FIELD_CMD_SOURCE(KxSetSFNodeCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFColorCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFFloatCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFInt32Cmd)
KX_FIELD_CMD_SOURCE(KxSet1MFNodeCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFRotationCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFStringCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFVec2fCmd)
KX_FIELD_CMD_SOURCE(KxSet1MFVec3fCmd)
