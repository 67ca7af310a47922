/*
 * Runs the dialog that lists effect types, filters them and applies the chosen one to the active
 * document. Filters set a visibility flag per type in KxEffectMgr, and refillList then rebuilds
 * the list, the status text and the Apply button from those flags. shownClasses runs parallel to
 * the list rows, so selectedIndex means the same entry in both. Callbacks on the selection and its
 * elements rerun the filters, which also happens when a document is activated or deactivated.
 * Applying goes through KxEffectCreation and may itself trigger such a refill.
 */
#include <app/KxEffectsBrowser.h>

#include <app/KxDoc.h>
#include <app/KxEffectCreation.h>
#include <app/KxEffectMenuMap.h>
#include <basics/QbCallbackObj.h>
#include <framework/KxApp.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

namespace plui = plat::ui;

// One set of subscriptions: dropping the object ends them all, also those
// of elements that went away meanwhile.
class KxEffectsBrowserWatch : public QbCallbackObj {
public:
    explicit KxEffectsBrowserWatch(std::function<void(void*)> call) : onChange(std::move(call)) {}
    // The signature is that of a callback Method; only callData is passed on to the stored
    // function.
    void changed(QbCallbackObj*, void*, void* callData) { onChange(callData); }
    // The cast turns a member of this class into the base's Method type, so the pointer may be
    // called only on a KxEffectsBrowserWatch, as the addCallback calls here ensure.
    static Method method() { return static_cast<Method>(&KxEffectsBrowserWatch::changed); }

private:
    std::function<void(void*)> onChange;
};

namespace {
KxMetaMgr* browserActiveMeta() {
    KxApp* app = KxApp::getApp();
    return app != nullptr ? app->getActiveMetaMgr() : nullptr;
}

KxSelectionMgr* browserSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

std::string browserLower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can have.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The fallback covers both a missing and an empty resource string.
std::string browserString(unsigned int id, const char* fallback) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text) || text.getLength() == 0)
        return fallback;
    return kxUtf8(text);
}
}  // namespace

KxEffectsBrowser::KxEffectsBrowser(plui::Window* parent)
    : KxCDialog(QbString("tarnel"), nullptr, kTemplate, parent) {
    setHandleAccelerators(true);
    // Callbacks can arrive from here on, before the window is created. refillList and updateStatus
    // therefore check for the list and the live window.
    watch(browserActiveMeta());
}

// Drops the subscriptions explicitly, since their functions hold a pointer to this dialog.
KxEffectsBrowser::~KxEffectsBrowser() { watch(nullptr); }

// The first call creates the window; later calls just flip its visibility, so the filters and the
// subscriptions survive hiding.
void KxEffectsBrowser::toggle() {
    if (!live()) {
        if (!Create(kTemplate, nullptr)) return;
        show(true);
    } else {
        show(!visible());
    }
    if (visible())
        if (plui::Window* list = child(kList)) list->setFocus();
}

bool KxEffectsBrowser::isShown() const { return live() && visible(); }

void KxEffectsBrowser::setDocActive(bool active, KxMetaMgr* meta) {
    if (active)
        watch(meta);
    else if (meta == watched)
        watch(nullptr);
    applyFilters();
}

// Old subscriptions go first, so at most one document is watched. A null meta therefore just ends
// the watch.
void KxEffectsBrowser::watch(KxMetaMgr* meta) {
    selectionWatch.reset();
    elementWatch.reset();
    watched = meta;
    KxSelectionMgr* selection = browserSelection(meta);
    if (selection == nullptr) return;
    // A changed selection needs both steps: the filters may judge differently, and the element
    // callbacks must move to the newly selected elements.
    selectionWatch = std::make_unique<KxEffectsBrowserWatch>([this](void*) {
        applyFilters();
        watchSelectedElements();
    });
    selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, selectionWatch.get(),
                           KxEffectsBrowserWatch::method(), nullptr);
    watchSelectedElements();
}

// Every element selected now, and no other, tells of its changes.
void KxEffectsBrowser::watchSelectedElements() {
    elementWatch.reset();
    KxSelectionMgr* selection = browserSelection(watched);
    if (selection == nullptr) return;
    // This function only refilters. Calling watchSelectedElements from it would destroy the watch
    // object while its own callback is still running.
    elementWatch = std::make_unique<KxEffectsBrowserWatch>([this](void*) { applyFilters(); });
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (KxSelectableElement* element = selection->getSelectedElement(int(i)))
            element->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, elementWatch.get(),
                                 KxEffectsBrowserWatch::method(), nullptr);
}

bool KxEffectsBrowser::onInitDialog() {
    KxCDialog::onInitDialog();
    control<plui::EditBox>(kFilterText).enable(false);
    auto& list = control<plui::ListView>(kList);
    list.setText(browserString(31, "Effect"));
    // Visibility is stored in KxEffectMgr and not in the dialog, so flags set earlier must be
    // reset before the first fill.
    setAllVisible(true);
    refillList();
    list.setFocus();
    // False tells the framework that the focus has already been set, following the MFC convention.
    return false;
}

// Serves both directions: updateData(true) reads the controls into the members, and
// updateData(false) writes the members back, which is how a new status text reaches the window.
void KxEffectsBrowser::exchange(plui::Exchange& dx) {
    dx.prepare(kList);
    DDX_QbMfcEdit(dx, kFilterText, filterText);
    dx.text(kStatus, status);
    dx.check(kApplicableCheck, applicableFilter);
    dx.check(kTextCheck, textFilter);
    dx.check(kUsedCheck, usedFilter);
}

// The text check box and the text field pass true so that the field's enabled state and focus
// follow the box. The other two boxes only refilter.
bool KxEffectsBrowser::onCommand(plui::ControlId id, int code) {
    if ((id == kApplicableCheck || id == kUsedCheck) && code == plui::code::Clicked) {
        filtersChanged(false);
        return true;
    }
    if ((id == kTextCheck && code == plui::code::Clicked) ||
        (id == kFilterText && code == plui::code::Apply)) {
        filtersChanged(true);
        return true;
    }
    if (id == kApplyCommand && code == plui::code::Clicked) {
        applySelectedEffect();
        return true;
    }
    return KxCDialog::onCommand(id, code);
}

void KxEffectsBrowser::filtersChanged(bool textFilterChanged) {
    // An invalid filter text leaves the filters and the list as they were.
    if (!updateData(true)) return;
    if (textFilterChanged) {
        auto& edit = control<plui::EditBox>(kFilterText);
        edit.enable(textFilter != 0);
        if (textFilter != 0) edit.setFocus();
    }
    applyFilters();
}

bool KxEffectsBrowser::onNotify(plui::ControlId id, int code, const plui::NotifyData& data) {
    if (id != kList) return KxCDialog::onNotify(id, code, data);
    if (code == plui::code::NmClick) {
        selectedIndex = listSelection();
        updateApplyButton();
        return true;
    }
    if (code == plui::code::NmDblClk) {
        selectedIndex = listSelection();
        applySelectedEffect();
        // Closes through onCancel because onOk would apply the effect a second time.
        onCancel();
        return true;
    }
    return true;
}

// OK with no row selected closes the dialog without applying anything.
void KxEffectsBrowser::onOk() {
    selectedIndex = listSelection();
    if (selectedIndex != -1) applySelectedEffect();
    KxCDialog::onOk();
}

int KxEffectsBrowser::listSelection() const {
    const auto* list = dynamic_cast<const plui::ListView*>(child(kList));
    return list != nullptr ? list->selected() : -1;
}

void KxEffectsBrowser::setAllVisible(bool on) {
    if (const KxEffectMgr::EffectTypes* types = KxEffectMgr::getEffectTypes())
        for (const auto& [className, type] : *types)
            KxEffectMgr::setEffectTypeVisibility(QbString(className.c_str()), on);
}

// Compares exact class names, so an effect of a derived class does not count as a use. The scan
// stops at the first match.
bool KxEffectsBrowser::documentUses(KxMetaMgr* meta, const std::string& className) {
    auto* effects = meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
    if (effects == nullptr) return false;
    for (const auto& [id, effect] : effects->getAllEffects())
        if (effect != nullptr && KxEffectCreation::classNameOf(effect) == className) return true;
    return false;
}

// A type must pass each filter that is switched on. Text is matched anywhere in the lowercased
// display name: "fade" finds a type shown as KxFadeInEffect. The scan of the document's effects
// comes last, so types that fail earlier skip it.
bool KxEffectsBrowser::typePasses(const std::string& className, const std::string& lowerText,
                                  KxMetaMgr* meta) const {
    if (textFilter != 0 &&
        browserLower(KxEffectMenuMap::displayName(className)).find(lowerText) == std::string::npos)
        return false;
    if (applicableFilter != 0 &&
        !forEachSelectedAsset(KxEffectMgr::getEffectType(QbString(className.c_str())), meta))
        return false;
    return usedFilter == 0 || documentUses(meta, className);
}

// Chooses between hiding all types, showing all and testing them one by one. No document, or the
// applicable filter with nothing selected, hides all. With no filter active, or only the text
// filter with an empty text, all are shown. The list is refilled in each case.
void KxEffectsBrowser::applyFilters() {
    KxMetaMgr* meta = browserActiveMeta();
    KxSelectionMgr* selection = browserSelection(meta);
    const std::string text = filterText.getValue();
    if (meta == nullptr ||
        (applicableFilter != 0 && (selection == nullptr || selection->numSelectedElems() == 0))) {
        setAllVisible(false);
    } else if (usedFilter == 0 && applicableFilter == 0 && (textFilter == 0 || text.empty())) {
        setAllVisible(true);
    } else if (const KxEffectMgr::EffectTypes* types = KxEffectMgr::getEffectTypes()) {
        const std::string lowerText = browserLower(text);
        for (const auto& [className, type] : *types)
            KxEffectMgr::setEffectTypeVisibility(QbString(className.c_str()),
                                                 typePasses(className, lowerText, meta));
    }
    refillList();
}

void KxEffectsBrowser::refillList() {
    // The selection is remembered by class name, since indices shift when rows come or go, and it
    // must be read before shownClasses is cleared. If Move is row 2 of Fade, Hide, Move and Fade
    // is filtered out, Move is selected again as row 1.
    const std::string kept = selectedIndex >= 0 && selectedIndex < int(shownClasses.size())
                                 ? shownClasses[size_t(selectedIndex)]
                                 : std::string();
    // Listed by display name; equal names keep their class-name order.
    std::vector<std::pair<std::string, std::string>> rows;
    if (const KxEffectMgr::EffectTypes* types = KxEffectMgr::getEffectTypes())
        for (const auto& [className, type] : *types)
            if (type.visible) rows.emplace_back(KxEffectMenuMap::displayName(className), className);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    shownClasses.clear();
    for (const auto& row : rows) shownClasses.push_back(row.second);
    shownCount = int(shownClasses.size());
    // Stays -1 if the remembered class is no longer listed, which also disables the Apply button.
    selectedIndex = -1;
    if (!kept.empty()) {
        const auto found = std::find(shownClasses.begin(), shownClasses.end(), kept);
        if (found != shownClasses.end()) selectedIndex = int(found - shownClasses.begin());
    }
    if (auto* list = dynamic_cast<plui::ListView*>(child(kList))) {
        list->clearItems();
        for (const auto& row : rows) list->addItem(row.first);
        list->setSelected(selectedIndex);
        list->invalidate();
    }
    updateStatus();
    updateApplyButton();
}

// Replaces the first two "%d" by shown and then total: "Showing %d of %d effects" with 12 and 45
// gives "Showing 12 of 45 effects". The text may come from a resource, so it is scanned by hand
// instead of being used as a printf format. Other characters, including a third "%d", are copied
// as they are.
std::string KxEffectsBrowser::formatStatus(const std::string& format, int shown, int total) {
    std::string out;
    const int numbers[] = {shown, total};
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%d") == 0 && next < 2) {
            out += std::to_string(numbers[next++]);
            // Skips the d of the placeholder; the loop itself steps over the percent sign.
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void KxEffectsBrowser::updateStatus() {
    const KxEffectMgr::EffectTypes* types = KxEffectMgr::getEffectTypes();
    // Counts all registered types, hidden ones included, so the status shows how many the filters
    // removed.
    const int total = types != nullptr ? int(types->size()) : 0;
    status = formatStatus(browserString(61448, "Showing %d of %d effects"), shownCount, total);
    if (live()) updateData(false);
}

void KxEffectsBrowser::updateApplyButton() {
    if (plui::Window* apply = child(kApplyCommand))
        apply->enable(selectedIndex != -1 && selectedIndex < shownCount);
}

void KxEffectsBrowser::applySelectedEffect() {
    if (selectedIndex < 0 || selectedIndex >= shownCount ||
        selectedIndex >= int(shownClasses.size()))
        return;
    const int index = selectedIndex;
    // A copy, because applying can lead to refillList, which clears shownClasses and would leave a
    // reference dangling.
    const std::string className = shownClasses[size_t(index)];
    KxApp* app = KxApp::getApp();
    if (auto* doc = dynamic_cast<KxDoc*>(app != nullptr ? app->getActiveDoc() : nullptr))
        KxEffectCreation(doc->getMetaMgr()).applyEffect(className, &kxEffectMenuMap());
    // Applying changes the selection, which may have refilled the list.
    const auto found = std::find(shownClasses.begin(), shownClasses.end(), className);
    if (found == shownClasses.end()) return;
    selectedIndex = int(found - shownClasses.begin());
    if (auto* list = dynamic_cast<plui::ListView*>(child(kList))) list->setSelected(selectedIndex);
    updateApplyButton();
}

void kxInstallEffectsBrowser() {
    // Registers the factory through which the main frame makes the browser, so the frame needs no
    // knowledge of this class. The browser is built without a parent window.
    KxMainFrame::effectsBrowserMaker() = [] { return std::make_unique<KxEffectsBrowser>(nullptr); };
}
