#include <assetkit/KxAIColorPopup.h>
#include <assetkit/KxAICustomMaterialDialog.h>
#include <assetkit/KxAITexturePopup.h>
#include <assetkit/KxAppearance.h>
#include <assetkit/KxColorPicker.h>
#include <assetkit/KxColorSwatchlet.h>
#include <assetkit/KxTextureSwatchlet.h>
#include <file/KxImportFileDialog.h>
#include <framework/KxApp.h>
#include <framework/KxDocServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace plui = plat::ui;
using A = KxAppearance;

namespace {
constexpr float kMatRoundVal = 0.50001f;
constexpr float kMatMaxShin = 100.0f;
constexpr float kMatMaxTrans = 100.0f;
constexpr float kMatJitterVal = 0.0011f;
constexpr float kMatDefaultShin = 0.01f;
constexpr float kMatDefaultTrans = 0.0f;
constexpr const char* kMaterialImportFolderKey = "Import Image Directory";

int materialPosition(float v) { return static_cast<int>(std::trunc(v + kMatRoundVal)); }

float materialClamp(float v, float low, float high) {
    // Not a number is no value: the low bound.
    if (std::isnan(v)) return low;
    KxColorPicker::clampToRange(v, low, high);
    return v;
}

QbString materialText(const char* module, unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString(module), id, text);
    return text;
}

// "%1" and "%2" of a resource text; the text is never a printf format.
std::string materialInsert(const QbString& text, const std::string& first,
                           const std::string& second) {
    const std::string once = KxErrorMgr::formatMessage(kxUtf8(text), first.c_str());
    std::string out;
    for (size_t i = 0; i < once.size(); ++i) {
        if (once[i] == '%' && i + 1 < once.size() && once[i + 1] == '2') {
            out += second;
            ++i;
        } else {
            out += once[i];
        }
    }
    return out;
}
}  // namespace

// One colour button: its label, the pop-up inspector and the swatch drawn
// inside the button, with what the swatch shows.
struct KxAICustomMaterialDialog::ColorSlot {
    KxAICustomMaterialDialog* dialog;
    int index;
    plui::ControlId button;
    plui::ControlId label;
    std::unique_ptr<KxColorSwatchlet> swatch;
    std::unique_ptr<KxAIColorInspector> inspector = std::make_unique<KxAIColorInspector>();
};

KxAICustomMaterialDialog::KxAICustomMaterialDialog()
    : KxCDialog(QbString("assetkit"), nullptr),
      current(std::make_unique<KxAppearance>()),
      changeRecord(std::make_unique<KxAppearance>()),
      texInspector(std::make_unique<KxAITextureInspector>()) {
    setHandleAccelerators(true);
    const plui::ControlId buttons[4] = {kColor1Button, kColor2Button, kHighlightButton,
                                        kShadowButton};
    const plui::ControlId labels[4] = {kColorLabel, 0, kHighlightLabel, kShadowLabel};
    for (int i = 0; i < 4; ++i)
        slots[i].reset(new ColorSlot{this, i, buttons[i], labels[i], nullptr});
    shinEdit.setRange(0.0f, kMatMaxShin);
    transEdit.setRange(0.0f, kMatMaxTrans);
    shinEdit.setFormat("%.4g");
    transEdit.setFormat("%.4g");
}

KxAICustomMaterialDialog::~KxAICustomMaterialDialog() {
    if (live()) destroy();
}

int KxAICustomMaterialDialog::setAppearance(KxMetaMgr* mgr, const KxAppearance& appearance) {
    setMetaMgr(mgr);
    *current = appearance;
    statusValid = 0;
    enabledFlag = current->getValidFlags();
    return enabledFlag != 0 ? 1 : 0;
}

const QbString& KxAICustomMaterialDialog::getStatus() {
    // Nothing to describe wins over a line the controls composed.
    if (current->getValidFlags() == 0) {
        statusText = materialText("assetkit", 24);
        statusValid = 1;
        return statusText;
    }
    if (statusValid) return statusText;
    updateUI(1);
    return statusText;
}

void KxAICustomMaterialDialog::redraw() {
    if (texSwatchlet != nullptr && texSwatchlet->live()) texSwatchlet->invalidate();
}

KxColorSwatchlet* KxAICustomMaterialDialog::colorSwatchlet(int which) const {
    return which >= 0 && which < 4 ? slots[which]->swatch.get() : nullptr;
}

void KxAICustomMaterialDialog::OnHide() {
    texInspector->HideInspector();
    for (auto& slot : slots) slot->inspector->HideInspector();
}

KxAIColorInspector* KxAICustomMaterialDialog::colorInspector(int which) const {
    return which >= 0 && which < 4 ? slots[which]->inspector.get() : nullptr;
}

bool KxAICustomMaterialDialog::onInitDialog() {
    KxCDialog::onInitDialog();
    texInspector->Create(this, &control<plui::PushButton>(kTextureInspButton), nullptr);
    texInspector->setChangedCallback(&textureInspChangedCB, this);
    texSwatchlet = std::make_unique<KxTextureSwatchlet>();
    if (!texSwatchlet->Create(this, child(kTextureSwatchPlace))) texSwatchlet.reset();
    ColorInspectorCB* const hooks[4] = {&color1InspChangedCB, &color2InspChangedCB,
                                        &highlightsInspChangedCB, &shadowsInspChangedCB};
    for (auto& slot : slots) {
        auto& button = control<plui::PushButton>(slot->button);
        slot->inspector->Create(this, &button, nullptr);
        slot->inspector->setChangedCallback(hooks[slot->index], this);
        slot->swatch = std::make_unique<KxColorSwatchlet>();
        if (slot->swatch->Create(&button))
            slot->swatch->setClickedCallback(&swatchClickedCB, slot.get());
        else
            slot->swatch.reset();
    }
    for (plui::ControlId id : {kShinSlider, kTransSlider})
        control<plui::Slider>(id).setRange(0, 100);
    for (plui::ControlId id : {kShinSpin, kTransSpin})
        control<plui::SpinButton>(id).setRange(0, 100);
    return true;
}

void KxAICustomMaterialDialog::onDestroy() {
    if (texInspector->live()) texInspector->destroy();
    for (auto& slot : slots)
        if (slot->inspector->live()) slot->inspector->destroy();
    // The swatches live inside controls that go with the window.
    for (auto& slot : slots) slot->swatch.reset();
    texSwatchlet.reset();
    KxCDialog::onDestroy();
}

bool KxAICustomMaterialDialog::userKey(const plui::KeyEvent& event) {
    const bool isReturn = (event.kind == plui::KeyEvent::Down && event.key == plui::Key::Return) ||
                          (event.kind == plui::KeyEvent::Char && event.ch == 13);
    const bool handled = KxCDialog::userKey(event);
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    if (isReturn && doc != nullptr) doc->focusViewer();
    return handled;
}

void KxAICustomMaterialDialog::swatchClickedCB(void* data) {
    auto* slot = static_cast<ColorSlot*>(data);
    if (slot != nullptr) slot->dialog->showInspector(slot->index);
}

void KxAICustomMaterialDialog::exchange(plui::Exchange& dx) {
    KxCDialog::exchange(dx);
    for (plui::ControlId id : {kBound314, kBound329}) dx.prepare(id);
    DDX_QbMfcEdit(dx, kShinEdit, shinEdit);
    DDX_QbMfcEdit(dx, kTransEdit, transEdit);
    if (dx.saving()) return;
    updateUI(0);
    enable(enabledFlag != 0);
}

void KxAICustomMaterialDialog::updateUI(int statusOnly) {
    const bool controls = statusOnly == 0 && live();
    const uint32_t valid = current->getValidFlags();
    const uint32_t settable = current->getUISettableFlags();
    const uint32_t mixedFlags = current->getTrivalueFlags();
    const uint32_t gradientMixed = current->getGradientTrivalueFlags();
    auto enableIds = [&](std::initializer_list<plui::ControlId> ids, bool on) {
        if (!controls) return;
        for (plui::ControlId id : ids) control<plui::Window>(id).enable(on);
    };
    QbString info;
    QbString litText;

    // 1-3: the texture.
    int textureState = 0;
    if ((valid & A::UrlSet) == 0)
        textureState = 0;
    else if (mixedFlags & A::UrlSet)
        textureState = 2;
    else
        textureState = current->getUrlFile().getLength() > 0 ? 1 : 0;
    if (controls) {
        enableIds({kTextureCheck}, (settable & A::UrlSet) != 0);
        updateTextureUI(textureState);
        if (texSwatchlet != nullptr) texSwatchlet->setValue(current.get());
        control<plui::EditBox>(kTextureFileEdit)
            .setText(textureState == 2 ? std::string()
                                       : std::string(current->getUrlFile().getString()));
    }
    if (textureState == 1) {
        info = materialText("assetkit", 22);
        appendTextureInfo(info);
    }

    // 4-5: the copy flag and the texture transform.
    int copyState = 0;
    if ((valid & A::UrlCopySet) == 0)
        copyState = 0;
    else if (mixedFlags & A::UrlCopySet)
        copyState = 2;
    else
        copyState = current->isUrlCopy() ? 1 : 0;
    if (controls) {
        control<plui::CheckBox>(kPubCopyCheck).setCheck(copyState);
        if (valid & A::AllTexTransformSet) texInspector->setValue(*current);
    }

    // 6-9: the colour group.
    const int gradient = current->getGradientType();
    enableIds({kColorGroup}, (valid & (A::GradientSet | A::DiffuseColorSet)) != 0);
    enableIds({kGradientLabel}, (valid & A::GradientSet) != 0);
    enableIds({kGradientCombo}, (settable & A::GradientSet) != 0);
    if (controls) updateGradientUI();
    if (info.getLength() == 0 && gradient != 0) info = materialText("assetkit", 20);
    if (controls) {
        if (gradient == 0)
            updateColorUI(*slots[0], current->getDiffuseColor(), valid & A::DiffuseColorSet,
                          settable & A::DiffuseColorSet, mixedFlags & A::DiffuseColorSet);
        else
            updateColorUI(*slots[0], current->getGradientBLColor(), valid & A::GradientSet,
                          settable & A::GradientSet, gradientMixed & A::GradientBLColorSet);
        control<plui::Window>(kColor2Button).show(gradient != 0);
        updateColorUI(*slots[1], current->getGradientTRColor(), valid & A::GradientSet,
                      settable & A::GradientSet, gradientMixed & A::GradientTRColorSet);
    }

    // 10: lighting.
    int litState = 0;
    if ((valid & A::LitSet) == 0)
        litState = (valid & (A::SpecularColorSet | A::EmissiveColorSet | A::TransparencySet |
                             A::ShininessSet)) != 0
                       ? 1
                       : 0;
    else if (mixedFlags & A::LitSet)
        litState = 2;
    else
        litState = current->isLit() ? 1 : 0;
    if (controls) {
        enableIds({kLitCheck}, (settable & A::LitSet) != 0);
        control<plui::CheckBox>(kLitCheck).setCheck(litState);
    }
    if (litState == 0)
        litText = materialText("assetkit", 5);
    else if (litState == 1)
        litText = materialText("assetkit", 4);

    // 11-13: colours, shininess and transparency.
    if (info.getLength() == 0 &&
        (valid & (A::DiffuseColorSet | A::SpecularColorSet | A::EmissiveColorSet)) != 0)
        info = materialText("assetkit", 21);
    if (controls) {
        updateColorUI(*slots[2], current->getSpecularColor(), valid & A::SpecularColorSet,
                      settable & A::SpecularColorSet, mixedFlags & A::SpecularColorSet);
        updateColorUI(*slots[3], current->getEmissiveColor(), valid & A::EmissiveColorSet,
                      settable & A::EmissiveColorSet, mixedFlags & A::EmissiveColorSet);
        enableIds({kShinLabel1, kShinLabel2}, (valid & A::ShininessSet) != 0);
        enableIds({kShinSlider, kShinEdit, kShinSpin}, (settable & A::ShininessSet) != 0);
        updateShininessUI((mixedFlags & A::ShininessSet) != 0);
        enableIds({kTransLabel1, kTransLabel2}, (valid & A::TransparencySet) != 0);
        enableIds({kTransSlider, kTransEdit, kTransSpin}, (settable & A::TransparencySet) != 0);
        updateTransparencyUI((mixedFlags & A::TransparencySet) != 0);
    }

    // 14: the status line.
    statusText = litText;
    statusText += info;
    statusValid = 1;
}

void KxAICustomMaterialDialog::updateTextureUI(int state) {
    if (!live()) return;
    control<plui::CheckBox>(kTextureCheck).setCheck(state);
    const uint32_t valid = current->getValidFlags();
    const uint32_t settable = current->getUISettableFlags();
    const bool on = state != 0;
    control<plui::Window>(kTextureLabel).enable(on && (valid & A::UrlSet) != 0);
    control<plui::Window>(kTextureFileEdit).enable(on && (valid & A::UrlSet) != 0);
    control<plui::Window>(kTextureInspButton).enable(on && (valid & A::AllTexTransformSet) != 0);
    control<plui::Window>(kTexBrowseButton).enable(on && (settable & A::UrlSet) != 0);
    control<plui::Window>(kPubCopyCheck).enable(on && (settable & A::UrlCopySet) != 0);
}

void KxAICustomMaterialDialog::updateColorUI(ColorSlot& slot, const SbColor& color, bool valid,
                                             bool settable, bool mixed) {
    if (slot.label != 0) control<plui::Window>(slot.label).enable(valid);
    control<plui::Window>(slot.button).enable(settable);
    slot.inspector->setValue(mixed ? A::mygBlackColor : color);
    if (slot.swatch == nullptr) return;
    slot.swatch->setReadonly(settable ? 0 : 1);
    if (mixed)
        slot.swatch->enableTrivalue();
    else
        slot.swatch->setValue(color);
}

void KxAICustomMaterialDialog::updateGradientUI() {
    auto& combo = control<plui::ComboBox>(kGradientCombo);
    combo.clearItems();
    const int type = current->getGradientType();
    int selected = -1;
    for (int g = 0; g <= 4; ++g) {
        if (g != 0 && !current->isGradientSupported(static_cast<A::Gradient>(g))) continue;
        const int item = combo.addItem(kxUtf8(A::getGradientString(g)), g);
        if (g == type) selected = item;
    }
    if (selected < 0) selected = 0;
    if (current->getGradientTrivalueFlags() & A::GradientTypeSet) selected = -1;
    combo.setCurrent(selected);
    control<plui::Window>(kColorLabel).setText(kxUtf8(A::getGradientLabels(type)));
}

void KxAICustomMaterialDialog::updateShininessUI(bool mixed) {
    if (!live()) return;
    const float value = mixed ? kMatDefaultShin + kMatJitterVal : current->getShininess();
    const float percent = value * 100.0f;
    control<plui::Slider>(kShinSlider).setPosition(materialPosition(percent));
    shinEdit.setIndeterminate(mixed);
    if (!mixed) shinEdit.setValue(percent);
}

void KxAICustomMaterialDialog::updateTransparencyUI(bool mixed) {
    if (!live()) return;
    const float value = mixed ? kMatDefaultTrans + kMatJitterVal : current->getTransparency();
    const float percent = value * 100.0f;
    control<plui::Slider>(kTransSlider).setPosition(materialPosition(percent));
    transEdit.setIndeterminate(mixed);
    if (!mixed) transEdit.setValue(percent);
}

void KxAICustomMaterialDialog::appendTextureInfo(QbString& text) {
    const std::string file = current->getUrlFile().getString();
    // Both separators: a url may carry either.
    const size_t slash = file.find_last_of("/\\");
    text += QbString((slash == std::string::npos ? file : file.substr(slash + 1)).c_str());
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || current->getUrlComponents() <= 0) {
        text += materialText("assetkit", 38);
        return;
    }
    const QbString separator = materialText("assetkit", 19);
    text += separator;
    auto* files = dynamic_cast<KxFileMgr*>(meta->getFileMgr());
    KxFile* known = files != nullptr ? files->get(file) : nullptr;
    if (known != nullptr && files->getDownloadMeter() != nullptr) {
        text += QbString(files->getDownloadMeter()->estimateFile(known->getFile()).c_str());
        text += separator;
    }
    text += QbString(materialInsert(materialText("assetkit", 37),
                                    std::to_string(current->getUrlWidth()),
                                    std::to_string(current->getUrlHeight()))
                         .c_str());
    text += separator;
    text += A::getUrlComponentsString(current->getUrlComponents());
    if (known != nullptr) {
        const unsigned long uses = known->getUses();
        if (uses == 0)
            text += materialText("file", 65009);
        else if (uses == 1)
            text += materialText("file", 65011);
        else
            text += QbString(KxErrorMgr::formatMessage(kxUtf8(materialText("file", 65012)),
                                                       std::to_string(uses).c_str())
                                 .c_str());
    }
}

void KxAICustomMaterialDialog::setAppearanceCmd() {
    changeRecord->setPage(A::CUSTOM_PAGE);
    changeRecord->setOldUrl(QbString(""));
    if (changed != nullptr) changed(changedData, *changeRecord);
}

bool KxAICustomMaterialDialog::onCommand(plui::ControlId id, int code) {
    if (code == plui::code::Clicked) {
        switch (id) {
            case kTextureCheck: OnTextureChecked(); return true;
            case kTexBrowseButton: OnTexBrowseButton(); return true;
            case kPubCopyCheck: OnPubcopyChecked(); return true;
            case kLitCheck: OnLitChecked(); return true;
            case kTextureInspButton: texInspector->ShowInspector(); return true;
            case kColor1Button: showInspector(0); return true;
            case kColor2Button: showInspector(1); return true;
            case kHighlightButton: showInspector(2); return true;
            case kShadowButton: showInspector(3); return true;
            default: break;
        }
    }
    if (id == kGradientCombo && code == plui::code::SelChange) {
        OnSelchangeGradient();
        return true;
    }
    if (code == QBMFC_APPLY) {
        if (id == kShinEdit) {
            updateShininess(shinEdit.getValue() / kMatMaxShin);
            return true;
        }
        if (id == kTransEdit) {
            updateTransparency(transEdit.getValue() / kMatMaxTrans);
            return true;
        }
    }
    return KxCDialog::onCommand(id, code);
}

bool KxAICustomMaterialDialog::onNotify(plui::ControlId id, int code,
                                        const plui::NotifyData& data) {
    if (code == plui::code::SpinDelta && (id == kShinSpin || id == kTransSpin)) {
        const bool shin = id == kShinSpin;
        const uint32_t field = shin ? A::ShininessSet : A::TransparencySet;
        const bool mixed = (current->getTrivalueFlags() & field) != 0;
        const float value =
            mixed ? 0.0f : (shin ? current->getShininess() : current->getTransparency());
        const int pos = materialPosition(value * 100.0f) + data.delta;
        if (shin)
            updateShininess(static_cast<float>(pos) / 100.0f);
        else
            updateTransparency(static_cast<float>(pos) / 100.0f);
        return true;
    }
    return KxCDialog::onNotify(id, code, data);
}

void KxAICustomMaterialDialog::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                        plui::Window* bar) {
    if (bar != nullptr && (bar->id() == kShinSlider || bar->id() == kTransSlider)) {
        const auto at = static_cast<float>(static_cast<plui::Slider*>(bar)->position()) / 100.0f;
        if (bar->id() == kShinSlider)
            updateShininess(at);
        else
            updateTransparency(at);
    }
    KxCDialog::onScroll(o, how, pos, bar);
}

void KxAICustomMaterialDialog::updateShininess(float v) {
    v = materialClamp(v, 0.01f, 1.0f);
    if ((current->getTrivalueFlags() & A::ShininessSet) == 0 && current->getShininess() == v) {
        updateShininessUI(false);
        return;
    }
    current->setShininess(v);
    updateShininessUI(false);
    changeRecord->clear(A::AllSet);
    changeRecord->setShininess(v);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::updateTransparency(float v) {
    v = materialClamp(v, 0.0f, 1.0f);
    if ((current->getTrivalueFlags() & A::TransparencySet) == 0 && current->getTransparency() == v)
        return;
    current->setTransparency(v);
    updateTransparencyUI(false);
    changeRecord->clear(A::AllSet);
    changeRecord->setTransparency(v);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::OnSelchangeGradient() {
    auto& combo = control<plui::ComboBox>(kGradientCombo);
    const int item = combo.current();
    if (item < 0) return;
    const intptr_t data = combo.itemData(item);
    if (data < 0 || data > 4) return;
    const auto g = static_cast<A::Gradient>(data);
    const bool mixed = (current->getGradientTrivalueFlags() & A::GradientTypeSet) != 0;
    if (!mixed && g == current->getGradientType()) return;
    current->setGradientType(g);
    changeRecord->clear(A::AllSet);
    changeRecord->addGradientSupported(g == A::NoGradient ? A::LinearGradient : g);
    changeRecord->setGradientType(g);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::OnLitChecked() {
    const int state = control<plui::CheckBox>(kLitCheck).check() == 1 ? 1 : 0;
    current->setLit(state);
    changeRecord->clear(A::AllSet);
    changeRecord->setLit(state);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::OnPubcopyChecked() {
    const int state = control<plui::CheckBox>(kPubCopyCheck).check() == 1 ? 1 : 0;
    current->setUrlCopy(state);
    changeRecord->clear(A::AllSet);
    changeRecord->setUrlCopy(state);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::OnTextureChecked() {
    const bool urlMixed = (current->getTrivalueFlags() & A::UrlSet) != 0;
    if (!urlMixed && current->getUrlFile().getLength() == 0) {
        changeRecord->clear(A::AllSet);
        OnTexBrowseButton();
        if (changeRecord->getValidFlags() == 0) updateTextureUI(0);
        return;
    }
    changeRecord->clear(A::AllSet);
    changeRecord->setUrl(SbString(""));
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::OnTexBrowseButton() {
    const std::string filter = kxUtf8(materialText("assetkit", 46));
    const std::string extension = kxUtf8(materialText("assetkit", 45));
    const bool urlMixed = (current->getTrivalueFlags() & A::UrlSet) != 0;
    const std::string file = urlMixed ? std::string() : current->getUrlFile().getString();
    KxImportFileDialog dialog(getMetaMgr(), true, extension.c_str(), file.c_str(), nullptr,
                              ofn::FileMustExist | ofn::HideReadOnly, filter.c_str());
    KxMetaMgr* meta = getMetaMgr();
    auto* defaults =
        meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
    const QbString key(kMaterialImportFolderKey);
    std::string folder;
    if (defaults != nullptr && defaults->isMember(key)) folder = kxUtf8(defaults->getValue(key));
    if (folder.empty() && KxApp::getApp() != nullptr) folder = KxApp::getApp()->getMediaDir();
    // The chooser starts there; the process's own directory stays.
    dialog.setInitialFolder(folder);
    if (dialog.DoModal() != plui::IDOK) return;
    const std::string path = dialog.getPathName();
    if (defaults != nullptr)
        defaults->setValue(key,
                           QbString(std::filesystem::path(path).parent_path().string().c_str()));
    // Letter case tells files apart here.
    const bool copyMixed = (current->getTrivalueFlags() & A::UrlCopySet) != 0;
    const bool copy = dialog.getCopy();
    if (!copyMixed && copy == (current->isUrlCopy() != 0) && path == file) return;
    changeRecord->clear(A::AllSet);
    changeRecord->setUrlFile(SbString(path.c_str()));
    changeRecord->setUrlCopy(copy ? 1 : 0);
    setAppearanceCmd();
}

void KxAICustomMaterialDialog::showInspector(int which) {
    if (which >= 0 && which < 4) slots[which]->inspector->ShowInspector();
}

void KxAICustomMaterialDialog::textureInspChangedCB(void* data, const KxAppearance& change) {
    auto* self = static_cast<KxAICustomMaterialDialog*>(data);
    if (self == nullptr) return;
    self->changeRecord->clear(A::AllSet);
    const uint32_t mixedFlags = change.getTrivalueFlags();
    if ((mixedFlags & A::TexCenterSet) == 0) {
        self->current->setTexCenter(change.getTexCenter());
        self->changeRecord->setTexCenter(change.getTexCenter());
    }
    if ((mixedFlags & A::TexScaleSet) == 0) {
        self->current->setTexScale(change.getTexScale());
        self->changeRecord->setTexScale(change.getTexScale());
    }
    if ((mixedFlags & A::TexRotationSet) == 0) {
        self->current->setTexRotation(change.getTexRotation());
        self->changeRecord->setTexRotation(change.getTexRotation());
    }
    if ((mixedFlags & A::TexTranslationSet) == 0) {
        self->current->setTexTranslation(change.getTexTranslation());
        self->changeRecord->setTexTranslation(change.getTexTranslation());
    }
    self->setAppearanceCmd();
}

void KxAICustomMaterialDialog::sendColor(void* data, ColorSetter set, bool gradient,
                                         const SbColor& c) {
    auto* self = static_cast<KxAICustomMaterialDialog*>(data);
    if (self == nullptr) return;
    (self->current.get()->*set)(c);
    self->changeRecord->clear(A::AllSet);
    if (gradient) self->changeRecord->addGradientSupported(A::LinearGradient);
    (self->changeRecord.get()->*set)(c);
    self->setAppearanceCmd();
}

void KxAICustomMaterialDialog::color1InspChangedCB(void* data, const SbColor& c) {
    auto* self = static_cast<KxAICustomMaterialDialog*>(data);
    if (self == nullptr) return;
    const bool gradient = self->current->getGradientType() != A::NoGradient;
    sendColor(data, gradient ? &A::setGradientBLColor : &A::setDiffuseColor, gradient, c);
}

void KxAICustomMaterialDialog::color2InspChangedCB(void* data, const SbColor& c) {
    sendColor(data, &A::setGradientTRColor, true, c);
}

void KxAICustomMaterialDialog::highlightsInspChangedCB(void* data, const SbColor& c) {
    sendColor(data, &A::setSpecularColor, false, c);
}

void KxAICustomMaterialDialog::shadowsInspChangedCB(void* data, const SbColor& c) {
    sendColor(data, &A::setEmissiveColor, false, c);
}
