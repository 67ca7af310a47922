/*
 * Pastes the properties of effects stored in a project file onto the selected effects. doExecute
 * reads the file, builds temporary effects owned by this command, and runs pasteAll or pasteTiming
 * for each pair of source and target. Both pick matching fields and end in pasteField, which does
 * not write to the target itself but runs a chained command for each value. The target's timing is
 * noted before the fields change and compared afterwards, so that the stop output is rewired when
 * it no longer fires.
 */
#include <app/KxAppearanceClipboard.h>
#include <app/KxPastePropertiesCmd.h>

#include <basics/QbString.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxProjectFileReader.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFRotation.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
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
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

QbString pastePropsText(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("tarnel"), id, text);
    return text;
}

// Only plain and exposed fields that hold no nodes take part.
bool pastePropsWanted(const ZvProtoUse* node, SoField* field) {
    if (node == nullptr || field == nullptr) return false;
    const ZvNode::FieldAccess access = node->getFieldAccess(field);
    if (access != ZvNode::FIELD && access != ZvNode::EXPOSED_FIELD) return false;
    return !field->isOfType(SoSFNode::getClassTypeId()) &&
           !field->isOfType(SoMFNode::getClassTypeId());
}

// Starts from 0, so an effect whose table supplies no value counts as not instant.
int pastePropsInstant(const KxEffect* effect) {
    int value = 0;
    effect->getPropertyTable().getValue(QbString("instantOrGradual"), value);
    return value;
}

bool pastePropsHas(const KxEffect* effect, const char* name) {
    return effect->getPropertyTable().getField(QbString(name)) != nullptr;
}

// An unknown type name gives a bad type, which is tested first, so the answer is then false.
bool pastePropsOfType(const KxSubEffect* part, const char* typeName) {
    const KxElementType type = KxElementType::fromName(QbString(typeName));
    return !type.isBad() && part->isOfType(type);
}

// One chained command setting a value of the target's field; the command
// runs at once and becomes part of the paste.
template <class Cmd>
Cmd* pastePropsCmd(KxMetaMgr* meta, KxEffect* target, const char* fieldName) {
    // The target is named by element id and field name, and both are set, with the chained flag,
    // before the caller executes the command. Null is returned if memory runs out, and the callers
    // then skip the value.
    auto* cmd = new (std::nothrow) Cmd(QbString(""), meta);
    if (cmd == nullptr) return nullptr;
    cmd->setElementId(target->getId());
    cmd->setFieldName(fieldName);
    cmd->setChained(true);
    return cmd;
}

template <class Cmd, class Value>
void pastePropsSetSF(KxMetaMgr* meta, KxEffect* target, const char* fieldName, Value value) {
    if (Cmd* cmd = pastePropsCmd<Cmd>(meta, target, fieldName)) {
        cmd->setValue(value);
        KxCmdMgr::executeFor(meta, cmd);
    }
}

// Runs one command for each source element, with its index. A source of three values gives
// commands for indices 0, 1 and 2, and an empty source gives none, so this loop does nothing about
// further elements the target may have.
template <class Cmd, class Field>
void pastePropsSetMF(KxMetaMgr* meta, KxEffect* target, const char* fieldName, SoField* from) {
    const auto* values = static_cast<const Field*>(from);
    for (int i = 0; i < values->getNum(); ++i)
        if (Cmd* cmd = pastePropsCmd<Cmd>(meta, target, fieldName)) {
            cmd->setIndex(static_cast<uint32_t>(i));
            // String elements are handed over as character pointers. The choice is made at compile
            // time, because the other field types have no getString().
            if constexpr (std::is_same_v<Field, SoMFString>)
                cmd->setValue((*values)[i].getString());
            else
                cmd->setValue((*values)[i]);
            KxCmdMgr::executeFor(meta, cmd);
        }
}

}  // namespace

KxPastePropertiesCmd::KxPastePropertiesCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {}

// Copies the base part alone. The effects read from the file are deleted by the command that read
// them, so sharing the pointers would free them twice.
KxPastePropertiesCmd::KxPastePropertiesCmd(const KxPastePropertiesCmd& other) : KxCmd(other) {}

// The source effects live as long as the command or until its next successful read.
KxPastePropertiesCmd::~KxPastePropertiesCmd() { destroyEffects(); }

const QbString& KxPastePropertiesCmd::doGetType() {
    static const QbString name("KxPastePropertiesCmd");
    return name;
}

// Answers for the own name first and then lets the base class check its names.
bool KxPastePropertiesCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPastePropertiesCmd::clone() const {
    return new (std::nothrow) KxPastePropertiesCmd(*this);
}

// A name given to the command wins. Otherwise the text depends on the mode, so setTimingOnly has
// to come before the name is asked for.
QbString KxPastePropertiesCmd::getLocalName() const {
    QbString text = KxCmd::getLocalName();
    return text.getLength() > 0 ? text : pastePropsText(timingOnly ? 61453 : 61451);
}

QbString KxPastePropertiesCmd::getToolTip() const {
    QbString text = KxCmd::getToolTip();
    return text.getLength() > 0 ? text : pastePropsText(timingOnly ? 61454 : 61452);
}

void KxPastePropertiesCmd::installSlot() {
    // The slot lets the clipboard code create the command without knowing this class. It returns a
    // command that has its path and mode but has not been executed, or null if memory runs out.
    kxAppearanceSlots().makePasteProperties = [](KxMetaMgr* meta, const std::string& file,
                                                 bool timing) -> KxCmd* {
        auto* cmd = new (std::nothrow) KxPastePropertiesCmd(QbString(""), meta);
        if (cmd == nullptr) return nullptr;
        cmd->setPath(QbString(file.c_str()));
        cmd->setTimingOnly(timing);
        return cmd;
    };
}

void KxPastePropertiesCmd::removeSlot() { kxAppearanceSlots().makePasteProperties = {}; }

// Each effect is told to destroy() before it is deleted. Emptying the list makes a second call
// harmless, as happens when a command that has read a file is run again and later destroyed.
void KxPastePropertiesCmd::destroyEffects() {
    for (KxEffect* effect : effects) {
        effect->destroy();
        delete effect;
    }
    effects.clear();
}

// Fails only while reading the file or checking its version, before any target is touched. With no
// selected effects, or none in the file, it still reports Executed.
KxCmd::Result KxPastePropertiesCmd::doExecute() {
    KxProjectFileReader reader;
    if (reader.read(static_cast<const char*>(QbCharString(path))) != KxProjectFileReader::Read)
        return Failed;
    long version = 0;
    // A file whose version is refused leaves both fileVersion and the effects of an earlier run as
    // they were.
    if (!reader.pasteVersion(kNewestVersion, version)) return Failed;
    fileVersion = version;
    // A second execution reads the file afresh.
    destroyEffects();
    readEffects(reader.getDatabaseText(), reader.getRoot(), version);

    KxMetaMgr* meta = getMetaMgr();
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    // The targets are collected before anything is pasted, so the loop below does not depend on
    // the selection while commands run. Selected elements that are not effects are skipped.
    std::vector<KxEffect*> targets;
    if (selection != nullptr)
        for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
            if (auto* effect =
                    dynamic_cast<KxEffect*>(selection->getSelectedElement(static_cast<int>(i))))
                targets.push_back(effect);
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    // Sources are applied in file order. If two of them supply the same field, the later value is
    // the one that remains.
    for (KxEffect* target : targets) {
        for (KxEffect* source : effects)
            timingOnly ? pasteTiming(source, target) : pasteAll(source, target);
        // Refreshed once for each target, after all sources have been applied.
        if (pages != nullptr) pages->updateProperties(target);
    }
    return Executed;
}

void KxPastePropertiesCmd::readEffects(const std::string& text, ZvCullingGroup* root,
                                       long version) {
    // Shared by all reads of this file, so that a record can find earlier ones by their number
    // there.
    KxElementIdMap dictionary{KxHashOnUint32_t()};
    QbString records(text.c_str());
    std::vector<KxElement*> others;
    for (;;) {
        int success = 1;
        KxElement* element = KxElement::createAndReadInstance(
            records, dictionary, success, getMetaMgr(), root, static_cast<int>(version));
        // Null ends the loop, and the effects read up to that point are kept.
        if (element == nullptr) break;
        if (auto* effect = dynamic_cast<KxEffect*>(element)) {
            // An effect that was not built completely is dropped and ends the reading, but those
            // before it stay usable.
            if (effect->isBuiltOK() == 0) {
                KxElement::discardRead(dictionary, effect);
                break;
            }
            effects.push_back(effect);
        } else if (auto* wire = dynamic_cast<KxWire*>(element)) {
            // Free at once: a wire is listed by the effects it joins.
            KxElement::discardRead(dictionary, wire);
        } else {
            // Kept to the end: later records name assets by number.
            others.push_back(element);
        }
    }
    // Nothing here is in the document: what is not pasted from is freed.
    for (KxEffect* effect : effects) effect->freeTempAssetList();
    // Freed in reverse order of reading, because later records can refer to earlier ones.
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        (*it)->destroy();
        delete *it;
    }
}

// Goes through all parts of the target, then carries ease values over to fields of another name.
// Rewiring comes last, so that it sees the effect of both steps.
void KxPastePropertiesCmd::pasteAll(KxEffect* source, KxEffect* target) {
    // These three values must be read before the first paste, since the commands run at once and
    // change the target. A negative duration means that it has no fixed end.
    const int instant = pastePropsInstant(target);
    const bool indefinite = target->getDuration() < 0;
    const long stopTap = target->getTapIndex(KxEffect::TAP_STOP_TIME);
    for (uint32_t i = 0; i < target->getNumSubEffects(); ++i)
        copySameTypeFields(source, target, target->getSubEffect(i));
    mapEaseFields(source, target);
    rewireIfChanged(target, instant, indefinite, stopTap);
}

// Like pasteAll, but limited to timing. Clock and ease parts are copied in full, and from other
// parts only the two fields that tell instant from gradual are taken.
void KxPastePropertiesCmd::pasteTiming(KxEffect* source, KxEffect* target) {
    const int instant = pastePropsInstant(target);
    const bool indefinite = target->getDuration() < 0;
    const long stopTap = target->getTapIndex(KxEffect::TAP_STOP_TIME);
    for (uint32_t i = 0; i < target->getNumSubEffects(); ++i) {
        KxSubEffect* part = target->getSubEffect(i);
        if (pastePropsOfType(part, "MasterClock") || pastePropsOfType(part, "EaseSubEffect")) {
            copySameTypeFields(source, target, part);
            continue;
        }
        // A part without a prototype node has no field data and is passed over by the loop
        // condition.
        ZvProtoUse* node = part->getProto();
        const SoFieldData* data = node != nullptr ? node->getFieldData() : nullptr;
        for (int j = 0; data != nullptr && j < data->getNumFields(); ++j) {
            const SbName& name = data->getFieldName(j);
            if (name != SbName("isInstant") && name != SbName("instantOrGradual")) continue;
            SoField* to = data->getField(node, j);
            if (!pastePropsWanted(node, to)) continue;
            // The source field is looked up by name in all parts, whatever their type. If several
            // parts have it, each is pasted in turn and the last one stays.
            for (uint32_t k = 0; k < source->getNumSubEffects(); ++k)
                if (SoField* from =
                        source->getSubEffect(k)->findFieldByName(QbString(name.getString())))
                    pasteField(from, to, target, name.getString());
        }
    }
    // The comparison is made before the ease fields are mapped, which is the reverse of the order
    // in pasteAll.
    rewireIfChanged(target, instant, indefinite, stopTap);
    mapEaseFields(source, target);
}

// Looks for source parts with exactly the same type id. Where several match, they are copied one
// after another and the last value remains.
void KxPastePropertiesCmd::copySameTypeFields(KxEffect* source, KxEffect* target,
                                              KxSubEffect* part) {
    ZvProtoUse* node = part != nullptr ? part->getProto() : nullptr;
    const SoFieldData* data = node != nullptr ? node->getFieldData() : nullptr;
    if (data == nullptr) return;
    for (uint32_t k = 0; k < source->getNumSubEffects(); ++k) {
        KxSubEffect* match = source->getSubEffect(k);
        if (match->getTypeId() != part->getTypeId()) continue;
        ZvProtoUse* from = match->getProto();
        const SoFieldData* fromData = from != nullptr ? from->getFieldData() : nullptr;
        if (fromData == nullptr) continue;
        // Same type, same prototype: fields match by index. The copy comes
        // from a file, so its count is checked all the same.
        const int count = std::min(data->getNumFields(), fromData->getNumFields());
        // The smaller count bounds the loop, so with 12 fields in the target and 10 in the source,
        // indices 0 to 9 are tried. The field name for the command comes from the source side.
        for (int j = 0; j < count; ++j) {
            SoField* to = data->getField(node, j);
            if (!pastePropsWanted(node, to)) continue;
            pasteField(fromData->getField(from, j), to, target,
                       fromData->getFieldName(j).getString());
        }
    }
}

// Effects describe a soft start and stop either by ease times or by damp durations. This carries a
// value across when source and target use different names, and then sets easeFraction to suit.
void KxPastePropertiesCmd::mapEaseFields(KxEffect* source, KxEffect* target) {
    KxPropertyTable& from = source->getPropertyTable();
    bool eased = false;
    bool damped = false;
    // pasteField skips a pair when either field is null or their types differ.
    const auto paste = [&](const char* sourceName, const char* targetName) {
        pasteField(from.getField(QbString(sourceName)),
                   target->getPropertyTable().getField(QbString(targetName)), target, targetName);
    };
    // Applies when the target knows only the damp name. A source easeInTime is then written to
    // dampStartDuration, and easeFraction is switched on below.
    if (pastePropsHas(source, "easeInTime") && !pastePropsHas(target, "easeInTime") &&
        pastePropsHas(target, "dampStartDuration")) {
        paste("easeInTime", "dampStartDuration");
        eased = true;
    }
    // The end of the effect is handled apart from the start, so a target may need one mapping and
    // not the other.
    if (pastePropsHas(source, "easeOutTime") && !pastePropsHas(target, "easeOutTime") &&
        pastePropsHas(target, "dampStopDuration")) {
        paste("easeOutTime", "dampStopDuration");
        eased = true;
    }
    // The opposite direction asks for both names on the target: dampStartDuration has a field of
    // its own there, and easeInTime gets the same value.
    if (pastePropsHas(source, "dampStartDuration") && pastePropsHas(target, "dampStartDuration") &&
        pastePropsHas(target, "easeInTime")) {
        paste("dampStartDuration", "easeInTime");
        damped = true;
    }
    if (pastePropsHas(source, "dampStopDuration") && pastePropsHas(target, "dampStopDuration") &&
        pastePropsHas(target, "easeOutTime")) {
        paste("dampStopDuration", "easeOutTime");
        damped = true;
    }
    // If both flags are set, the second call runs last and easeFraction ends up off.
    if (eased) setEaseFraction(target, true);
    if (damped) setEaseFraction(target, false);
}

// The boolean command takes its value as an integer, hence 1 or 0.
void KxPastePropertiesCmd::setEaseFraction(KxEffect* target, bool on) {
    pastePropsSetSF<KxSetSFBoolCmd>(getMetaMgr(), target, "easeFraction", on ? 1 : 0);
}

// Compares the target with the state noted before the paste. Going from gradual to instant rewires
// the stop output, while going from instant to gradual with a fixed duration returns early.
void KxPastePropertiesCmd::rewireIfChanged(KxEffect* target, int instant, bool indefinite,
                                           long stopTap) {
    const int instantNow = pastePropsInstant(target);
    const bool indefiniteNow = target->getDuration() < 0;
    if (instantNow == instant && indefiniteNow == indefinite) return;
    // Only when the stop output no longer fires.
    if (instantNow == 0 && !indefiniteNow) return;
    // Without a top-level view for this manager there is nothing to rewire. The tap index is the
    // one from before the paste, which is why callers read it first.
    if (KxLGTopLevel* view = KxLGTopLevel::find(getMetaMgr()))
        view->rewireStopOutput(target, stopTap);
}

// Chooses the command class from the field's type. The target field serves only for its type, as
// the value reaches it through the command. Types not listed here are passed over silently.
void KxPastePropertiesCmd::pasteField(SoField* from, SoField* to, KxEffect* target,
                                      const char* fieldName) {
    // The type ids must be identical. The static casts below depend on this, because they convert
    // the source field by the type found on the target.
    if (from == nullptr || to == nullptr || from->getTypeId() != to->getTypeId()) return;
    KxMetaMgr* meta = getMetaMgr();
    const SoType type = to->getTypeId();
    if (type == SoSFBool::getClassTypeId())
        pastePropsSetSF<KxSetSFBoolCmd>(meta, target, fieldName,
                                        static_cast<SoSFBool*>(from)->getValue() ? 1 : 0);
    else if (type == SoSFInt32::getClassTypeId())
        pastePropsSetSF<KxSetSFInt32Cmd>(
            meta, target, fieldName, static_cast<int>(static_cast<SoSFInt32*>(from)->getValue()));
    else if (type == SoSFFloat::getClassTypeId())
        pastePropsSetSF<KxSetSFFloatCmd>(meta, target, fieldName,
                                         static_cast<SoSFFloat*>(from)->getValue());
    else if (type == SoSFTime::getClassTypeId())
        pastePropsSetSF<KxSetSFTimeCmd>(meta, target, fieldName,
                                        static_cast<SoSFTime*>(from)->getValue());
    else if (type == SoSFColor::getClassTypeId())
        pastePropsSetSF<KxSetSFColorCmd>(meta, target, fieldName,
                                         static_cast<SoSFColor*>(from)->getValue());
    else if (type == SoSFRotation::getClassTypeId())
        pastePropsSetSF<KxSetSFRotationCmd>(meta, target, fieldName,
                                            static_cast<SoSFRotation*>(from)->getValue());
    else if (type == SoSFString::getClassTypeId())
        pastePropsSetSF<KxSetSFStringCmd>(meta, target, fieldName,
                                          static_cast<SoSFString*>(from)->getValue().getString());
    else if (type == SoSFVec2f::getClassTypeId())
        pastePropsSetSF<KxSetSFVec2fCmd>(meta, target, fieldName,
                                         static_cast<SoSFVec2f*>(from)->getValue());
    else if (type == SoSFVec3f::getClassTypeId())
        pastePropsSetSF<KxSetSFVec3fCmd>(meta, target, fieldName,
                                         static_cast<SoSFVec3f*>(from)->getValue());
    else if (type == SoMFColor::getClassTypeId())
        pastePropsSetMF<KxSet1MFColorCmd, SoMFColor>(meta, target, fieldName, from);
    else if (type == SoMFFloat::getClassTypeId())
        pastePropsSetMF<KxSet1MFFloatCmd, SoMFFloat>(meta, target, fieldName, from);
    else if (type == SoMFInt32::getClassTypeId())
        pastePropsSetMF<KxSet1MFInt32Cmd, SoMFInt32>(meta, target, fieldName, from);
    else if (type == SoMFRotation::getClassTypeId())
        pastePropsSetMF<KxSet1MFRotationCmd, SoMFRotation>(meta, target, fieldName, from);
    else if (type == SoMFString::getClassTypeId())
        pastePropsSetMF<KxSet1MFStringCmd, SoMFString>(meta, target, fieldName, from);
    else if (type == SoMFVec2f::getClassTypeId())
        pastePropsSetMF<KxSet1MFVec2fCmd, SoMFVec2f>(meta, target, fieldName, from);
    else if (type == SoMFVec3f::getClassTypeId())
        pastePropsSetMF<KxSet1MFVec3fCmd, SoMFVec3f>(meta, target, fieldName, from);
}
