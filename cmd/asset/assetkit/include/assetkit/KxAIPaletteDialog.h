#pragma once
// The palette page of the appearance inspector: a square area showing six by
// six samples, each wearing one ready-made appearance of the chosen palette,
// a list and a spin button that choose the palette, and a click that hands
// the sample's appearance to the owner. Palettes are the VRML97 (*.wrl) and
// toolkit (*.ot) files of the palette folder, ordered by its order file.

#include <assetkit/KxAppearance.h>
#include <managers/KxCDialog.h>
#include <platformui/Image.h>

#include <memory>
#include <string>
#include <vector>

class SoNode;
class SoSeparator;
class SoSwitch;
class ZvIndexedFaceSet;
class ZvMaterial;
class ZvShape;
class KxAIPaletteArea;

// A page class no window of the program uses; kept for plug-ins that build
// their own palette pages on it.
class KxAIBasePaletteDialog : public KxCDialog {
public:
    KxAIBasePaletteDialog();
    // Keeps the document and the asset; the mask is not used.
    virtual int setAsset(KxMetaMgr* meta, KxAsset* asset, unsigned long mask);

    KxAsset* getAsset() const { return asset; }

private:
    KxAsset* asset = nullptr;
    unsigned long mask = KxAppearance::NoneSet;
    int reserved = 0;
};

class KxAIPaletteDialog : public KxCDialog {
public:
    static constexpr unsigned int kTemplate = 166;
    static constexpr plat::ui::ControlId kPaletteSpin = 356;
    static constexpr plat::ui::ControlId kPaletteList = 392;
    static constexpr plat::ui::ControlId kButton1 = 373;
    static constexpr plat::ui::ControlId kButton2 = 378;
    static constexpr plat::ui::ControlId kArea = 451;
    static constexpr int kSide = 6;
    static constexpr int kSamples = kSide * kSide;
    // Strings: the single palette of an empty folder, the order file, the
    // sample-shape file, and a texture picked for elements without one.
    static constexpr unsigned int kEmptyPaletteString = 33;
    static constexpr unsigned int kOrderFileString = 34;
    static constexpr unsigned int kSampleShapeString = 35;
    static constexpr unsigned int kNoTextureMessage = 50;

    enum Format { OstrelFormat = 0, VrmlFormat = 1 };
    struct Entry {
        QbString name;
        std::string path;
        Format format;
    };

    using ChangedCB = void (*)(void* data, const KxAppearance& appearance);

    // The palette folder of the application (none without one).
    KxAIPaletteDialog();
    // The palettes of `folder`.
    explicit KxAIPaletteDialog(const std::string& folder);
    ~KxAIPaletteDialog() override;

    void setChangedCallback(ChangedCB cb, void* data) {
        changedCB = cb;
        changedData = data;
    }
    // Inspects a copy of `appearance`; whether the page may be used for it.
    virtual int setAppearance(KxMetaMgr* meta, const KxAppearance& appearance);
    int isAvailable() const { return available; }
    const KxAppearance& getCurrentAppearance() const { return *currentAppearance; }
    const KxAppearance& getPickedAppearance() const { return *pickedAppearance; }

    void redraw();
    int getCurrentPalette() const { return currentPalette; }
    // 1 when palette `index` became the current one.
    int setCurrentPalette(int index);
    int getPaletteCount() const { return paletteCount; }
    const std::vector<Entry>& getEntries() const { return entries; }
    int findPalette(const QbString& name) const;

    int getSelectedItem() const { return selectedItem; }
    int getHoverItem() const { return hoverItem; }
    // The samples on show: shapes, in item order (always 36 once loaded).
    int getSampleCount() const;
    SoNode* getSample(int item) const;
    ZvShape* getSampleShape() const { return sampleShape; }

    // Mouse handling of the sample area, with window pixels measured from
    // the top left (the area turns them around).
    void processAreaMouse(const plat::ui::MouseEvent& event);
    // The sample cell under the point (x, y), measured from the bottom left
    // of an area of w by h pixels; -1 for an empty area.
    static int itemAt(int x, int y, int w, int h);
    void findCurrentItem(int x, int y);
    void selectItem(int item);
    void pickSelectedItem();

    // The folder of `palettePath` joined with the relative `url`, made
    // absolute; false for a path without a folder or a url that is not a
    // plain relative file name.
    static bool buildFullPath(const std::string& palettePath, const std::string& url,
                              std::string& out);
    // The sample area's picture: the rendered samples and the frames of the
    // selected (two pixels) and hovered (one pixel) cells. Empty before the
    // window exists.
    plat::ui::Image picture();
    plat::ui::Window* area() const;

    static void sendFocusToApp();

    // Return gives the keyboard back to the document's 3D view; Ctrl
    // shortcuts other than the editing keys go to the main window.
    bool userKey(const plat::ui::KeyEvent& event) override;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onNotify(plat::ui::ControlId id, int code, const plat::ui::NotifyData& data) override;
    void onDestroy() override;

private:
    friend class KxAIPaletteArea;

    void getPaletteNames(const std::string& folder);
    void addPaletteEntry(const std::string& fileName, Format format);
    void sortPalettes();
    void cleanupPaletteNames();
    int getPaletteList();
    void setCurrentPalette1(int index);
    void updatePaletteControls();
    bool createSceneGraph();
    void loadCurrentPalette();
    void loadVrmlPalette(const Entry& entry);
    void loadOstrelPalette(const Entry& entry);
    void fillWithDefaults();
    ZvShape* createDefaultShape(ZvMaterial* material);
    void deselectCurrentItem() { selectItem(-1); }
    void updateFeedback();
    std::string localString(unsigned int id) const;

    std::string folder;
    std::unique_ptr<KxAppearance> currentAppearance;
    std::unique_ptr<KxAppearance> pickedAppearance;
    int available = 0;
    int selectedItem = -1;
    int hoverItem = -1;
    int currentPalette = -1;
    std::vector<Entry> entries;
    KxAIPaletteArea* renderArea = nullptr;  // a child of the page
    SoSeparator* root = nullptr;
    SoSwitch* samples = nullptr;
    ZvShape* sampleShape = nullptr;
    ZvIndexedFaceSet* sampleGeometry = nullptr;
    int paletteCount = 0;
    ChangedCB changedCB = nullptr;
    void* changedData = nullptr;
};
