#pragma once
// A whole VRML97 world placed on the page as one asset. Its PROTO holds an
// Inline that loads the file; the asset only checks that the file is a
// world, fits the loaded scene once into a unit box centred on its origin
// and remembers the scale it applied, so the original size can come back.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxURLAsset.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>

#include <cstdint>
#include <memory>

class KxMotionMgr;
class KxRawScenePropPage;
class SoNodeSensor;
class SoSensor;
class ZvInline;

class KxRawSceneAsset : public KxURLAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static KxRawScenePropPage* mygInspProp;

    explicit KxRawSceneAsset(KxMetaMgr* meta);
    ~KxRawSceneAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("rawscene"); }
    unsigned int getTitleId() const override { return 1; }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    UrlType getUrlType() override { return URL_SCENE; }
    int okToChange(Attributes attribute) const override;
    void updateCapabilities() override;
    // 0 for visible non-zero, -1 hidden: the PROTO's "choice".
    void setVisibility(int visible) override;

    // Checks that the file is a world (plain or gzip, no larger than the
    // image library's byte limit) before the Inline loads it; a new file is
    // fitted when it arrives, the same one again is not. 0 on refusal, with
    // a message and nothing changed.
    int setUrl(QbString url, KxMetaMgr* meta) override;
    // A read document checks and reloads its scene without fitting it.
    using KxURLAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;

    SbVec3f getOriginalSize() const { return originalSize; }
    void setOriginalSize(float x, float y, float z) { originalSize.setValue(x, y, z); }
    // The extent of the asset as it is drawn now; (1, 1, 1) when empty.
    SbVec3f computeSize() const;
    // Scales the scene of `box` to fit the unit box and centres it.
    void scaleToFitBBox(const SbBox3f& box);

    // The Inline loading the scene, or null without one.
    ZvInline* getInline() const;
    // True while the asset waits for its scene to arrive.
    bool isWaitingForScene() const;

    static void inlineLoadedCB(void* data, SoSensor* sensor);

    // Why a file was refused: cannot be opened (message 30 of "tarnel"),
    // or is no world within the limit (message 34).
    static constexpr unsigned long kCannotOpenMessage = 30;
    static constexpr unsigned long kNotASceneMessage = 34;

private:
    struct LoadRecord {
        KxRawSceneAsset* asset = nullptr;
        bool rescale = false;
        KxMotionMgr* motion = nullptr;
    };

    // The scene's own box and its fitting once it has arrived.
    void sceneArrived(const LoadRecord& record);
    // The scene's own extent as the original size, (1, 1, 1) without one.
    void rememberSceneSize(const SbBox3f& box);
    // Tells the views that the asset's subtree changed.
    void reannounce();

    KxRawScenePropPage* page = nullptr;
    SoNodeSensor* inlineSensor = nullptr;
    std::unique_ptr<LoadRecord> loadRecord;
    SbVec3f originalSize{1, 1, 1};
};

class KxCreateRawSceneAssetCommand
    : public KxAssetCreateCommand<KxCreateRawSceneAssetCommand, KxRawSceneAsset> {
public:
    KxCreateRawSceneAssetCommand(const QbString& name, KxMetaMgr* meta);
    // A copy starts without a file.
    KxCreateRawSceneAssetCommand(const KxCreateRawSceneAssetCommand& other);
    KxCreateRawSceneAssetCommand& operator=(const KxCreateRawSceneAssetCommand& other);
    static const QbString& doGetType();

    // The file the user chose, as a path or URL; set before the run.
    void setRawSceneUrl(const QbString& url) { sceneUrl = url; }
    const QbString& getRawSceneUrl() const { return sceneUrl; }

    // Adds the asset and gives it the file; a refused file takes the asset
    // out again and the command fails.
    Result doExecute() override;
    // Clears the file before the asset leaves the document.
    Result doUnexecute() override;

private:
    QbString sceneUrl;
};
