/*
 * Edits a document's size, default size, compression, publish file and download speed on one
 * property page. Opening the page copies these values from their managers into fields, the
 * controls change the fields, and applying runs a command for each value that differs from its
 * manager. The speed takes a second path: a chosen or typed speed is previewed on the document at
 * once, and closing by OK or Cancel sends back the speed found on opening.
 */
#include <app/KxDocDocPropPage.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxDownloadMeter.h>
#include <document/KxSetCompressedCmd.h>
#include <document/KxSetDefDimsCmd.h>
#include <document/KxSetDimensionsCmd.h>
#include <document/KxSetDownloadSpeedCmd.h>
#include <document/KxSetPublishFileCmd.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>
#include <uikit/QbMfcDDX.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace plui = plat::ui;

namespace {
// The same ids serve the exchange, the control lookups and the dispatch map, and must match the
// controls in the dialog.
enum : plui::ControlId {
    kDocBanner = 159,
    kDocDefaultSize = 173,
    kDocSetDefault = 121,
    kDocBrowse = 122,
    kDocSpeeds = 135,
    kDocSpeed = 163,
    kDocCompress = 201,
    kDocHeight = 214,
    kDocWidth = 185,
    kDocPublish = 180,
};
// A typed line speed that is not a positive number of bits per second.
constexpr unsigned long kDocBadSpeedMessage = 150;

// A string that cannot be loaded gives empty text, which atoi() in the constructor reads as 0.
std::string docPageString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return kxUtf8(text);
}

// The speed a typed text asks for in bits per second; 0 when it is not a
// positive number or does not fit.
unsigned docTypedSpeed(const std::string& text) {
    // Text is in thousands of bits per second: "56" gives 56000. atof() stops at the first
    // character that does not fit, so "56 k" gives the same and "abc" gives 0.
    const double kbps = std::atof(text.c_str());
    const double bps = kbps * 1000.0;
    // The negated test also turns away NaN. The upper limit is checked before the cast, because
    // converting a double that does not fit is undefined.
    if (!(kbps > 0.0) || bps >= double(std::numeric_limits<unsigned>::max())) return 0;
    return static_cast<unsigned>(bps);
}
}  // namespace

// Packs up to four leading bytes into one number, the first lowest: "AB" gives 0x41 | 0x42 << 8 =
// 0x4241. Keys that share their first four bytes collide and are told apart by comparison. The
// cast to unsigned char keeps bytes above 127 from spreading their sign bit.
size_t KxHashOnCString::operator()(const std::string& key) const {
    size_t hash = 0;
    const size_t n = key.size() < 4 ? key.size() : 4;
    for (size_t i = 0; i < n; ++i) hash |= size_t(static_cast<unsigned char>(key[i])) << (8 * i);
    return hash;
}

// Loads seven presets, each a label and a speed in bits per second. The label is the key, so two
// equal labels would leave one entry.
KxDocDocPropPage::KxDocDocPropPage() : KxDocPropPage(133, 0) {
    // Label 13 goes with value 20 ... label 7 with value 14.
    for (unsigned int label = 13, value = 20; label >= 7; --label, --value)
        speeds[docPageString(label)] =
            std::make_unique<unsigned>(unsigned(std::atoi(docPageString(value).c_str())));
    custom = docPageString(6);
    height.setRange(1, 5000);
    width.setRange(1, 5000);
}

KxDocDocPropPage::~KxDocDocPropPage() = default;

// Rounds to one decimal for display: 28800 becomes "28.8" and 56789 becomes "56.8". curSpeed keeps
// the exact number.
std::string KxDocDocPropPage::formatSpeed(unsigned bitsPerSecond) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", double(bitsPerSecond) * 0.001);
    return text;
}

// The match must be exact; a speed that no preset has gets the custom label.
std::string KxDocDocPropPage::findSpeedLabel(unsigned speed) const {
    for (const auto& [label, value] : speeds)
        if (*value == speed) return label;
    return custom;
}

// 0 stands for a missing document or meter.
unsigned KxDocDocPropPage::meterSpeed() const {
    KxDownloadMeter* meter = getDoc() != nullptr ? getDoc()->getDownloadMeter() : nullptr;
    return meter != nullptr ? meter->getSpeedValue() : 0;
}

// The speed edit and the preset list are left out: showSpeed(), onSpeedTyped() and onPreset() keep
// those in step with curSpeed.
void KxDocDocPropPage::exchange(plui::Exchange& dx) {
    dx.check(kDocCompress, compress);
    dx.text(kDocPublish, publishFile);
    DDX_QbMfcEdit(dx, kDocHeight, height);
    DDX_QbMfcEdit(dx, kDocWidth, width);
}

bool KxDocDocPropPage::onInitDialog() {
    KxDocPropPage::onInitDialog();
    KxDoc* doc = getDoc();
    KxFileMgr* files = doc != nullptr ? doc->getFileMgr() : nullptr;
    KxDocPropertiesMgr* props = doc != nullptr ? doc->getDocPropertiesMgr() : nullptr;
    compress = files != nullptr && files->isCompressed() ? 1 : 0;
    if (props != nullptr) {
        height.setValue(int(props->getHeight()));
        width.setValue(int(props->getWidth()));
    }
    height.showSpinner(true);
    width.showSpinner(true);
    publishFile = files != nullptr ? files->getPublishFile() : std::string();
    auto* defaults = getMetaMgr() != nullptr
                         ? dynamic_cast<KxAppDefaultMgr*>(getMetaMgr()->getAppDefaultMgr())
                         : nullptr;
    // Without the defaults manager, defWidth and defHeight keep the values they had.
    if (defaults != nullptr) {
        defWidth = defaults->getIntValue(QbString("Document Width"));
        defHeight = defaults->getIntValue(QbString("Document Height"));
    }
    auto& combo = control<plui::ComboBox>(kDocSpeeds);
    combo.clearItems();
    // The order of the items is that of the container, so entries are later looked up by text and
    // not by position.
    for (const auto& entry : speeds) combo.addItem(entry.first);
    combo.addItem(custom);
    // initialSpeed is kept so that previews can be taken back.
    curSpeed = initialSpeed = meterSpeed();
    selectSpeedLabel();
    showSpeed();
    // Copies the fields to the controls, so it has to follow the loading above.
    updateData(false);
    // Comes last because filling the controls can send the same notifications as an edit by the
    // user, and those mark the page modified.
    setModified(false);
    return true;
}

void KxDocDocPropPage::selectSpeedLabel() {
    auto& combo = control<plui::ComboBox>(kDocSpeeds);
    combo.setCurrent(combo.findExact(findSpeedLabel(curSpeed)));
}

void KxDocDocPropPage::showSpeed() {
    // Writing the edit notifies it; that notification is not a typed speed.
    suppress = true;
    control<plui::EditBox>(kDocSpeed).replaceText(formatSpeed(curSpeed));
    suppress = false;
}

// Brings the document to this speed at once, so meterSpeed() can follow while the page is open.
// The command is marked transparent, unlike the one applyChanges() runs.
void KxDocDocPropPage::previewSpeed(unsigned speed) {
    auto* cmd = new KxSetDownloadSpeedCmd(QbString("SetDownloadSpeed"), getMetaMgr());
    cmd->setDownloadSpeed(speed);
    cmd->setTransparent(true);
    run(cmd);
}

bool KxDocDocPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxDocDocPropPage;
    // Height and width report on Apply, while the publish file and the speed report on each text
    // change.
    static constexpr plui::On<P> map[] = {
        {kDocBanner, kDocBanner, plui::code::Clicked, &P::onBanner},
        {kDocDefaultSize, kDocDefaultSize, plui::code::Clicked, &P::onDefaultSize},
        {kDocSetDefault, kDocSetDefault, plui::code::Clicked, &P::onSetDefault},
        {kDocBrowse, kDocBrowse, plui::code::Clicked, &P::onBrowse},
        {kDocSpeeds, kDocSpeeds, plui::code::SelChange, &P::onPreset},
        {kDocSpeed, kDocSpeed, plui::code::TextChanged, &P::onSpeedTyped},
        {kDocCompress, kDocCompress, plui::code::Clicked, &P::onModified},
        {kDocHeight, kDocHeight, plui::code::Apply, &P::onModified},
        {kDocWidth, kDocWidth, plui::code::Apply, &P::onModified},
        {kDocPublish, kDocPublish, plui::code::TextChanged, &P::onModified},
    };
    if (plui::dispatch(this, map, id, code)) return true;
    return KxDocPropPage::onCommand(id, code);
}

void KxDocDocPropPage::setSize(int newWidth, int newHeight) {
    // Compared before the new values are written; afterwards the two would look the same.
    const bool differs = width.getValue() != newWidth || height.getValue() != newHeight;
    width.setValue(newWidth);
    height.setValue(newHeight);
    if (differs) setModified(true);
}

void KxDocDocPropPage::onBanner(plui::ControlId) { setSize(468, 60); }

void KxDocDocPropPage::onDefaultSize(plui::ControlId) { setSize(int(defWidth), int(defHeight)); }

// Takes the page's size as the new default, but just in the fields; applyChanges() sends it to the
// defaults manager.
void KxDocDocPropPage::onSetDefault(plui::ControlId) {
    const bool differs = defWidth != width.getValue() || defHeight != height.getValue();
    defWidth = width.getValue();
    defHeight = height.getValue();
    if (differs) setModified(true);
}

void KxDocDocPropPage::onBrowse(plui::ControlId) {
    plui::FileRequest request;
    request.mode = plui::FileRequest::Save;
    request.defaultExtension = docPageString(57);
    request.filters = KxDocCommandTable::filtersFromString(docPageString(58));
    request.title = docPageString(59);
    request.owner = this;
    const plui::FileResult chosen = plui::Backend::current().fileChooser().choose(request);
    if (chosen.button != plui::IDOK || chosen.names.empty()) return;
    auto& edit = control<plui::EditBox>(kDocPublish);
    // Has to be read before replaceText(), which would make both texts equal.
    const bool differs = edit.text() != chosen.path();
    edit.replaceText(chosen.path());
    // Stored directly, so the field is right without waiting for the next exchange.
    publishFile = chosen.path();
    if (differs) setModified(true);
}

void KxDocDocPropPage::onPreset(plui::ControlId) {
    auto& combo = control<plui::ComboBox>(kDocSpeeds);
    const int index = combo.current();
    // No item is selected.
    if (index < 0) return;
    const std::string label = combo.itemText(index);
    // The custom entry has no speed of its own, so curSpeed stays and is sent again. A preset of
    // 28800 sets curSpeed and writes "28.8" into the edit.
    if (label != custom) {
        auto found = speeds.find(label);
        if (found == speeds.end()) return;
        setModified(true);
        curSpeed = *found->second;
        showSpeed();
    }
    previewSpeed(curSpeed);
}

void KxDocDocPropPage::onSpeedTyped(plui::ControlId) {
    if (suppress) return;
    const unsigned speed = docTypedSpeed(control<plui::EditBox>(kDocSpeed).text());
    // A speed of 0 would make every estimate infinite: it is not taken, and
    // applying the page says so.
    if (speed == 0) return;
    curSpeed = speed;
    setModified(true);
    // Typing a preset's exact speed selects its label, any other selects the custom one.
    // showSpeed() is not called, as it would overwrite the text while the user types.
    selectSpeedLabel();
    previewSpeed(curSpeed);
}

void KxDocDocPropPage::onModified(plui::ControlId) { setModified(true); }

// Sends the speed found on opening but leaves curSpeed as chosen. A preview has already brought
// the meter to curSpeed; once it is taken back the two differ again, which is how isChanged() and
// applyChanges() detect a new speed. The second test covers a meter that has moved although
// curSpeed is back at its start.
void KxDocDocPropPage::restoreDownloadSpeed() {
    if (curSpeed != initialSpeed || meterSpeed() != initialSpeed) previewSpeed(initialSpeed);
}

void KxDocDocPropPage::onOk() {
    KxDocPropPage::onOk();
    restoreDownloadSpeed();
}

void KxDocDocPropPage::onCancel() {
    KxDocPropPage::onCancel();
    restoreDownloadSpeed();
}

bool KxDocDocPropPage::onApply() {
    // Only a speed the user typed and the page refused stops the apply.
    const std::string typed = control<plui::EditBox>(kDocSpeed).text();
    // "abc" over a speed of 56000 gives 0 and differs from "56.0", so it is refused. With no meter
    // the edit shows "0.0", which also gives 0 but equals the formatted speed, so the other
    // settings can still be applied.
    if (docTypedSpeed(typed) == 0 && typed != formatSpeed(curSpeed)) {
        KxErrorMgr::postErrorMessage(QbString("tarnel"), kDocBadSpeedMessage, typed.c_str(), 0);
        control<plui::EditBox>(kDocSpeed).setFocus();
        return false;
    }
    KxDocPropPage::onApply();
    // A failed step keeps the page marked modified, so the user can try again.
    if (!applyAsOneStep()) {
        setModified(true);
        return false;
    }
    setModified(false);
    return true;
}

// Compares the fields with what the managers hold now, not with a copy from opening. The tests
// mirror those in applyChanges(), so a new setting has to be added to both.
bool KxDocDocPropPage::isChanged() {
    if (!initialised || getDoc() == nullptr) return false;
    KxDoc* doc = getDoc();
    auto* defaults = dynamic_cast<KxAppDefaultMgr*>(getMetaMgr()->getAppDefaultMgr());
    if (defaults != nullptr && (defaults->getIntValue(QbString("Document Width")) != defWidth ||
                                defaults->getIntValue(QbString("Document Height")) != defHeight))
        return true;
    if (meterSpeed() != curSpeed) return true;
    if (KxDocPropertiesMgr* props = doc->getDocPropertiesMgr())
        if (long(props->getWidth()) != width.getValue() ||
            long(props->getHeight()) != height.getValue())
            return true;
    if (KxFileMgr* files = doc->getFileMgr()) {
        if (files->isCompressed() != (compress == 1)) return true;
        if (files->getPublishFile() != publishFile) return true;
    }
    return false;
}

// Runs a command per differing value, so unchanged settings record nothing. The publish file goes
// first: if its command fails, the other settings have not been touched and initialised stays set,
// so the page can be applied again.
bool KxDocDocPropPage::applyChanges() {
    if (!initialised) return true;
    KxDoc* doc = getDoc();
    KxMetaMgr* meta = getMetaMgr();
    if (doc == nullptr || meta == nullptr) return false;
    KxFileMgr* files = doc->getFileMgr();
    if (files != nullptr && files->getPublishFile() != publishFile) {
        auto* cmd = new KxSetPublishFileCmd(QbString("SetPublishFile"), meta);
        cmd->setPublishFile(QbString(publishFile.c_str()));
        if (!run(cmd)) return false;
    }
    auto* defaults = dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr());
    if (defaults != nullptr && (defaults->getIntValue(QbString("Document Width")) != defWidth ||
                                defaults->getIntValue(QbString("Document Height")) != defHeight)) {
        auto* cmd = new KxSetDefDimsCmd(QbString("SetDefDims"), meta);
        cmd->setDefDims(uint32_t(defWidth), uint32_t(defHeight));
        run(cmd);
    }
    if (meterSpeed() != curSpeed) {
        auto* cmd = new KxSetDownloadSpeedCmd(QbString("SetDownloadSpeed"), meta);
        cmd->setDownloadSpeed(curSpeed);
        run(cmd);
    }
    KxDocPropertiesMgr* props = doc->getDocPropertiesMgr();
    if (props != nullptr && (long(props->getWidth()) != width.getValue() ||
                             long(props->getHeight()) != height.getValue())) {
        auto* cmd = new KxSetDimensionsCmd(QbString("SetDimensions"), meta);
        cmd->setDimensions(uint32_t(width.getValue()), uint32_t(height.getValue()));
        run(cmd);
    }
    if (files != nullptr && files->isCompressed() != (compress == 1)) {
        auto* cmd = new KxSetCompressedCmd(QbString("SetCompressed"), meta);
        cmd->setCompressed(compress == 1);
        run(cmd);
    }
    setModified(false);
    // Further calls return true at once while this is 0.
    initialised = 0;
    return true;
}
