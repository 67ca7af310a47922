/*
 * Reads another project file and moves its contents into the open document. doExecute checks that
 * the file can be read and that its version is known, then rebuild consumes the database text
 * strictly in order: file manager data, asset manager data, document properties, and element
 * records up to the end. Members of the imported top group, effects and wires go to the document's
 * managers, while the top group and the on-load initiator serve only during the read and are
 * deleted. A failure in rebuild is undone by removeAdded in doExecute.
 */
#include <document/KxImportTarnelCmd.h>

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxProjectFileReader.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvGroup.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <sstream>

KxImportTarnelCmd::KxImportTarnelCmd(const QbString& name, KxMetaMgr* meta)
    : KxPasteElementsCmd(name, meta) {}

KxImportTarnelCmd::KxImportTarnelCmd(const KxImportTarnelCmd& other) : KxPasteElementsCmd(other) {}

KxImportTarnelCmd::~KxImportTarnelCmd() = default;

const QbString& KxImportTarnelCmd::doGetType() {
    static const QbString name("KxImportTarnelCmd");
    return name;
}

bool KxImportTarnelCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxPasteElementsCmd::isOfType(name);
}

QbCmd* KxImportTarnelCmd::clone() const { return new (std::nothrow) KxImportTarnelCmd(*this); }

QbString KxImportTarnelCmd::getLocalName() const {
    QbString text;
    KxResourceMgr::loadString(QbString("document"), 11, text);
    return text;
}

QbString KxImportTarnelCmd::getToolTip() const {
    QbString text;
    KxResourceMgr::loadString(QbString("document"), 12, text);
    return text;
}

void KxImportTarnelCmd::post(unsigned long message) const {
    KxErrorMgr::postErrorMessage(QbString("tarnel"), message,
                                 static_cast<const char*>(QbCharString(fileName)), 0);
}

QbCmd::Result KxImportTarnelCmd::doExecute() {
    // A redo returns before a reader is made, so the project file is not read a second time.
    if (redoPending) return doRedo();
    KxProjectFileReader reader;
    switch (reader.read(static_cast<const char*>(QbCharString(fileName)))) {
        case KxProjectFileReader::CannotOpen: post(kMsgCannotOpen); return Failed;
        case KxProjectFileReader::NotProject: post(kMsgNotProject); return Failed;
        case KxProjectFileReader::NoDatabaseText:
            // The header is judged first, as for any project file.
            if (!reader.hasVersion()) {
                post(kMsgNotProject);
            } else {
                // A version equal to or below the newest known one means the database itself is at
                // fault; only a higher one is reported as too new.
                post(reader.getVersion() > kNewestVersion ? kMsgTooNew : kMsgBadDatabase);
            }
            return Failed;
        case KxProjectFileReader::Read: break;
    }
    // Text was found, but without a version it can neither be compared below nor handed to the
    // managers.
    if (!reader.hasVersion()) {
        post(kMsgNotProject);
        return Failed;
    }
    if (reader.getVersion() > kNewestVersion) {
        post(kMsgTooNew);
        return Failed;
    }
    if (!rebuild(reader.getDatabaseText(), reader.getRoot(), reader.getVersion())) {
        // A rebuild that stopped part-way would leave elements no undo step
        // can reach: take them back out.
        removeAdded();
        post(kMsgBadDatabase);
        return Failed;
    }
    return Executed;
}

// Returns false at the first failure and leaves what was already added in the document, so the
// caller must clean up.
bool KxImportTarnelCmd::rebuild(const std::string& text, ZvCullingGroup* root, long version) {
    KxMetaMgr* meta = getMetaMgr();
    auto* files = meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    auto* effects = meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
    auto* properties =
        meta != nullptr ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr()) : nullptr;
    if (files == nullptr || assets == nullptr || effects == nullptr || properties == nullptr)
        return false;

    std::istringstream stream(text);
    if (!files->read(stream, static_cast<const char*>(QbCharString(fileName)), version, true))
        return false;
    // Takes what the file manager left unread in the stream; the next readers continue from there.
    QbString rest(
        std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>())
            .c_str());
    if (!assets->read(rest, static_cast<int>(version))) return false;
    // The imported page size, fallback and colours are not applied.
    std::string afterAssets = static_cast<const char*>(QbCharString(rest));
    // The properties still have to be stepped over, because the element records start right behind
    // them.
    if (!properties->skipDocProperties(afterAssets)) return false;

    QbString records(afterAssets.c_str());
    // Collects the elements as they are read. An element deleted below must be forgotten here
    // first, or a later lookup could return a dead pointer.
    KxElementIdMap dictionary{KxHashOnUint32_t()};
    KxEffect* importedInitiator = nullptr;
    std::vector<KxElement*> setAside;  // the imported top group and initiator
    bool ok = true;
    for (;;) {
        int success = 1;
        KxElement* element = KxElement::createAndReadInstance(records, dictionary, success, meta,
                                                              root, static_cast<int>(version));
        // No element means either the end of the records or a failed read; success tells them
        // apart.
        if (element == nullptr) {
            ok = success != 0;
            break;
        }
        giveDefaultName(element);
        if (element->isOfType(KxAsset::getClassTypeId())) {
            auto* asset = static_cast<KxAsset*>(element);
            auto* top = dynamic_cast<KxTopGroupAsset*>(asset);
            // Set aside before the checks, so that a group that fails them is still deleted at the
            // end.
            setAside.push_back(element);
            // Only the imported top group stands alone in the database.
            if (asset->getProto() == nullptr || top == nullptr) {
                ok = false;
                break;
            }
            reindexGroupChildren(top);
            // Index 0 is removed until the group is empty, so the members move over in their own
            // order. A member has left the imported group before the document's manager is offered
            // it.
            while (top->getSize() > 0) {
                KxAsset* member = top->remove(static_cast<unsigned long>(0));
                if (member == nullptr || !assets->addAsset(member, 0, 1)) {
                    // A refused member belongs to neither group, so it has to be freed here.
                    if (member != nullptr) {
                        KxElement::forgetElement(dictionary, member);
                        member->destroy();
                        delete member;
                    }
                    ok = false;
                    break;
                }
                addElementToSelect(member);
            }
            // The break above leaves only the member loop; this one ends the reading of records.
            if (!ok) break;
        } else if (element->isOfType(KxEffect::getClassTypeId())) {
            auto* effect = static_cast<KxEffect*>(element);
            // The initiator is not added to the document, only remembered so that its wires can be
            // recognised.
            if (isOnLoadInitiator(effect)) {
                importedInitiator = effect;
                setAside.push_back(element);
                continue;
            }
            if (!effects->addEffect(effect, 0)) {
                KxElement::forgetElement(dictionary, effect);
                effect->destroy();
                delete effect;
                ok = false;
                break;
            }
            effect->fixAssetXforms(static_cast<int>(version));
            // An effect is selected on its own only if its first asset is missing or not already
            // selected. One acting on a member just moved over is left out, as its asset stands
            // for it.
            KxAsset* first = effect->getAsset(0);
            if (first == nullptr || std::find(elementsToSelect.begin(), elementsToSelect.end(),
                                              first) == elementsToSelect.end())
                addElementToSelect(effect);
            // The effect is already in the document at this point, so a failure here relies on the
            // caller's removeAdded.
            if (effect->isBuiltOK() == 0) {
                ok = false;
                break;
            }
        } else if (element->isOfType(KxWire::getClassTypeId())) {
            auto* wire = static_cast<KxWire*>(element);
            // A wire from the imported initiator is not kept. Its target effect and input index go
            // to the same position in two lists, from which the caller can wire the document's own
            // initiator. This works only if the initiator's record comes before its wires.
            if (importedInitiator != nullptr && wire->getFromEffect() == importedInitiator &&
                wire->getToEffect() != nullptr) {
                onLoadEffects.push_back(wire->getToEffect());
                onLoadEffectIndices.set1Value(onLoadEffectIndices.getNum(),
                                              static_cast<int32_t>(wire->getToIndex()));
                wire->cleanUpConnections(nullptr);
                KxElement::forgetElement(dictionary, wire);
                wire->destroy();
                delete wire;
                continue;
            }
            // A wire needs an effect at both ends; one without, or one the manager refuses, is
            // disconnected and freed before the import fails.
            if (wire->getFromEffect() == nullptr || wire->getToEffect() == nullptr ||
                !effects->addWire(wire, 0)) {
                wire->cleanUpConnections(nullptr);
                KxElement::forgetElement(dictionary, wire);
                wire->destroy();
                delete wire;
                ok = false;
                break;
            }
        }
    }
    // Done before the rows are rebuilt, so that the dictionary no longer leads to the elements
    // about to be deleted.
    for (KxElement* element : setAside) KxElement::forgetElement(dictionary, element);
    // Rows are rebuilt only after a complete import and for versions from 10 up; a document
    // without a top group or row list is passed over.
    if (ok && version > 9)
        if (KxTopGroupAsset* top = assets->getTopLevelGroup())
            if (auto* rows = dynamic_cast<KxLGRowList*>(top->getGenericData(QbString("RowList"))))
                rows->reconstruct(dictionary);
    // Runs on success and failure alike. It waits until here because the wires read above were
    // compared with the initiator and may have pointed to it.
    for (KxElement* element : setAside) {
        element->destroy();
        delete element;
    }
    return ok;
}
