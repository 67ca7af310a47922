#pragma once
// The appearance inspector window: merges the inspected elements' looks
// into one appearance, says in a status line what they are, and offers the
// palette page and the custom material page (a blank page when neither
// applies). A change a page reports is applied to the elements as one
// undoable step, and the elements are inspected again.

#include <assetkit/KxAppearance.h>
#include <basics/QbLinkedListOf.h>
#include <managers/KxCDialog.h>
#include <managers/KxDynamicDlgItem.h>

#include <memory>
#include <string>

class KxAICustomMaterialDialog;
class KxAIPaletteDialog;

class KxAppearanceInspector : public KxCDialog {
public:
    static constexpr unsigned int kWindowTemplate = 175;
    static constexpr unsigned int kPageTemplate = 168;
    static constexpr plat::ui::ControlId kPageHost = 417;
    static constexpr unsigned int kPaletteTemplate = 166;
    static constexpr unsigned int kCustomTemplate = 162;
    static constexpr unsigned int kBlankTemplate = 170;
    static constexpr plat::ui::ControlId kPaletteRadio = 344;
    static constexpr plat::ui::ControlId kCustomRadio = 303;
    static constexpr plat::ui::ControlId kStatus = 468;
    // Status strings: no document, nothing inspected, assets and effects
    // mixed, elements without a look.
    static constexpr unsigned int kNoDocument = 23;
    static constexpr unsigned int kNoElement = 24;
    static constexpr unsigned int kMixedKinds = 25;
    static constexpr unsigned int kNoAppearance = 26;
    enum Page { PalettePage = 0, CustomPage = 1, BlankPage = 2 };

    using ElementList = QbLinkedListOf<KxSelectableElement*>;

    KxAppearanceInspector();
    // The palettes of `paletteFolder` instead of the application's.
    explicit KxAppearanceInspector(const std::string& paletteFolder);
    ~KxAppearanceInspector() override;

    virtual bool isActive() const;
    virtual int ignoringCallbacks() const { return ignoringCB; }
    virtual void activate(KxMetaMgr* meta, const ElementList& elements);
    void deactivate();
    virtual void close() { show(false); }
    void redraw();
    void OnHide();
    static void setAppearanceCB(void* self, const KxAppearance& change);
    void setAppearance(const KxAppearance& change);

    int getPageChoice() const { return pageChoice; }
    const std::string& getStatusText() const { return statusText; }
    const KxAppearance& getAppearance() const { return *appearance; }
    int isPaletteAvailable() const { return paletteAvailable; }
    int isCustomAvailable() const { return customAvailable; }
    KxAIPaletteDialog& getPalettePage() const { return *palettePage; }
    KxAICustomMaterialDialog& getCustomPage() const { return *customPage; }
    KxDynamicDlgItem& getPageHost() { return pageHost; }

    // Return gives the keyboard back to the document's 3D view; Ctrl
    // shortcuts other than the editing keys go to the main window.
    bool userKey(const plat::ui::KeyEvent& event) override;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onOk() override {}
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void setElements(KxMetaMgr* meta, const ElementList& elements);
    void getStatus(int merged);

    int pageChoice = PalettePage;
    std::string statusText;
    std::unique_ptr<ElementList> elements;
    std::unique_ptr<KxAppearance> appearance;
    int activeFlag = 0;
    int ignoringCB = 0;
    KxDynamicDlgItem pageHost;
    std::unique_ptr<KxAIPaletteDialog> palettePage;
    int paletteAvailable = 0;
    std::unique_ptr<KxAICustomMaterialDialog> customPage;
    int customAvailable = 0;
    std::unique_ptr<KxCDialog> blankPage;
};
