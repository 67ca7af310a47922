/*
 * Common behaviour of the text's property pages: showing the current text, and turning edits into
 * commands and stored defaults. Everything turns on updateCount. While it is above zero a refresh
 * does nothing, so setAsset, issue and the refresh itself raise it around their work. Closing the
 * outermost bracket through endUpdate refreshes once.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <LetterAsset/KxTypeFormatCmds.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>

#include <new>

namespace plui = plat::ui;

KxLetterPropPage::KxLetterPropPage(const QbString& module, unsigned int templateId)
    : KxCPropertyPage(module, templateId, 0) {}

// Showing the same text again does nothing. For a new one the closing bracket refreshes, unless an
// outer bracket is open, in which case the refresh waits for that one.
void KxLetterPropPage::setAsset(KxLetterAsset* shown) {
    if (shown == asset) return;
    beginUpdate();
    asset = shown;
    endUpdate();
}

void KxLetterPropPage::endUpdate() {
    // A page made inside its text's bracket sees an unmatched close.
    if (updateCount <= 0) return;
    // From a count of 2 the first close only gives 1; the second reaches 0 and refreshes.
    if (--updateCount == 0) updateAttributes();
}

void KxLetterPropPage::updateAttributes() {
    if (updateCount != 0 || !hasWindow() || asset == nullptr) return;
    // Notifications the refresh itself causes are ignored.
    ++updateCount;
    refresh();
    --updateCount;
}

bool KxLetterPropPage::onSetActive() {
    const bool result = KxCPropertyPage::onSetActive();
    updateAttributes();
    return result;
}

// The flag covers the base call, so an exchange it sets off on a guarded page is dropped.
bool KxLetterPropPage::onKillActive() {
    killingActive = true;
    const bool result = KxCPropertyPage::onKillActive();
    killingActive = false;
    return result;
}

void KxLetterPropPage::exchange(plui::Exchange& dx) {
    if (!guardedExchange()) {
        exchangeControls(dx);
        return;
    }
    // One exchange at a time for all pages of a kind; none while leaving.
    static bool exchanging = false;
    if (exchanging || killingActive) return;
    // The destructor clears the flag on every way out, even if exchangeControls throws.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(exchanging);
    exchangeControls(dx);
}

// Needs a text on the page, since the asset is dereferenced without a test.
void KxLetterPropPage::issueFormat(const KxTypeFormat& format, const char* name,
                                   bool refreshAfter) {
    auto* cmd = new (std::nothrow) KxTypeChangeFormatCmd(QbString(name), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setAsset(*asset);
    cmd->setFormat(format);
    issue(cmd, refreshAfter);
}

// Changes to the text during the command find the count raised and do not refresh the page. With
// refreshAfter the close refreshes it; without, the count just drops and the controls stay as they
// are.
void KxLetterPropPage::issue(KxCmd* cmd, bool refreshAfter) {
    if (refreshAfter)
        beginUpdate();
    else
        ++updateCount;
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
    if (refreshAfter)
        endUpdate();
    else
        --updateCount;
}

void KxLetterPropPage::focusViewer() {
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    if (doc != nullptr) doc->focusViewer();
}

void KxLetterPropPage::writeDefault(const char* name, double value) {
    KxAppDefaultMgr(nullptr).setValue(QbString(name), value);
}

void KxLetterPropPage::writeDefault(const char* name, long value) {
    KxAppDefaultMgr(nullptr).setValue(QbString(name), value);
}

void KxLetterPropPage::writeDefault(const char* name, const QbString& value) {
    KxAppDefaultMgr(nullptr).setValue(QbString(name), value);
}

void KxLetterPropPage::fillPresets(plui::ControlId id, const char* const* items, int count) {
    auto& box = control<plui::ComboBox>(id);
    box.clearItems();
    for (int i = 0; i < count; ++i) box.addItem(items[i]);
}
