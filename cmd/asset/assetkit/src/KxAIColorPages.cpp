#include <assetkit/KxAIColorPages.h>
#include <assetkit/KxColorPicker.h>

#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>

namespace plui = plat::ui;

namespace {
const char* const kColorModule = "assetkit";

bool sameColor(const SbColor& a, const float* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

float clampComponent(float v) {
    KxColorPicker::clampToRange(v, 0, 1);
    return v;
}

// The RGB page's display modes: scale, slider and spin maximum.
struct RgbMode {
    float scale;
    int maximum;
};
constexpr RgbMode kRgbModes[] = {{100, 100}, {255, 255}};
}  // namespace

// ---- spectrum

KxAISpectrumPage::KxAISpectrumPage()
    : KxCPropertyPage(QbString(kColorModule), templateId, 0),
      picker_(std::make_unique<KxColorPicker>()) {
    picker_->setValue(color_);
}

KxAISpectrumPage::~KxAISpectrumPage() {
    // The picker goes before the page it lives in.
    picker_.reset();
}

bool KxAISpectrumPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    plui::Window* place = child(kPickerPlace);
    if (place == nullptr) return true;
    const plui::Rect r = place->rect();
    destroyChild(*place);
    picker_->Create(this, r, 0);
    picker_->setContext();
    picker_->setChangedCallback(&KxAISpectrumPage::pickerChanged, this);
    picker_->setFinishCallback(&KxAISpectrumPage::pickerFinished, this);
    return true;
}

void KxAISpectrumPage::setValue(const SbColor& color) {
    if (color == color_) return;
    color_ = color;
    picker_->setValue(color);
}

void KxAISpectrumPage::pickerChanged(void* data, const float hsv[3]) {
    auto* page = static_cast<KxAISpectrumPage*>(data);
    if (page == nullptr) return;
    if (page->picker_->isDragging())
        page->interactive_ = 1;
    else if (page->interactive_)
        pickerFinished(data, hsv);
    page->color_.setHSVValue(hsv[0], hsv[1], hsv[2]);
    page->reportChanged(page->color_);
}

void KxAISpectrumPage::pickerFinished(void* data, const float*) {
    auto* page = static_cast<KxAISpectrumPage*>(data);
    if (page == nullptr || !page->interactive_) return;
    page->interactive_ = 0;
    page->reportFinish(page->color_);
}

// ---- channel pages

KxAIChannelPage::KxAIChannelPage(unsigned int templateId, const std::array<Channel, 3>& channels)
    : KxCPropertyPage(QbString(kColorModule), templateId, 0), channels_(channels) {
    for (QbMfcFloatEdit& e : edits_) e.setFormat("%.4g");
}

void KxAIChannelPage::setChannelRange(int channel, int maximum) {
    const Channel& c = channels_[size_t(channel)];
    edits_[size_t(channel)].setRange(0.0f, factor(channel));
    if (!hasWindow()) return;
    if (auto* slider = dynamic_cast<plui::Slider*>(child(c.slider))) slider->setRange(0, maximum);
    if (auto* spin = dynamic_cast<plui::SpinButton*>(child(c.spin))) spin->setRange(0, maximum);
}

void KxAIChannelPage::updateUI(int channel) {
    const Channel& c = channels_[size_t(channel)];
    const float shown = components_[size_t(channel)] * factor(channel);
    if (auto* slider = dynamic_cast<plui::Slider*>(child(c.slider)))
        slider->setPosition(position(shown));
    edits_[size_t(channel)].setValue(shown);
}

void KxAIChannelPage::updateComponent(int channel, float component) {
    component = clampComponent(component);
    if (component == components_[size_t(channel)]) return;
    components_[size_t(channel)] = component;
    updateUI(channel);
    reportChanged(colour());
}

void KxAIChannelPage::refresh() {
    if (hasWindow() && visible()) updateData(false);
}

void KxAIChannelPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    for (size_t i = 0; i < 3; ++i) DDX_QbMfcEdit(dx, channels_[i].edit, edits_[i]);
    if (!dx.saving())
        for (int i = 0; i < 3; ++i) updateUI(i);
}

bool KxAIChannelPage::onCommand(plui::ControlId id, int code) {
    if (code == QBMFC_APPLY)
        for (int i = 0; i < 3; ++i)
            if (id == channels_[size_t(i)].edit) {
                updateComponent(i, edits_[size_t(i)].getValue() / factor(i));
                return true;
            }
    return KxCPropertyPage::onCommand(id, code);
}

bool KxAIChannelPage::onNotify(plui::ControlId id, int code, const plui::NotifyData& data) {
    if (code == plui::code::SpinDelta)
        for (int i = 0; i < 3; ++i)
            if (id == channels_[size_t(i)].spin) {
                const int at = position(components_[size_t(i)] * factor(i)) + data.delta;
                updateComponent(i, float(at) / factor(i));
                return true;
            }
    return KxCPropertyPage::onNotify(id, code, data);
}

void KxAIChannelPage::onScroll(plui::Orientation o, plui::Scroll s, int pos, plui::Window* bar) {
    // Every message of a slider re-reads its position.
    for (int i = 0; i < 3; ++i)
        if (bar != nullptr && bar->id() == channels_[size_t(i)].slider) {
            if (auto* slider = dynamic_cast<plui::Slider*>(bar))
                updateComponent(i, float(slider->position()) / factor(i));
            break;
        }
    KxCPropertyPage::onScroll(o, s, pos, bar);
}

// ---- HSV

KxAIHsvPage::KxAIHsvPage()
    : KxAIChannelPage(templateId, {{{kHueEdit, kHueSlider, kHueSpin},
                                    {kSatEdit, kSatSlider, kSatSpin},
                                    {kValEdit, kValSlider, kValSpin}}}) {
    components_ = {0, 0, 1};
    for (int i = 0; i < 3; ++i) setChannelRange(i, int(factor(i)));
}

float KxAIHsvPage::factor(int channel) const { return channel == 0 ? 360.0f : 100.0f; }

SbColor KxAIHsvPage::colour() const {
    SbColor c;
    c.setHSVValue(components_[0], components_[1], components_[2]);
    return c;
}

bool KxAIHsvPage::onInitDialog() {
    for (int i = 0; i < 3; ++i) setChannelRange(i, int(factor(i)));
    return KxAIChannelPage::onInitDialog();
}

void KxAIHsvPage::setHSVValue(const float hsv[3]) {
    if (components_[0] == hsv[0] && components_[1] == hsv[1] && components_[2] == hsv[2]) return;
    for (size_t i = 0; i < 3; ++i) components_[i] = clampComponent(hsv[i]);
    refresh();
}

void KxAIHsvPage::setValue(const SbColor& color) {
    float hsv[3];
    color.getHSVValue(hsv);
    if (hsv[0] == 0 && components_[0] == 1) hsv[0] = 1;
    if (hsv[1] == 0) hsv[0] = components_[0];
    if (hsv[2] == 0) hsv[1] = components_[1];
    setHSVValue(hsv);
}

// ---- RGB

KxAIRgbPage::KxAIRgbPage()
    : KxAIChannelPage(templateId, {{{kRedEdit, kRedSlider, kRedSpin},
                                    {kGreenEdit, kGreenSlider, kGreenSpin},
                                    {kBlueEdit, kBlueSlider, kBlueSpin}}}) {
    components_ = {1, 1, 1};
    updateUIRanges();
}

SbColor KxAIRgbPage::colour() const {
    return SbColor(components_[0], components_[1], components_[2]);
}

void KxAIRgbPage::updateUIRanges() {
    for (int i = 0; i < 3; ++i) setChannelRange(i, kRgbModes[mode_].maximum);
}

bool KxAIRgbPage::onInitDialog() {
    updateUIRanges();
    return KxAIChannelPage::onInitDialog();
}

void KxAIRgbPage::exchange(plui::Exchange& dx) {
    KxAIChannelPage::exchange(dx);
    dx.radio(kPercentRadio, mode_);
    if (dx.saving()) {
        // No button checked keeps the mode.
        mode_ = std::clamp(mode_, 0, 1);
        return;
    }
    for (plui::ControlId label : {kRedLabel, kGreenLabel, kBlueLabel})
        if (plui::Window* w = child(label)) w->show(mode_ == 0);
}

bool KxAIRgbPage::onCommand(plui::ControlId id, int code) {
    if ((id == kPercentRadio || id == kByteRadio) && code == plui::code::Clicked) {
        OnRadioButton();
        return true;
    }
    return KxAIChannelPage::onCommand(id, code);
}

void KxAIRgbPage::OnRadioButton() {
    const int old = mode_;
    if (!updateData(true) || mode_ == old) return;
    scale_ = kRgbModes[mode_].scale;
    updateUIRanges();
    updateData(false);
}

void KxAIRgbPage::setValue(const SbColor& color) {
    if (sameColor(color, components_.data())) return;
    for (size_t i = 0; i < 3; ++i) components_[i] = clampComponent(color[int(i)]);
    refresh();
}
