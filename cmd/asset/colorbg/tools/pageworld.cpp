// Writes a page of a red rectangle before a blue colour background, as an
// exported page is written, for the player's headless drawing test:
//   pageworld <data folder> <world file>
#include <colorbg/KxColorBackgroundAsset.h>
#include <framework/KxApp.h>
#include <framework/KxDocServices.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxFileMgr.h>
#include <placard/KxRectAsset.h>
#include <platform/Registry.h>
#include <scenecore/SbColor.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Offers no active document or manager. writePage hands its own KxMetaMgr to whatever needs one.
class PageWorldApp : public KxApp {
public:
    PageWorldApp() : KxApp("/nowhere/bin/pageworld") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    // Exported pages are VRML97 files the player reads.
    const char* getFileHeader(int) override { return "#VRML V2.0 utf8"; }
};

// Holds one reference on the publish root for its whole life. Copying is ruled out because a
// second object would release the same reference again.
class PageWorldDoc : public KxDocServices {
public:
    PageWorldDoc() : publish(new ZvGroup) { publish->ref(); }
    ~PageWorldDoc() override { publish->unref(); }
    PageWorldDoc(const PageWorldDoc&) = delete;
    PageWorldDoc& operator=(const PageWorldDoc&) = delete;
    void SetModifiedFlag(bool) override {}
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* publish;
};

// The document's own nodes, as a new document has them.
void addDocumentNodes(ZvGroup* publish) {
    auto* viewpoint = new ZvViewpoint;
    viewpoint->setName(SbName("DOC__DEF_VIEWPOINT"));
    viewpoint->position.setValue(0, 0, 5);
    publish->addChild(viewpoint);
    auto* navigation = new ZvNavigationInfo;
    // With the headlight off, the picture does not depend on a light that moves with the viewer.
    navigation->headlight.setValue(FALSE);
    publish->addChild(navigation);
    auto* background = new ZvBackground;
    background->setName(SbName("DOC__DEF_BACKGROUND"));
    // Grey, so that it cannot be mistaken for the blue of the asset: a grey corner in the picture
    // means the asset's background was not the one bound.
    background->skyColor.setValue(SbColor(0.75f, 0.75f, 0.75f));
    publish->addChild(background);
}

// Returns 0 only when the file was opened, written and closed without error, otherwise 1. The
// document and manager are declared first and so outlive the assets, which are destroyed before
// the function returns.
int writePage(const std::string& out) {
    PageWorldDoc doc;
    KxMetaMgr meta(&doc);
    addDocumentNodes(doc.publish);

    auto* sky = new KxColorBackgroundAsset(&meta);
    auto* rect = new KxRectAsset(&meta);
    const std::vector<KxAsset*> assets{sky, rect};
    int code = 1;
    if (sky->getProtoDef() == nullptr || rect->getProtoDef() == nullptr) {
        std::fprintf(stderr, "pageworld: a PROTO did not load\n");
    } else {
        for (KxAsset* asset : assets) {
            // The nodes are generated before the transform is handed to the publish root.
            asset->genVrml();
            doc.publish->addChild(asset->getTransform());
        }
        sky->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(0, 0, 1));
        // Setting a property only stores the value; the update calls carry it into the nodes that
        // get written.
        sky->update();
        rect->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(1, 0, 0));
        rect->getPropertyTable().setValue(QbString("lit"), 0);
        rect->updateChoice();
        rect->updateGeometry();
        // Each preWrite is matched by a postWrite below, even when the file could not be opened or
        // written.
        for (KxAsset* asset : assets) asset->preWrite(KxElement::SAVE_COPY);
        FILE* fp = std::fopen(out.c_str(), "w");
        KxFileMgr files(&meta);
        if (fp != nullptr && files.writeToFile(fp, doc.publish, KxFileMgr::WRITE_EXPORT, 0))
            code = 0;
        // Buffered output may reach the disk only at the close, so a failure here turns a seeming
        // success back into 1.
        if (fp != nullptr && std::fclose(fp) != 0) code = 1;
        if (code != 0) std::fprintf(stderr, "pageworld: cannot write %s\n", out.c_str());
        for (KxAsset* asset : assets) asset->postWrite(KxElement::SAVE_COPY);
    }
    // Runs on the failed PROTO path too, since both assets exist by then.
    for (KxAsset* asset : assets) {
        asset->destroy();
        delete asset;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !*argv[1] || !*argv[2]) {
        std::fprintf(stderr, "usage: pageworld <data folder> <world file>\n");
        return 1;
    }
    // The process id in the name keeps tools running at the same time from sharing a registry
    // file.
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("pageworld-" + std::to_string(getpid()));
    int code = 1;
    {
        // The inner block ends the registry's life before its file is removed. The instance
        // pointer is cleared first, so it never points at a destroyed object.
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        // The data folder has to be in the environment before the assets look for their PROTOs,
        // and the scene database must be initialised before the first node is made.
        setenv("TARNEL_DATA_DIR", argv[1], 1);
        ZvDB::init();
        KxJwAssetObject::initClass();
        PageWorldApp app;
        code = writePage(argv[2]);
        plat::Registry::setInstance(nullptr);
    }
    // A registry file that cannot be removed does not change the exit code.
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    return code;
}
