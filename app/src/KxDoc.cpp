#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxDownloadMeter.h>
#include <app/KxPageOutline.h>
#include <app/KxPropertiesMgr.h>
#include <app/KxZSort.h>
#include <basics/QbDictionaryOf.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGFactories.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxProjectFileReader.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <platform/Registry.h>
#include <scenecore/SbName.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvHeldAncestors.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvViewpoint.h>
#include <sound/KxDurationFinder.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

namespace {
constexpr int kxDocNewestVersion = 25;

ZvProtoDef* kxDocDatabaseProto = nullptr;

KxDoc::PickerMaker& kxDocPickerMaker() {
    static KxDoc::PickerMaker maker;
    return maker;
}

ZvGroup* kxDocNamedGroup(const char* name) {
    auto* group = new ZvGroup;
    if (name != nullptr) group->setName(SbName(name));
    return group;
}

// The version after `prefix` in `header`, read as the C library reads
// leading digits; false when the header does not carry the prefix.
bool kxDocVersionAfter(const std::string& header, const char* prefix, int& version) {
    const std::size_t length = std::strlen(prefix);
    if (header.size() <= length || header.compare(0, length, prefix) != 0) return false;
    version = std::atoi(header.c_str() + length);
    return true;
}

void kxDocPost(unsigned long message, const std::string& path) {
    KxErrorMgr::postErrorMessage(message, path.c_str(), 0);
}
}  // namespace

KxDoc::KxDoc() : metaMgr(std::make_unique<KxMetaMgr>(this)), oglDispatch(readOverrideDispatch()) {
    KxMetaMgr* m = metaMgr.get();
    managers.push_back(new KxSelectionMgr(m));
    managers.push_back(new KxSubSelectionMgr(m));
    managers.push_back(resourceMgr = new KxResourceMgr(m));
    managers.push_back(cmdMgr = new KxCmdMgr(m));
    managers.push_back(assetMgr = new KxAssetMgr(m));
    managers.push_back(effectMgr = new KxEffectMgr(m));
    managers.push_back(fileMgr = new KxFileMgr(m));
    managers.push_back(propertiesMgr = new KxPropertiesMgr(m));
    managers.push_back(new KxMotionMgr(m));
    managers.push_back(new KxAppDefaultMgr(m));
    managers.push_back(docPropertiesMgr = new KxDocPropertiesMgr(m));
    docPropertiesMgr->setDimensionsHandler([this](unsigned long w, unsigned long h, int fit) {
        if (previewPageSize) previewPageSize(w, h, fit != 0);
    });
    // The newest document's resource manager answers the error manager.
    KxErrorMgr::setResourceMgr(resourceMgr);
    propertiesMgr->addCallbacks();
    downloadMeter = std::make_unique<KxDownloadMeter>(m);
    fileMgr->setDownloadMeter(downloadMeter.get());
    zSort = std::make_unique<KxZSort>(m);
    depthSorter = zSort.get();
    buildScene();
}

KxDoc::~KxDoc() {
    // Never leave the error manager a resource manager that is gone; the
    // application points it at the document that stays active.
    KxErrorMgr::setResourceMgr(nullptr);
    // The sorter listens to the asset manager: it goes before the managers.
    depthSorter = nullptr;
    zSort.reset();
    // Effects point at assets: they go while the assets are still there.
    effectMgr->deleteAllEffects();
    removeDatabaseNode();
    if (root != nullptr) {
        ZvReleaseHeldAncestors(root);
        root->unref();
    }
    fileMgr->setDownloadMeter(nullptr);
    downloadMeter.reset();
    durationFinder.reset();
    // Later managers hold on to earlier ones (the sub-selection manager to
    // the selection manager), so they go first; each leaves the meta manager.
    for (auto it = managers.rbegin(); it != managers.rend(); ++it) delete *it;
    metaMgr.reset();
}

KxDurationFinder* KxDoc::getDurationFinder() {
    // No window of its own: the sounds are only measured, never shown.
    if (durationFinder == nullptr) durationFinder = std::make_unique<KxDurationFinder>(nullptr);
    return durationFinder.get();
}

void KxDoc::setPickerMaker(PickerMaker maker) { kxDocPickerMaker() = std::move(maker); }

void KxDoc::buildScene() {
    root = new ZvGroup;
    root->ref();
    toolGroup = kxDocNamedGroup(nullptr);
    root->addChild(toolGroup);
    pickerGroup = kxDocPickerMaker() ? kxDocPickerMaker()(metaMgr.get()) : nullptr;
    if (pickerGroup == nullptr) pickerGroup = kxDocNamedGroup(nullptr);
    root->addChild(pickerGroup);
    documentRoot = kxDocNamedGroup(nullptr);
    pickerGroup->addChild(documentRoot);
    publishRoot = kxDocNamedGroup("DOC__PUBLISH_ROOT");
    documentRoot->addChild(publishRoot);
    needAssetGroup = kxDocNamedGroup("DOC__NEED_ASSET");
    documentRoot->addChild(needAssetGroup);

    defaultViewpoint = new ZvViewpoint;
    defaultViewpoint->setName(SbName("DOC__DEF_VIEWPOINT"));
    defaultViewpoint->position.setValue(0, 0, 5);
    publishRoot->addChild(defaultViewpoint);
    defaultNavigationInfo = new ZvNavigationInfo;
    defaultNavigationInfo->setName(SbName("DOC__DEF_NAVINFO"));
    defaultNavigationInfo->type.setValue("NONE");
    defaultNavigationInfo->headlight.setValue(FALSE);
    publishRoot->addChild(defaultNavigationInfo);
    docPropertiesMgr->setClearColor(SbColor(0.75f, 0.75f, 0.75f));
    defaultBackground = new ZvBackground;
    defaultBackground->setName(SbName("DOC__DEF_BACKGROUND"));
    defaultBackground->skyColor.setValue(SbColor(0.75f, 0.75f, 0.75f));
    publishRoot->addChild(defaultBackground);

    pageGroup = kxDocNamedGroup(nullptr);
    root->addChild(pageGroup);
    buildPageGuide(pageGroup);
}

bool KxDoc::onNewDocument() {
    if (!docPropertiesMgr->newDocProperties()) return false;
    fileMgr->setPublishRoot(publishRoot);
    fileMgr->init();
    if (KxTopGroupAsset* top = assetMgr->createTopLevelGroup()) {
        // The row list hangs on the group as its "RowList" data.
        new KxLGRowList(top);
        publishRoot->addChild(top->getProto());
    }
    // Light assets and the on-load initiator come with their plug-ins; a
    // missing class leaves the new document without them.
    cmdMgr->resetDirty(false);
    modified = false;
    return true;
}

void KxDoc::deleteContents() {
    effectMgr->deleteAllEffects();
    assetMgr->deleteAllAssets();
    zSort->rebuild();
    if (auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()))
        selection->flush();
}

void KxDoc::onCloseDocument() {
    if (auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()))
        selection->flush();
    effectMgr->deleteAllEffects();
    // What effects leave in their assets' scenes may hold a node above it
    // (a grow its asset's scale transform); those loops are broken while the
    // assets' scenes are still in the document, so the scenes go with them.
    ZvReleaseHeldAncestors(root);
    assetMgr->deleteAllAssets();
    zSort->rebuild();
    modified = false;
}

void KxDoc::setAdjustDepths(bool on) { zSort->setAdjustDepths(on); }

void KxDoc::activate(bool active) {
    auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr());
    if (selection == nullptr) return;
    if (!active) {
        savedSelection = selection->getSelection();
        hasSavedSelection = true;
        selection->flush();
        return;
    }
    if (!hasSavedSelection) return;
    selection->beginChangeSelection();
    selection->select(savedSelection);
    selection->endChangeSelection();
    savedSelection.clear();
    hasSavedSelection = false;
}

ZvCullingGroup* KxDoc::getRootGroup() { return root; }

void KxDoc::SetModifiedFlag(bool flag) {
    if (flag == modified) return;
    modified = flag;
}

void KxDoc::focusViewer() {
    if (viewer != nullptr) viewer->setFocus();
}

void KxDoc::setTypingMode(bool on) {
    // Only a change swaps the accelerator table.
    if (on == typingMode) return;
    typingMode = on;
}

std::string KxDoc::getTitle() const {
    if (pathName.empty()) return "Untitled";
    const auto slash = pathName.find_last_of('/');
    return slash == std::string::npos ? pathName : pathName.substr(slash + 1);
}

ZvProtoDef* KxDoc::getDatabaseProto() {
    if (kxDocDatabaseProto != nullptr) return kxDocDatabaseProto;
    KxApp* app = KxApp::getApp();
    const std::string path =
        (app != nullptr ? app->getProtoDir() : std::string("protos")) + "/databaseProto.wrl";
    // The loader hands over one reference, kept until the process ends.
    kxDocDatabaseProto = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
    if (kxDocDatabaseProto == nullptr) kxDocPost(28, path);
    return kxDocDatabaseProto;
}

int KxDoc::readProjectFile(const std::string& path) {
    SoInput in;
    if (!in.openFile(path.c_str(), TRUE)) return kNotProject;
    ZvFileContext context;
    ZvNode* read = ZvDB::read(&in, &context);
    if (read == nullptr) return kNotProject;
    read->ref();
    auto* group = dynamic_cast<ZvGroup*>(read);
    if (group == nullptr || pickerGroup->getNumChildren() != 1 ||
        pickerGroup->getChild(0) != documentRoot) {
        ZvReleaseHeldAncestors(read);
        read->unref();
        return kNotProject;
    }
    pickerGroup->replaceChild(0, group);
    read->unref();
    documentRoot = group;
    if (!bindNamedNodes()) return kNotProject;
    // The file manager writes previews and published worlds from the page
    // just read, not from the one it replaced.
    fileMgr->setPublishRoot(publishRoot);

    const std::string header = in.getHeader().getString();
    int version = 0;
    if (!kxDocVersionAfter(header, KxProjectFileReader::kNewHeader, version) &&
        !kxDocVersionAfter(header, KxProjectFileReader::kOldHeader, version))
        return kNotProject;
    return version > kxDocNewestVersion ? kTooNew : version;
}

bool KxDoc::bindNamedNodes() {
    auto find = [this](const char* name, SoType type) -> SoNode* {
        SoNode* node = KxProjectFileReader::findNamed(documentRoot, name);
        return node != nullptr && node->isOfType(type) ? node : nullptr;
    };
    if (!(needAssetGroup =
              static_cast<ZvGroup*>(find("DOC__NEED_ASSET", ZvGroup::getClassTypeId()))))
        return false;
    if (!(publishRoot =
              static_cast<ZvGroup*>(find("DOC__PUBLISH_ROOT", ZvGroup::getClassTypeId()))))
        return false;
    if (!(defaultViewpoint =
              static_cast<ZvViewpoint*>(find("DOC__DEF_VIEWPOINT", ZvViewpoint::getClassTypeId()))))
        return false;
    if (!(defaultNavigationInfo = static_cast<ZvNavigationInfo*>(
              find("DOC__DEF_NAVINFO", ZvNavigationInfo::getClassTypeId()))))
        return false;
    if (!(defaultBackground = static_cast<ZvBackground*>(
              find("DOC__DEF_BACKGROUND", ZvBackground::getClassTypeId()))))
        return false;
    databaseNode = static_cast<ZvNode*>(find("DOC__DATABASE_PROTO", ZvProtoUse::getClassTypeId()));
    return databaseNode != nullptr;
}

bool KxDoc::readDatabase(const std::string& text, const std::string& fileName, int version) {
    // The document writes the wiring rows itself, so it must be able to read
    // them back whether or not the start-up tasks have run.
    KxLGRegisterContainerTypes();
    std::istringstream stream(text);
    if (!fileMgr->read(stream, fileName, version, false)) return false;
    std::string restText((std::istreambuf_iterator<char>(stream)),
                         std::istreambuf_iterator<char>());
    QbString rest(restText.c_str());
    if (!assetMgr->read(rest, version)) return false;
    std::string properties = kxUtf8(rest);
    if (!docPropertiesMgr->loadDocProperties(properties, version)) return false;
    QbString records(properties.c_str());
    KxElementIdMap dictionary{KxHashOnUint32_t()};
    bool ok = true;
    for (;;) {
        int success = 1;
        KxElement* element = KxElement::createAndReadInstance(records, dictionary, success,
                                                              metaMgr.get(), documentRoot, version);
        if (element == nullptr) {
            ok = success != 0;
            break;
        }
        if (!adoptElement(element, dictionary, version)) {
            ok = false;
            break;
        }
    }
    // Files before version 10 kept no row order.
    if (ok && version >= 10)
        if (KxTopGroupAsset* top = assetMgr->getTopLevelGroup())
            if (auto* rows = dynamic_cast<KxLGRowList*>(top->getGenericData(QbString("RowList"))))
                rows->reconstruct(dictionary);
    return ok;
}

bool KxDoc::adoptElement(KxElement* element, KxElementIdMap& dictionary, int version) {
    // The row list looks elements up by number afterwards: a dropped one
    // must leave the dictionary first.
    auto dispose = [&dictionary](KxElement* gone) { KxElement::discardRead(dictionary, gone); };
    if (element->isOfType(KxAsset::getClassTypeId())) {
        auto* asset = static_cast<KxAsset*>(element);
        auto* top = dynamic_cast<KxTopGroupAsset*>(asset);
        if (asset->getProto() == nullptr || top == nullptr || assetMgr->getTopLevelGroup()) {
            // Only the top group stands alone in the database; its members
            // come inside its record.
            dispose(element);
            return false;
        }
        assetMgr->setTopLevelGroup(top);
        for (KxAsset* member : top->getAssetList())
            if (!assetMgr->addAsset(member, 1, 1)) return false;
        return true;
    }
    if (element->isOfType(KxEffect::getClassTypeId())) {
        auto* effect = static_cast<KxEffect*>(element);
        if (!effectMgr->addEffect(effect, 1)) {
            dispose(element);
            return false;
        }
        effect->fixAssetXforms(version);
        return effect->isBuiltOK() != 0;
    }
    if (element->isOfType(KxWire::getClassTypeId())) {
        auto* wire = static_cast<KxWire*>(element);
        // A wire whose effect at either end is gone is dropped quietly.
        if (wire->getFromEffect() == nullptr || wire->getToEffect() == nullptr) {
            dispose(element);
            return true;
        }
        if (!effectMgr->addWire(wire, 1)) {
            dispose(element);
            return false;
        }
        return true;
    }
    // Other kinds (sub-effects come inside their effect's record) have no
    // manager here.
    dispose(element);
    return true;
}

void KxDoc::writeDatabase(const std::string& fileName) {
    std::ostringstream stream;
    fileMgr->write(stream, fileName);
    QbString text(stream.str().c_str());
    assetMgr->write(text);
    std::string properties;
    docPropertiesMgr->saveDocProperties(properties);
    text += properties.c_str();
    assetMgr->writeAllAssets(text);
    effectMgr->writeAllEffects(text);
    effectMgr->writeAllWires(text);
    ZvProtoDef* proto = getDatabaseProto();
    if (proto == nullptr) return;
    auto* use = new ZvProtoUse(proto);
    use->setName(SbName("DOC__DATABASE_PROTO"));
    if (auto* field = dynamic_cast<SoSFString*>(use->getFieldData()->getField(use, 0)))
        field->setValue(kxUtf8(text).c_str());
    documentRoot->addChild(use);
    databaseNode = use;
}

void KxDoc::removeDatabaseNode() {
    if (databaseNode == nullptr || documentRoot == nullptr) return;
    const int index = documentRoot->findChild(databaseNode);
    if (index >= 0) documentRoot->removeChild(index);
    databaseNode = nullptr;
}

bool KxDoc::onOpenDocument(const std::string& path) {
    const bool wasLoading = loading;
    loading = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{loading, wasLoading};

    if (FILE* probe = std::fopen(path.c_str(), "rb"))
        std::fclose(probe);
    else {
        kxDocPost(30, path);
        return false;
    }
    deleteContents();
    modified = true;
    const int version = readProjectFile(path);
    if (version == kNotProject) {
        kxDocPost(34, path);
        return false;
    }
    if (version == kTooNew) {
        kxDocPost(100, path);
        return false;
    }
    const SoFieldData* fields = databaseNode->getFieldData();
    auto* field = fields != nullptr && fields->getNumFields() == 1
                      ? dynamic_cast<SoSFString*>(fields->getField(databaseNode, 0))
                      : nullptr;
    if (field == nullptr) {
        kxDocPost(35, path);
        return false;
    }
    fileMgr->setVlrFile(path);
    if (!readDatabase(field->getValue().getString(), path, version)) {
        kxDocPost(35, path);
        return false;
    }
    removeDatabaseNode();
    zSort->rebuild();
    pathName = path;
    cmdMgr->resetDirty(false);
    modified = false;
    return true;
}

bool KxDoc::saveFailed(const std::string& path) {
    KxErrorMgr::postErrorMessage(QbString("tarnel"), 61696, path.c_str(), 0);
    return false;
}

namespace {
constexpr const char* kxDocOglKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenwick\\OpenGL";
}  // namespace

// Registry failures are silent: a missing or unreadable value reads as 0,
// and a value other than 0, 1 and 2 counts as 0.
int KxDoc::readOverrideDispatch() {
    uint32_t value = 0;
    if (!plat::Registry::instance().getDWord(kxDocOglKey, "OverrideDispatch", &value)) return 0;
    return value <= 2 ? int(value) : 0;
}

void KxDoc::setOglDispatch(int value) {
    if (value == oglDispatch) return;
    KxErrorMgr::postErrorMessage(61496, nullptr, 0);
    plat::Registry::instance().setDWord(kxDocOglKey, "OverrideDispatch", uint32_t(value));
    oglDispatch = value;
}

void KxDoc::setChildFrame(KxChildFrameServices* frame) {
    childFrame = frame;
    if (docPropertiesMgr != nullptr) docPropertiesMgr->setChildFrame(frame);
}

bool KxDoc::onSaveDocument(const std::string& path) {
    // Previews end first: they stand in the assets' own fields.
    effectMgr->invokeBeforeWriteCallbacks();
    fileMgr->setVlrFile(path);
    const auto kind = static_cast<KxElement::KxWriteKind>(writeKind);
    assetMgr->preWrite(kind);
    effectMgr->preWrite(kind);
    if (writeKind == 0) writeDatabase(path);
    const bool haveDatabase = writeKind != 0 || databaseNode != nullptr;
    // The writer goes through a temporary file renamed over `path`, so a
    // failed save leaves the previous project untouched.
    const bool ok = haveDatabase && fileMgr->saveToPath(path, documentRoot, writeKind, 0);
    effectMgr->postWrite(kind);
    assetMgr->postWrite(kind);
    if (writeKind == 0) removeDatabaseNode();
    if (!ok) return saveFailed(path);
    pathName = path;
    if (writeKind == 0) {
        cmdMgr->resetDirty(false);
        modified = false;
    }
    return true;
}
