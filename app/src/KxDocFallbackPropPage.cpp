/*
 * Edits what a document falls back to: an option, a file and an HTML text. The radio buttons give
 * a position, which is mapped to the stored option and decides which controls are enabled and
 * whether a download estimate is shown. The HTML text is edited in a modal dialog of its own.
 * Applying compares the three values with the document and, if one differs, writes them with a
 * single command.
 */
#include <app/KxDocFallbackPropPage.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxDownloadMeter.h>
#include <document/KxSetFallbackCmd.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>

namespace plui = plat::ui;

namespace {
enum : plui::ControlId {
    kFallbackFirstRadio = 166,
    kFallbackImageRadio = 179,
    kFallbackHtmlRadio = 175,
    kFallbackFile = 216,
    kFallbackEstimate = 230,
    kFallbackBrowse = 212,
    kFallbackEditHtml = 193,
    kFallbackHtmlText = 204,
};

std::string fallbackString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return kxUtf8(text);
}
}  // namespace

KxFallbackHtmlDialog::KxFallbackHtmlDialog(plui::Window* parent)
    : KxCDialog(QbString("tarnel"), nullptr, 124, parent) {}

void KxFallbackHtmlDialog::exchange(plui::Exchange& dx) { dx.text(kFallbackHtmlText, text); }

KxDocFallbackPropPage::KxDocFallbackPropPage() : KxDocPropPage(126, 0) {}

// Maps a radio position to the stored option: 0, 1 and 2 give 0, 2 and 3. Other positions give -1.
int KxDocFallbackPropPage::optionOfIndex(int index) {
    static constexpr int options[] = {0, 2, 3};
    return index >= 0 && index < 3 ? options[index] : -1;
}

// The inverse of optionOfIndex(): 3 gives position 2, while 1 has no radio button and gives -1.
int KxDocFallbackPropPage::indexOfOption(int stored) {
    for (int index = 0; index < 3; ++index)
        if (optionOfIndex(index) == stored) return index;
    return -1;
}

void KxDocFallbackPropPage::exchange(plui::Exchange& dx) {
    dx.text(kFallbackFile, file);
    // The group is named by its first button; optionIndex is the position within it, not the
    // stored option.
    dx.radio(kFallbackFirstRadio, optionIndex);
}

bool KxDocFallbackPropPage::onInitDialog() {
    if (KxDocPropertiesMgr* props = getDoc() ? getDoc()->getDocPropertiesMgr() : nullptr) {
        option = props->getFallbackOption();
        file = props->getFallbackFile();
        html = props->getFallbackHtml();
    }
    if (const int index = indexOfOption(option); index >= 0) optionIndex = index;
    // Must come before onOptionChanged(), which reads the controls back into the fields and would
    // otherwise replace the loaded values with the controls' old contents.
    updateData(false);
    // Called for its enabling of the controls. It also marks the page modified, so the mark is
    // cleared further down.
    onOptionChanged(0);
    updateEstimate();
    setModified(false);
    KxDocPropPage::onInitDialog();
    return true;
}

bool KxDocFallbackPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxDocFallbackPropPage;
    static constexpr plui::On<P> map[] = {
        {kFallbackFirstRadio, kFallbackFirstRadio, plui::code::Clicked, &P::onOptionChanged},
        {kFallbackImageRadio, kFallbackImageRadio, plui::code::Clicked, &P::onOptionChanged},
        {kFallbackHtmlRadio, kFallbackHtmlRadio, plui::code::Clicked, &P::onOptionChanged},
        {kFallbackBrowse, kFallbackBrowse, plui::code::Clicked, &P::onBrowseFallbackFile},
        {kFallbackEditHtml, kFallbackEditHtml, plui::code::Clicked, &P::onEditFallbackHtml},
    };
    if (plui::dispatch(this, map, id, code)) return true;
    return KxDocPropPage::onCommand(id, code);
}

void KxDocFallbackPropPage::onOptionChanged(plui::ControlId) {
    // If the controls cannot be read, the option and the enabled states stay as they are.
    if (!updateData(true)) return;
    setModified(true);
    const int chosen = optionOfIndex(optionIndex);
    if (chosen >= 0) {
        option = chosen;
        // Option 2 enables the file and its browse button, 3 enables the HTML button, and 0
        // disables the three of them.
        control<plui::Window>(kFallbackBrowse).enable(chosen == 2);
        control<plui::Window>(kFallbackFile).enable(chosen == 2);
        control<plui::Window>(kFallbackEditHtml).enable(chosen == 3);
    }
    updateEstimate();
}

void KxDocFallbackPropPage::updateEstimate() {
    KxDownloadMeter* meter = getDoc() != nullptr ? getDoc()->getDownloadMeter() : nullptr;
    std::string estimate;
    // Without option 2 or a meter the text stays empty, which clears an earlier estimate.
    if (option == 2 && meter != nullptr) estimate = meter->estimateFile(file);
    control<plui::Window>(kFallbackEstimate).setText(estimate);
}

void KxDocFallbackPropPage::onBrowseFallbackFile(plui::ControlId) {
    plui::FileRequest request;
    request.mode = plui::FileRequest::Open;
    request.defaultExtension = fallbackString(37);
    request.filters = KxDocCommandTable::filtersFromString(fallbackString(38));
    request.title = fallbackString(39);
    request.owner = this;
    const plui::FileResult chosen = plui::Backend::current().fileChooser().choose(request);
    if (chosen.button != plui::IDOK || chosen.names.empty()) return;
    // Set before updateEstimate(), which measures the file named by this field.
    file = chosen.path();
    control<plui::EditBox>(kFallbackFile).replaceText(file);
    updateEstimate();
    setModified(true);
}

void KxDocFallbackPropPage::onEditFallbackHtml(plui::ControlId) {
    KxFallbackHtmlDialog editor(this);
    editor.setText(html);
    // Kept because html is overwritten with the empty text before the user is asked again.
    const std::string old = html;
    if (editor.DoModal() != plui::IDOK) return;
    html = editor.getText();
    // An empty fallback is never taken: the editor comes back until the
    // user gives a text or cancels, which keeps the old one.
    while (html.empty()) {
        KxErrorMgr::postErrorMessage(QbString("tarnel"), 77, nullptr, 0);
        if (editor.DoModal() != plui::IDOK) {
            html = old;
            return;
        }
        html = editor.getText();
    }
    // Marked even if the text came back the same; isChanged() later decides whether a command is
    // run.
    setModified(true);
}

bool KxDocFallbackPropPage::onApply() {
    KxDocPropPage::onApply();
    applyAsOneStep();
    setModified(false);
    return true;
}

// Compares with the document itself, so after a successful apply the page counts as unchanged.
bool KxDocFallbackPropPage::isChanged() {
    if (!initialised || getDoc() == nullptr) return false;
    KxDocPropertiesMgr* props = getDoc()->getDocPropertiesMgr();
    if (props == nullptr) return false;
    return props->getFallbackOption() != option || props->getFallbackFile() != file ||
           props->getFallbackHtml() != html;
}

bool KxDocFallbackPropPage::applyChanges() {
    if (!initialised) return true;
    KxDocPropertiesMgr* props = getDoc() ? getDoc()->getDocPropertiesMgr() : nullptr;
    if (props != nullptr && isChanged()) {
        auto* cmd = new KxSetFallbackCmd(QbString("SetFallback"), getMetaMgr());
        // The command also sets the clear colour, so the document's present one is passed along.
        // Reading it at this moment keeps a colour that was applied while this page was open.
        cmd->setFallback(static_cast<KxDocPropertiesMgr::KxFallbackOption>(option),
                         QbString(file.c_str()), QbString(html.c_str()), props->getClearColor());
        run(cmd);
    }
    setModified(false);
    // While this is 0, isChanged() answers false and further calls return at once.
    initialised = 0;
    return true;
}
