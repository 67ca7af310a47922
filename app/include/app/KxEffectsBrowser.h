#pragma once
// The effects browser: a modeless window of the main frame listing the kinds
// of effect by display name, filtered to those that fit the selection, those
// the project uses and those whose name holds a typed text, and applying the
// chosen kind to the selection of the active document. It follows the active
// document's selection and the changes of the selected elements.

#include <app/KxMainFrame.h>
#include <managers/KxCDialog.h>
#include <uikit/QbMfcEdit.h>

#include <memory>
#include <string>
#include <vector>

class KxEffectsBrowserWatch;

class KxEffectsBrowser : public KxCDialog, public KxEffectsBrowserHost {
public:
    static constexpr plat::ui::ControlId kList = 132, kFilterText = 178, kStatus = 209,
                                         kApplicableCheck = 176, kTextCheck = 227, kUsedCheck = 172,
                                         kApplyCommand = 157;
    static constexpr unsigned int kTemplate = 130;

    explicit KxEffectsBrowser(plat::ui::Window* parent);
    ~KxEffectsBrowser() override;

    // KxEffectsBrowserHost: the window is made on the first showing.
    void toggle() override;
    bool isShown() const override;
    void setDocActive(bool active, KxMetaMgr* meta) override;

    // Rewrites every registered type's visibility from the filters and
    // fills the list again.
    void applyFilters();
    // Applies the selected kind to the active document's selection.
    void applySelectedEffect();

    int getSelectedIndex() const { return selectedIndex; }
    int getShownCount() const { return shownCount; }
    // The class names of the listed kinds, in list order.
    const std::vector<std::string>& getShownClasses() const { return shownClasses; }
    const std::string& getStatus() const { return status; }

    // "Showing %d of %d effects": each "%d" of the format takes the next
    // number; anything else in it is shown as it is.
    static std::string formatStatus(const std::string& format, int shown, int total);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onNotify(plat::ui::ControlId id, int code, const plat::ui::NotifyData& data) override;
    void onOk() override;

private:
    void setAllVisible(bool on);
    void refillList();
    void updateStatus();
    void updateApplyButton();
    // Filter check or text changed.
    void filtersChanged(bool textFilter);
    bool typePasses(const std::string& className, const std::string& lowerText,
                    KxMetaMgr* meta) const;
    static bool documentUses(KxMetaMgr* meta, const std::string& className);
    int listSelection() const;
    // Watches the selection of `meta` and its selected elements (none for null).
    void watch(KxMetaMgr* meta);
    void watchSelectedElements();

    QbMfcStringEdit filterText;
    std::string status = "Showing %d of %d effects";
    int applicableFilter = 0, textFilter = 0, usedFilter = 0;
    int selectedIndex = -1, shownCount = 0;
    std::vector<std::string> shownClasses;
    KxMetaMgr* watched = nullptr;
    std::unique_ptr<KxEffectsBrowserWatch> selectionWatch, elementWatch;
};

// Lets every main frame make its effects browser. The program calls it once.
void kxInstallEffectsBrowser();
