#pragma once
// One open project of the authoring program: its meta manager with the
// application managers, and the scene root that views render and the
// project file stores. The application object creates, opens, saves and
// closes documents; managers and plug-ins reach it as KxDocServices.

#include <app/KxTarnelViewer.h>
#include <framework/KxDocServices.h>
#include <framework/KxElement.h>
#include <framework/KxElementId.h>
#include <platformui/Command.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KxAssetMgr;
class KxClipboardCommands;
class KxDepthSorter;
class KxEffect;
class KxChildFrameServices;
class KxCmdMgr;
class KxDocPropertiesMgr;
class KxEffectMgr;
class KxDownloadMeter;
class KxDurationFinder;
class KxFileMgr;
class KxMetaMgr;
class KxPropertiesMgr;
class KxResourceMgr;
class KxZSort;
class QbCallbackObj;
class QbMgr;
class ZvBackground;
class ZvCullingGroup;
class ZvGroup;
class ZvNavigationInfo;
class ZvNode;
class ZvProtoDef;
class ZvViewpoint;

class KxDoc : public KxDocServices, public KxViewerDocument {
public:
    KxDoc();
    ~KxDoc() override;
    KxDoc(const KxDoc&) = delete;
    KxDoc& operator=(const KxDoc&) = delete;

    // Fills a new document; false when its properties cannot be set up.
    bool onNewDocument();
    // Reads the project at `path`; every failure posts one message.
    bool onOpenDocument(const std::string& path);
    // Writes the project to `path` through a temporary file, so a failed
    // save keeps the previous file; failure posts message 61696.
    bool onSaveDocument(const std::string& path);
    void onCloseDocument();

    // The version of the project in `path` (1 to 25); kNotProject or
    // kTooNew. Binds the document's named nodes to the scene read.
    static constexpr int kNotProject = -1, kTooNew = -2;
    int readProjectFile(const std::string& path);
    bool readDatabase(const std::string& text, const std::string& fileName, int version);
    void writeDatabase(const std::string& fileName);
    void removeDatabaseNode();
    // The "database" PROTO of the proto directory, read once per process.
    static ZvProtoDef* getDatabaseProto();

    // ---- KxDocServices ----
    void SetModifiedFlag(bool modified) override;
    // The scene root: managers find asset and effect nodes below it.
    ZvCullingGroup* getRootGroup() override;
    ZvGroup* getPublishRoot() override { return publishRoot; }
    ZvGroup* getNeedAssetGroup() override { return needAssetGroup; }
    ZvGroup* getContentGroup() override { return documentRoot; }
    void setTypingMode(bool on) override;
    // Gives the keyboard back to the main view's 3D viewer, when one shows.
    void focusViewer() override;

    // Called by the child frame on activation: an inactive document keeps
    // its selection aside and gives it back when it is active again.
    void activate(bool active);

    // The frame showing the document (null before it has one); its layout
    // goes into the project's properties block.
    void setChildFrame(KxChildFrameServices* frame);
    KxChildFrameServices* getChildFrame() const { return childFrame; }
    // The main view's zoom in percent (100 until the viewer sets it).
    float getZoomPercent() const { return zoomPercent; }
    void setZoomPercent(float percent) { zoomPercent = percent; }
    // The OpenGL dispatch override read when the document was made (0, 1, 2),
    // and switching it: a notice, then the machine-wide value is written.
    int getOglDispatch() const { return oglDispatch; }
    void setOglDispatch(int value);
    static int readOverrideDispatch();

    bool IsModified() const { return modified; }
    bool isTypingMode() const { return typingMode; }
    // The accelerator table in use: 120 while typing, else 118.
    int getAcceleratorTable() const { return typingMode ? 120 : 118; }
    const std::string& getPathName() const { return pathName; }
    // The file name, or "Untitled" before the first save.
    std::string getTitle() const;

    KxMetaMgr* getMetaMgr() const { return metaMgr.get(); }
    KxAssetMgr* getAssetMgr() const { return assetMgr; }
    KxEffectMgr* getEffectMgr() const { return effectMgr; }
    KxFileMgr* getFileMgr() const { return fileMgr; }
    KxCmdMgr* getCmdMgr() const { return cmdMgr; }
    KxDocPropertiesMgr* getDocPropertiesMgr() const { return docPropertiesMgr; }
    KxResourceMgr* getResourceMgr() const { return resourceMgr; }
    KxPropertiesMgr* getPropertiesMgr() const { return propertiesMgr; }

    ZvGroup* getRoot() const { return root; }
    ZvGroup* getToolGroup() const { return toolGroup; }
    // Child 1 of the root: the group whose only child is the document root.
    ZvGroup* getPickerGroup() const { return pickerGroup; }
    // Makes that group: the tool library installs its picker; without one
    // the group is a plain group. An empty function removes it.
    using PickerMaker = std::function<ZvGroup*(KxMetaMgr* metaMgr)>;
    static void setPickerMaker(PickerMaker maker);
    ZvGroup* getDocumentRoot() const { return documentRoot; }
    ZvGroup* getPageGroup() const { return pageGroup; }
    ZvViewpoint* getDefaultViewpoint() const override { return defaultViewpoint; }
    ZvNavigationInfo* getDefaultNavigationInfo() const { return defaultNavigationInfo; }
    ZvBackground* getDefaultBackground() const { return defaultBackground; }
    ZvNode* getDatabaseNode() const { return databaseNode; }
    bool isLoading() const { return loading; }
    // Set while paste, duplicate and imports bring elements in (guarded).
    bool& loadingFlag() { return loading; }

    // ---- The main view's 3D viewer (null while no view shows the page) ----
    void setViewer(KxTarnelViewer* v) { viewer = v; }
    KxTarnelViewer* getViewer() const { return viewer; }
    KxDownloadMeter* getDownloadMeter() const { return downloadMeter.get(); }
    // Measures the sound files of this document; made on first use.
    KxDurationFinder* getDurationFinder() override;
    // Zoom levels 0..16 in per cent; level 8 is 100 %.
    static float zoomLevelPercent(int index);

    // ---- KxViewerDocument ----
    KxMetaMgr* getMetaMgr() override { return metaMgr.get(); }
    KxCmdMgr* getCmdMgr() override { return cmdMgr; }
    // Both 0 without a viewer.
    int getZoomIndex(float fieldOfView) override;
    float getZoomFieldOfView(int index) override;
    // The nearest level at or above `fieldOfView`; 1.0 past the widest.
    float snapFieldOfView(float fieldOfView) override;
    bool getDefaultViewpoint(SbVec3f& position, SbRotation& orientation,
                             float& fieldOfView) override;
    // Sent to the frame that holds the viewer.
    void doCommand(int command) override;

    // The document's command map, bound from the command table on first use.
    plat::ui::CommandMap& commands();
    // State that an area added to the command table keeps for this
    // document's life, by area name; empty until the area first sets it.
    std::shared_ptr<void>& areaState(const std::string& area) { return areaStates[area]; }
    // Before saving over the document's file: when it cannot be opened for
    // writing, message 61627 offers to cancel. False when the user cancels.
    bool confirmSave();
    // Writes the scene as a plain world to `path`; the document's own path,
    // title and modified state stay as they are.
    bool exportWorld(const std::string& path);

    // ---- Tools: temporary tools while Space, Control or Alt is held ----
    // Key down and up of Shift, Control, Alt and Space, from the message filter.
    void keyDown(int key);
    void keyUp(int key) override;
    // Switches to the current tool again.
    void reselectCurrentTool();
    // While watching, a selection change is noted (an interrupted drawing
    // resumes only when the selection stayed as it was).
    void watchSelection(bool on);
    bool isWatchingSelection() const { return watchingSelection; }
    bool selectionChangedWhileWatched() const { return selectionChanged; }

    // Copy, cut, paste and duplicate, with the document's paste count.
    KxClipboardCommands& clipboardCommands();
    // The depth order of flat assets that the ordering commands use: the
    // document's own sorter unless another is set.
    void setDepthSorter(KxDepthSorter* sorter) { depthSorter = sorter; }
    KxDepthSorter* getDepthSorter() const { return depthSorter; }
    // The document's own sorter, which follows every asset change.
    KxZSort* getZSort() const { return zSort.get(); }
    // Automatic placement of new and moved flat assets.
    void setAdjustDepths(bool on) override;
    // The page's on-load initiator, which its plug-in makes; null without one.
    void setOnLoadInitiator(KxEffect* effect) { onLoadInitiator = effect; }
    KxEffect* getOnLoadInitiator() const { return onLoadInitiator; }

    // Every page size the document takes goes to its preview view, which
    // sets this while it shows the page.
    std::function<void(unsigned long width, unsigned long height, bool fitPane)> previewPageSize;

private:
    void chooseTemporaryTool(int key);
    static void selectionChangedCB(QbCallbackObj*, void* self, void* callData);
    void buildScene();
    bool bindNamedNodes();
    void deleteContents();
    // Hands one element read from the database to its manager; false when
    // it is refused. Takes the element in every case.
    bool adoptElement(KxElement* element, KxElementIdMap& dictionary, int version);
    bool saveFailed(const std::string& path);

    std::unique_ptr<KxMetaMgr> metaMgr;
    std::vector<QbMgr*> managers;  // in construction order
    KxAssetMgr* assetMgr = nullptr;
    KxEffectMgr* effectMgr = nullptr;
    KxFileMgr* fileMgr = nullptr;
    KxCmdMgr* cmdMgr = nullptr;
    KxDocPropertiesMgr* docPropertiesMgr = nullptr;
    KxResourceMgr* resourceMgr = nullptr;
    KxPropertiesMgr* propertiesMgr = nullptr;

    ZvGroup* root = nullptr;
    ZvGroup* toolGroup = nullptr;
    ZvGroup* pickerGroup = nullptr;
    ZvGroup* documentRoot = nullptr;
    ZvGroup* publishRoot = nullptr;
    ZvGroup* needAssetGroup = nullptr;
    ZvGroup* pageGroup = nullptr;
    ZvViewpoint* defaultViewpoint = nullptr;
    ZvNavigationInfo* defaultNavigationInfo = nullptr;
    ZvBackground* defaultBackground = nullptr;
    ZvNode* databaseNode = nullptr;

    std::vector<KxElementId> savedSelection;
    bool hasSavedSelection = false;
    std::string pathName;
    int writeKind = 0;
    bool modified = false;
    bool typingMode = false;
    bool loading = false;
    KxChildFrameServices* childFrame = nullptr;
    float zoomPercent = 100.0f;
    int oglDispatch = 0;
    KxTarnelViewer* viewer = nullptr;
    std::unique_ptr<KxDownloadMeter> downloadMeter;
    std::unique_ptr<KxDurationFinder> durationFinder;
    std::unique_ptr<plat::ui::CommandMap> commandMap;
    bool watchingSelection = false;
    bool selectionChanged = false;
    std::unique_ptr<KxClipboardCommands> clipboard;
    std::unique_ptr<KxZSort> zSort;
    KxDepthSorter* depthSorter = nullptr;
    KxEffect* onLoadInitiator = nullptr;
    // Last, so it is freed before the members its state may point at.
    std::map<std::string, std::shared_ptr<void>> areaStates;
};
