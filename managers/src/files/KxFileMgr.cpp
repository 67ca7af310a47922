/*
 * Keeps a use-counted registry of the local files that a project's elements name, and writes the
 * world to disk. Asset and effect callbacks add, move and drop uses, and a record is deleted when
 * its total falls to zero. Both ways of saving end in writeToFile, which changes the live scene
 * for the length of the write, builds the whole text in memory and then puts transforms, effects
 * and selection back: saveToPath goes through a temporary file, writeDoc through the stream that
 * openStdioFile opened. write and read store the registry itself as text and must keep to the same
 * order of items.
 */
#include <framework/KxApp.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <framework/KxFieldSheetElement.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSubEffect.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxVRMLCompressor.h>
#include <publishcore/PrDocument.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>
#include <scenecore/SbString.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

const char* const KxFileMgr::gMyName = "KxFileMgr";
const QbCallbackID KxFileMgr::ELEMENT_UI_CB(QbString("ELEMENT_UI_CB"));

namespace {

// One hook serves every file manager. As a function-local static it is built on first use, so it
// is ready even for a call made during static initialisation.
KxFileMgr::WriteFaultHook& writeFaultHook() {
    static KxFileMgr::WriteFaultHook hook;
    return hook;
}

const QbCallbackID effectAddedId(QbString("EFFECT_ADDED_CB"));
const QbCallbackID effectDeletedId(QbString("EFFECT_DELETED_CB"));

const char* const projectHeader = "#VRML V2.0 utf8 Nimbra Velora v25";
const char* const exportHeader = "#VRML V2.0 utf8 Nimbra Velora";

// The running application decides the header. The constants serve only when there is none, and
// then any kind other than WRITE_EXPORT gets the project header.
const char* fileHeader(int kind) {
    if (KxApp* app = KxApp::getApp()) return app->getFileHeader(kind);
    return kind == KxFileMgr::WRITE_EXPORT ? exportHeader : projectHeader;
}

// SoOutput calls this when the text outgrows its buffer, so the first buffer has to come from
// malloc and the last has to go to free.
void* growWriteBuffer(void* buffer, std::size_t size) { return std::realloc(buffer, size); }

// The VRML97 text of `root` with the header of `kind`, written to memory.
std::string worldText(ZvNode* root, int kind, std::size_t initial) {
    ZvFileContext context;
    SoOutput out;
    out.setBuffer(std::malloc(initial), initial, growWriteBuffer);
    ZvWriteAction action(&context, &out);
    out.setHeaderString(SbString(fileHeader(kind)));
    action.apply(root);
    void* buffer = nullptr;
    std::size_t size = 0;
    // The buffer may have moved while it grew, so its address and the length written are asked for
    // only after the action has run.
    out.getBuffer(buffer, size);
    std::string text(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return text;
}

// One background of a document shows in what is written: the first.
void showFirstBackgroundOnly(KxAssetMgr* assets) {
    // The flag is set in the assets' own property tables and stays set after the write. With three
    // backgrounds, the first in list order gets 1 and the other two get 0.
    if (assets == nullptr || assets->getAssetList() == nullptr) return;
    bool first = true;
    for (KxAsset* asset : *assets->getAssetList()) {
        auto* background = dynamic_cast<KxBackgroundAsset*>(asset);
        if (background == nullptr) continue;
        background->getPropertyTable().setValue(QbString("show"), first ? 1 : 0);
        first = false;
    }
}

// An asset's "xforms" names the transforms that hold it, and a file may not
// refer to a node from inside it: the chains of `asset` and of its members
// are left out of what is written, and put back after.
void forAssetAndMembers(KxAsset* asset, void (KxAsset::*step)()) {
    // The asset comes first, then its members at every depth. One walk serves both setXformsAside
    // and putXformsBack, so the two reach the same assets as long as no group changes in between.
    if (asset == nullptr) return;
    (asset->*step)();
    if (auto* group = dynamic_cast<KxBasicGroupAsset*>(asset))
        for (KxAsset* member : group->getAssetList()) forAssetAndMembers(member, step);
}

// A group's members name its instance in "parent", which only the
// authoring reads back; a player refuses a node named from inside it. The
// worlds written for players leave every member's "parent" out.
using ParentsAside = std::vector<std::pair<SoSFNode*, SoNode*>>;

// Fills `aside` with each field it empties and the node that field held. A member without a
// "parent" value is not listed, but its own members are still visited.
void setParentsAside(KxAsset* asset, ParentsAside& aside) {
    auto* group = dynamic_cast<KxBasicGroupAsset*>(asset);
    if (group == nullptr) return;
    for (KxAsset* member : group->getAssetList()) {
        if (member == nullptr) continue;
        SoField* field = member->getPropertyTable().getField(QbString("parent"));
        auto* parent = field != nullptr && field->isOfType(SoSFNode::getClassTypeId())
                           ? static_cast<SoSFNode*>(field)
                           : nullptr;
        if (parent != nullptr && parent->getValue() != nullptr) {
            SoNode* node = parent->getValue();
            // Emptying the field drops the field's reference, which may be the last one, so this
            // reference keeps the node alive until putParentsBack.
            node->ref();
            // With notification off, the change does not reach whatever watches the field as if it
            // were an edit. The former setting is restored, since it may have been off already.
            const SbBool notified = parent->enableNotify(FALSE);
            parent->setValue(nullptr);
            parent->enableNotify(notified);
            aside.emplace_back(parent, node);
        }
        setParentsAside(member, aside);
    }
}

// The field takes its own reference before the one held here is dropped. Clearing the list makes a
// second call do nothing.
void putParentsBack(ParentsAside& aside) {
    for (auto& [parent, node] : aside) {
        const SbBool notified = parent->enableNotify(FALSE);
        parent->setValue(node);
        parent->enableNotify(notified);
        node->unref();
    }
    aside.clear();
}

// A node that moves an asset holds the asset's transform, which also holds
// that node: players that walk the graph take the USE inside its own node
// for a cycle. The worlds written for players route the node's position and
// heading to the transform in its place, which does what the node's script
// does with the transform.
struct TransformRoutes {
    // An emptied field, the transform it held, kept alive by one reference, and the two routes
    // that stand in for it.
    struct Held {
        SoSFNode* field;
        SoNode* transform;
        std::vector<std::pair<SoField*, SoField*>> routes;
    };
    std::vector<Held> held;

    // Visits the sub-effects of every effect and acts only where the node's "_assetTransform"
    // holds a ZvTransform. Must be paired with putBack, which alone releases the references and
    // removes the routes.
    void setAside(KxEffectMgr* effects) {
        if (effects == nullptr) return;
        static const std::pair<const char*, const char*> events[] = {
            {"position_changed", "translation"}, {"orientation_changed", "rotation"}};
        for (const auto& [id, effect] : effects->getAllEffects()) {
            if (effect == nullptr) continue;
            for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i) {
                KxSubEffect* sub = effect->getSubEffect(i);
                ZvProtoUse* node = sub != nullptr ? sub->getProto() : nullptr;
                if (node == nullptr) continue;
                auto* field = dynamic_cast<SoSFNode*>(node->getField(SbName("_assetTransform")));
                auto* transform =
                    field != nullptr ? dynamic_cast<ZvTransform*>(field->getValue()) : nullptr;
                if (transform == nullptr) continue;
                Held entry{field, transform, {}};
                for (const auto& [eventOut, target] : events) {
                    SoField* from = sub->findOutputField(QbString(eventOut));
                    SoField* to = transform->getField(SbName(target));
                    // A route that exists already is neither added nor listed, so putBack cannot
                    // remove one that was not made here. The entry then ends with fewer than two
                    // routes and the node keeps its transform.
                    if (from == nullptr || to == nullptr || ZvRoute::routeExists(from, to))
                        continue;
                    if (ZvRoute::add(from, to, 1, 1, 0) != 0) entry.routes.emplace_back(from, to);
                }
                // Without both routes the node keeps the transform.
                if (entry.routes.size() != 2) {
                    // At most one route was added in this case. It is taken out again so that it
                    // does not drive the transform alongside the node.
                    for (auto& [from, to] : entry.routes) ZvRoute::remove(from, to);
                    continue;
                }
                transform->ref();
                const SbBool notified = field->enableNotify(FALSE);
                field->setValue(nullptr);
                field->enableNotify(notified);
                held.push_back(std::move(entry));
            }
        }
    }

    void putBack() {
        for (Held& entry : held) {
            // The routes go before the transform returns to the field, so the node and the routes
            // do not drive it at the same time.
            for (auto& [from, to] : entry.routes) ZvRoute::remove(from, to);
            const SbBool notified = entry.field->enableNotify(FALSE);
            entry.field->setValue(entry.transform);
            entry.field->enableNotify(notified);
            entry.transform->unref();
        }
        held.clear();
    }
};

}  // namespace

// producerEngine is built from the other two objects, so both have to be declared before it in the
// class. Without a meta manager no callbacks are set up.
KxFileMgr::KxFileMgr(KxMetaMgr* docMgrs)
    : KxMgr(docMgrs),
      packageManager(std::make_unique<PrPackageManager>()),
      msgManager(std::make_unique<PrMsgManager>()),
      producerEngine(std::make_unique<PrProducerEngine>(*packageManager, *msgManager)) {
    packageManager->SetGzip(true);
    packageManager->SetFloatPrecision(4);
    if (docMgrs == nullptr) return;
    if (QbMgr* assets = docMgrs->getAssetMgr()) {
        assets->addCallback(KxAssetMgr::ASSET_ADDED_CB, assetAddedCB, this);
        assets->addCallback(KxAssetMgr::ASSET_DELETED_CB, assetDeletedCB, this);
    }
    if (QbMgr* effects = docMgrs->getEffectMgr()) {
        // Effects share the handlers of assets; carriesUrl picks out the elements that matter.
        effects->addCallback(effectAddedId, assetAddedCB, this);
        effects->addCallback(effectDeletedId, assetDeletedCB, this);
    }
}

// Callbacks are removed with the same id, function and client data they were added with; one left
// behind would call into a deleted object. Records still registered are deleted whatever their
// counts.
KxFileMgr::~KxFileMgr() {
    if (KxMetaMgr* docMgrs = getMetaMgr()) {
        if (QbMgr* assets = docMgrs->getAssetMgr()) {
            assets->removeCallback(KxAssetMgr::ASSET_ADDED_CB, assetAddedCB, this);
            assets->removeCallback(KxAssetMgr::ASSET_DELETED_CB, assetDeletedCB, this);
        }
        if (QbMgr* effects = docMgrs->getEffectMgr()) {
            effects->removeCallback(effectAddedId, assetAddedCB, this);
            effects->removeCallback(effectDeletedId, assetDeletedCB, this);
        }
    }
    for (auto& entry : registry) delete entry.second;
    registry.clear();
    if (openFile != nullptr) std::fclose(openFile);
}

// Until this or a read() without merge has run there is no main file, and getPublishFile returns
// an empty string.
void KxFileMgr::init() {
    mainFile = std::make_unique<KxMainFile>(this);
    mainFile->init();
}

// For "/w/a.vlr" the project directory becomes "/w/", with its final slash. toRelative and
// toAbsolute work against it.
void KxFileMgr::setVlrFile(const std::string& path) { projectDir = Dirname(path, true); }

std::string KxFileMgr::getPublishFile() const {
    return mainFile ? mainFile->getMainPublishFile() : std::string();
}

void KxFileMgr::setCompressed(bool on) {
    packageManager->SetGzip(on);
    if (downloadMeter != nullptr) downloadMeter->recompute();
}

bool KxFileMgr::isCompressed() const { return packageManager->GetGzip(); }

// ---- registry ----

std::string KxFileMgr::normalise(const std::string& name) const {
    std::string path;
    return convertUrlToDos(name, path) ? path : name;
}

KxFile* KxFileMgr::get(const std::string& name) const {
    const auto found = registry.find(normalise(name));
    return found != registry.end() ? found->second : nullptr;
}

// totalUses counts direct and child uses together, directUses only the direct ones. With
// usesToClaim at 2, the first two direct calls only bring it down to 0, and the third raises both
// counts by one. A missing record is created first.
void KxFileMgr::refImpl(const std::string& name, bool child) {
    const std::string key = normalise(name);
    KxFile* file = get(key);
    if (file == nullptr) {
        file = new KxFile(this, key);
        file->init();
        registry.emplace(key, file);
    }
    if (child) {
        ++file->totalUses;
    } else if (file->usesToClaim > 0) {
        // Counted when the record was read with the project.
        --file->usesToClaim;
    } else {
        ++file->directUses;
        ++file->totalUses;
    }
}

// The counterpart of refImpl: an unknown name is ignored and the counts stop at zero. The record
// goes when totalUses reaches zero, so a pointer obtained from get() may be dangling after this
// call.
void KxFileMgr::unrefImpl(const std::string& name, bool child) {
    const auto found = registry.find(normalise(name));
    if (found == registry.end()) return;
    KxFile* file = found->second;
    if (file->totalUses > 0) --file->totalUses;
    if (!child && file->directUses > 0) --file->directUses;
    if (file->totalUses != 0) return;
    // Erased before destroy(), so that a lookup made during destroy() no longer finds a record
    // that is about to be deleted.
    registry.erase(found);
    file->destroy();
    delete file;
}

// The registry still owns the records; the pointers are good only until a record is dropped or
// replaced.
std::vector<KxFile*> KxFileMgr::records() const {
    std::vector<KxFile*> out;
    for (const auto& entry : registry) out.push_back(entry.second);
    return out;
}

void KxFileMgr::updateElementUserInterfaces() const {
    for (const auto& entry : registry) entry.second->updateElementUI();
}

namespace {
// The local file a value names: a "file:" URL decoded, a plain path as it
// is; false for the empty value and for a URL of any other scheme, which
// is never registered.
bool localFileOf(const std::string& value, std::string& path) {
    if (value.empty()) return false;
    if (KxFileMgr::convertUrlToDos(value, path)) return true;
    // A "file:" value that convertUrlToDos refused, such as "file:a.png", stops here and is not
    // taken for a plain path.
    if (value.find("://") != std::string::npos || value.rfind("file:", 0) == 0) return false;
    path = value;
    return true;
}

// Only the first value of the property counts, even if it holds several.
bool elementUrlPath(KxFieldSheetElement* element, const QbString& property, std::string& path) {
    SbString value;
    element->getPropertyTable().get1Value(property, 0, value);
    return localFileOf(value.getString(), path);
}

// The callers cast what passes here to KxFieldSheetElement without a check, so a type accepted
// here must derive from that class.
bool carriesUrl(KxElement* element) {
    if (dynamic_cast<KxURLAsset*>(element) != nullptr) return true;
    // Types are stored without their two-letter prefix; subtypes count too.
    const KxElementType lookSwap = KxElementType::fromName(QbString("LookSwapEffect"));
    return !lookSwap.isBad() && element->getTypeId().isDerivedFrom(lookSwap);
}
}  // namespace

void KxFileMgr::addElementUrl(KxFieldSheetElement* element, const QbString& property) {
    std::string path;
    if (!elementUrlPath(element, property, path)) return;
    // The use is added first because the lookup below finds nothing until the file has a record.
    ref(path);
    if (KxFile* file = get(path)) file->addElement(element);
}

void KxFileMgr::deleteElementUrl(KxFieldSheetElement* element, const QbString& property) {
    std::string path;
    if (!elementUrlPath(element, property, path)) return;
    KxFile* file = get(path);
    if (file == nullptr) return;
    // The element leaves the record before the use is dropped, since dropping the last use deletes
    // the record.
    file->deleteElement(element);
    unref(path);
}

// The void pointer is read as a KxElement pointer, so the sender must have passed exactly that
// type.
void KxFileMgr::elementAdded(void* callData) {
    auto* element = static_cast<KxElement*>(callData);
    if (element == nullptr || !carriesUrl(element)) return;
    auto* sheet = static_cast<KxFieldSheetElement*>(element);
    sheet->addCallback(KxURLAsset::URL_CHANGED_CB, urlChangedCB, this);
    addElementUrl(sheet, QbString("url"));
}

void KxFileMgr::elementDeleted(void* callData) {
    auto* element = static_cast<KxElement*>(callData);
    if (element == nullptr || !carriesUrl(element)) return;
    auto* sheet = static_cast<KxFieldSheetElement*>(element);
    sheet->removeCallback(KxURLAsset::URL_CHANGED_CB, urlChangedCB, this);
    deleteElementUrl(sheet, QbString("url"));
}

// Relies on being called while the element still holds its old value: the new URL comes from the
// call data, the old one from the property table. If the new value names no local file, only the
// old use is dropped.
void KxFileMgr::urlChanged(void* callData) {
    auto* data = static_cast<KxUrlCallback*>(callData);
    if (data == nullptr || data->sender == nullptr) return;
    auto* element = static_cast<KxFieldSheetElement*>(data->sender);
    std::string value;
    // The new file gains its use before the old one loses its own, so a
    // record of the same file survives.
    if (localFileOf(static_cast<const char*>(QbCharString(data->url)), value)) {
        ref(value);
        if (KxFile* file = get(value)) file->addElement(element);
    }
    std::string old;
    if (!elementUrlPath(element, data->fieldName, old)) return;
    if (KxFile* file = get(old)) {
        file->deleteElement(element);
        unref(old);
    }
}

// The three static functions are what the callback lists can hold; clientData is the manager given
// to addCallback.
void KxFileMgr::assetAddedCB(QbCallbackObj*, void* clientData, void* callData) {
    static_cast<KxFileMgr*>(clientData)->elementAdded(callData);
}
void KxFileMgr::assetDeletedCB(QbCallbackObj*, void* clientData, void* callData) {
    static_cast<KxFileMgr*>(clientData)->elementDeleted(callData);
}
void KxFileMgr::urlChangedCB(QbCallbackObj*, void* clientData, void* callData) {
    static_cast<KxFileMgr*>(clientData)->urlChanged(callData);
}

PrDocument* KxFileMgr::addDoc(const std::string& name) {
    packageManager->AddDoc(name, false);
    return findDoc(name);
}

// A linear search for the exact input name, null if there is none. It moves the package manager's
// current position, so it must not be called from inside another walk over the documents.
PrDocument* KxFileMgr::findDoc(const std::string& name) const {
    const int count = packageManager->GetDocCount();
    PrDocument* document = packageManager->GetFirstDoc();
    for (int i = 0; i < count && document != nullptr; ++i) {
        if (document->GetInputName() == name) return document;
        document = packageManager->GetNextDoc();
    }
    return nullptr;
}

// ---- project file ----

void KxFileMgr::setWriteFaultHook(WriteFaultHook hook) { writeFaultHook() = std::move(hook); }

// The hook is asked first and can make any write fail. A null stream or zero size then succeeds
// without writing, which lets copyFile consult the hook alone. Flushing here brings a full disk to
// light in this result.
bool KxFileMgr::writeBytes(FILE* fp, const void* data, std::size_t size) {
    if (writeFaultHook() && !writeFaultHook()(size)) return false;
    if (fp == nullptr || size == 0) return true;
    return std::fwrite(data, 1, size, fp) == size && std::fflush(fp) == 0;
}

// A null root succeeds and writes nothing. mainSize is the length before compression, and stays 0
// when compression is off.
bool KxFileMgr::writeToFile(FILE* fp, ZvNode* root, int kind, int compress) {
    mainSize = 0;
    if (root == nullptr) return true;
    if (fp == nullptr) return false;
    KxMetaMgr* docMgrs = getMetaMgr();
    auto* selection =
        docMgrs != nullptr ? dynamic_cast<KxSelectionMgr*>(docMgrs->getSelectionMgr()) : nullptr;
    std::vector<KxElementId> kept;
    // The selection is emptied only if an effect is in it; otherwise it stays untouched and
    // nothing is restored.
    const bool keepSelection =
        selection != nullptr && selection->isElementOfTypeSelected(KxEffect::getClassTypeId());
    if (keepSelection) {
        kept = selection->getSelection();
        selection->flush();
    }
    auto* assets = docMgrs != nullptr ? dynamic_cast<KxAssetMgr*>(docMgrs->getAssetMgr()) : nullptr;
    showFirstBackgroundOnly(assets);
    // The file holds each asset as it is, not as an effect's editing shows it.
    std::vector<KxEffect*> detached;
    if (auto* effects =
            docMgrs != nullptr ? dynamic_cast<KxEffectMgr*>(docMgrs->getEffectMgr()) : nullptr) {
        // Only effects attached at this moment are detached and remembered, so the others are not
        // attached by the restore.
        for (const auto& [id, effect] : effects->getAllEffects()) {
            if (effect == nullptr || effect->getXformIsAttached() == 0) continue;
            effect->detachEffectXform();
            detached.push_back(effect);
        }
    }
    KxAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
    forAssetAndMembers(top, &KxAsset::setXformsAside);
    // The whole text exists before the first byte goes out, so it can be measured and compressed
    // in one piece.
    std::string text = worldText(root, kind, 65536);
    if (compress != 0) {
        mainSize = static_cast<unsigned long>(text.size());
        KxVRMLCompressor compressor;
        text = compressor.compressVRMLBuffer(text.data(), text.size());
    }
    // The result is kept rather than returned at once, because the scene must be restored after a
    // failed write too.
    const bool ok = writeBytes(fp, text.data(), text.size());
    if (keepSelection) {
        selection->beginChangeSelection();
        selection->select(kept);
        selection->endChangeSelection();
    }
    forAssetAndMembers(top, &KxAsset::putXformsBack);
    // The test avoids attaching an effect a second time if it has become attached again since it
    // was detached.
    for (KxEffect* effect : detached)
        if (effect->getXformIsAttached() == 0) effect->attachEffectXform();
    return ok;
}

// The target is replaced only by a complete file. The text goes to a temporary file in the same
// directory, so the rename stays on one file system and swaps the files in a single step; on
// failure the old target remains.
bool KxFileMgr::saveToPath(const std::string& path, ZvNode* root, int kind, int compress) {
    std::string dir;
    if (!getDosPath(path, dir)) dir = "./";
    std::string name;
    getDosFileName(path, name);
    // "/w/a.vlr" gives "/w/.a.vlr.XXXXXX", and a bare "a.vlr" gives "./.a.vlr.XXXXXX". mkstemp
    // replaces the six X in place and creates the file for its owner alone, hence the change of
    // mode that follows.
    std::string temp = dir + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    // From here the stream owns the descriptor and fclose closes it; only if fdopen fails must it
    // be closed by hand.
    FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = writeToFile(fp, root, kind, compress);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. Each call stands to the left of `ok`, so it runs even after an earlier
    // failure.
    ok = (::fsync(::fileno(fp)) == 0) && ok;
    ok = (std::fclose(fp) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// A file still open from an earlier call is closed first. Opening for writing empties the target
// at once, unlike saveToPath. The stream stays open until writeDoc or writeDefault closes it.
bool KxFileMgr::openStdioFile(int forReading, const std::string& path) {
    if (openFile != nullptr) std::fclose(openFile);
    openFile = std::fopen(path.c_str(), forReading != 0 ? "r" : "w");
    return openFile != nullptr;
}

// Needs a successful openStdioFile first and uses the stream up, so each call needs a new one.
// Parents and transforms are set aside only here; saveToPath keeps them in the file.
bool KxFileMgr::writeDoc(int resetDirty, int compress) {
    if (openFile == nullptr) return false;
    ParentsAside parentsAside;
    auto* assets =
        getMetaMgr() != nullptr ? dynamic_cast<KxAssetMgr*>(getMetaMgr()->getAssetMgr()) : nullptr;
    if (assets != nullptr) setParentsAside(assets->getTopLevelGroup(), parentsAside);
    TransformRoutes transformRoutes;
    if (getMetaMgr() != nullptr)
        transformRoutes.setAside(dynamic_cast<KxEffectMgr*>(getMetaMgr()->getEffectMgr()));
    bool ok = writeToFile(openFile, publishRoot, WRITE_PROJECT, compress);
    // Put back in the reverse order of setting aside, before the result is looked at.
    transformRoutes.putBack();
    putParentsBack(parentsAside);
    ok = (std::fclose(openFile) == 0) && ok;
    openFile = nullptr;
    if (resetDirty != 0 && getMetaMgr() != nullptr) {
        if (auto* commands = dynamic_cast<KxCmdMgr*>(getMetaMgr()->getCmdMgr()))
            commands->resetDirty(false);
    }
    return ok;
}

bool KxFileMgr::writeDefault() {
    if (openFile == nullptr) return false;
    static const char emptyWorld[] =
        "#VRML V2.0 utf8\n"
        "\tDEF Root Group {\n"
        "\t  children [\n"
        "\t    DEF c1 NavigationInfo { type \"NONE\" }\n"
        "\t    DEF c2 Background { skyColor 0.75 0.75 0.75 }\n"
        "\t  ]\n"
        "\t}\n";
    // The size of the array includes the terminating zero, which does not belong in the file.
    bool ok = writeBytes(openFile, emptyWorld, sizeof(emptyWorld) - 1);
    ok = (std::fclose(openFile) == 0) && ok;
    openFile = nullptr;
    return ok;
}

// Writes the whole tree to memory at each call just to measure it, so it is costly. The length is
// uncompressed, and the tree is taken as it stands, without the steps writeDoc and writeToFile
// take.
unsigned long KxFileMgr::getSizeOfFile() {
    if (publishRoot == nullptr) return 0;
    return static_cast<unsigned long>(worldText(publishRoot, WRITE_PROJECT, 10).size());
}

// Quotes inside the text are doubled and a space follows the closing one: it's becomes 'it''s'.
// readString undoes this.
void KxFileMgr::writeString(std::ostream& os, const std::string& text) {
    os << '\'';
    for (const char c : text) {
        if (c == '\'') os << '\'';
        os << c;
    }
    os << "' ";
}

// `text` changes only on success. Leading white space is skipped; a string without its closing
// quote fails.
bool KxFileMgr::readString(std::istream& is, std::string& text) {
    int c = is.get();
    while (c != EOF && std::isspace(c)) c = is.get();
    if (c != '\'') {
        // The character is given back and the end and fail flags are cleared, so the caller can
        // try to read something else from the same place.
        if (c != EOF) is.unget();
        is.clear(is.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
        return false;
    }
    std::string collected;
    for (;;) {
        c = is.get();
        if (c == EOF) return false;
        if (c == '\'') {
            // Two quotes in a row stand for one in the text; a single one ends the string.
            if (is.peek() != '\'') break;
            is.get();
        }
        collected += char(c);
    }
    text = collected;
    return true;
}

// Items go out as publishing directory, compression flag, record count, main file, records. read()
// expects the main file's part, so init() must have run before. projectDir is set first, so
// relative paths made during the write refer to this project.
void KxFileMgr::write(std::ostream& os, const std::string& projectFile) {
    projectDir = Dirname(projectFile, true);
    writeString(os, publishDir);
    os << (isCompressed() ? 1 : 0) << ' ' << registry.size() << '\n';
    if (mainFile) mainFile->write(os);
    for (const auto& entry : registry) entry.second->write(os);
}

// With merge, the current directories, compression and main file stay and only the records are
// taken over. A failure part way returns false and leaves in place what was read until then.
bool KxFileMgr::read(std::istream& is, const std::string& projectFile, long version, bool merge) {
    std::string text;
    // Data before version 16 has one more string in front; it is read only to get past it.
    if (version < 16 && !readString(is, text)) return false;
    if (!readString(is, text)) return false;
    if (!merge) {
        projectDir = Dirname(projectFile, true);
        publishDir = text;
        if (!publishDir.empty()) packageManager->SetStagingDir(publishDir);
    }
    unsigned long compressed = 0, count = 0;
    if (!(is >> compressed >> count)) return false;
    if (!merge) setCompressed(compressed != 0);
    // Read even for a merge, because the records come after it in the stream.
    auto main = std::make_unique<KxMainFile>(this);
    if (!main->read(is)) return false;
    if (!merge) mainFile = std::move(main);
    for (unsigned long i = 0; i < count; ++i) {
        std::unique_ptr<KxFile> record(new KxFile(this));
        if (!record->read(is)) return false;
        const std::string key = record->getFile();
        KxFile* existing = get(key);
        // The counts of both projects add up: 2 total uses here and 1 in the merged file make 3.
        // The record just read is freed at the end of the turn.
        if (merge && existing != nullptr) {
            existing->totalUses += record->totalUses;
            existing->directUses += record->directUses;
            existing->usesToClaim += record->usesToClaim;
            // The duplicate's publishing document was one more use of the same.
            packageManager->RemoveDoc(key);
            continue;
        }
        // emplace does not replace an existing entry, so the old record has to go first; otherwise
        // the released record would have no owner.
        if (existing != nullptr) {
            registry.erase(key);
            packageManager->RemoveDoc(key);
            delete existing;
        }
        registry.emplace(key, record.release());
    }
    return true;
}
