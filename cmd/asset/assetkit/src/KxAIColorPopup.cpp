#include <assetkit/KxAIColorPopup.h>

#include <managers/KxCPropertySheet.h>

namespace plui = plat::ui;

KxAIColorInspector::KxAIColorInspector()
    : KxInstantInspector(QbString("assetkit"), templateId),
      spectrum_(std::make_unique<KxAISpectrumPage>()),
      hsv_(std::make_unique<KxAIHsvPage>()),
      rgb_(std::make_unique<KxAIRgbPage>()),
      sheet_(std::make_unique<KxCPropertySheet>(QbString("assetkit"))) {
    spectrum_->setValue(value_);
    hsv_->setValue(value_);
    rgb_->setValue(value_);
    setHandleAccelerators(true);
}

KxAIColorInspector::~KxAIColorInspector() {
    // The pages live in the sheet and the sheet in the inspector: each goes
    // before what holds it.
    while (sheet_->pageCount() > 0) sheet_->removePage(0);
    spectrum_.reset();
    hsv_.reset();
    rgb_.reset();
    sheet_.reset();
}

bool KxAIColorInspector::Create(const char* templateName, plui::Window* parent) {
    // The sheet is no control of the layout: left attached it would pass
    // for the controls of a window already built.
    if (sheet_->parent() == this) detachChild(*sheet_);
    return KxInstantInspector::Create(templateName, parent);
}

bool KxAIColorInspector::onInitDialog() {
    KxInstantInspector::onInitDialog();
    if (sheet_->pageCount() == 0) {
        sheet_->AddPropertyPage(spectrum_.get());
        sheet_->AddPropertyPage(hsv_.get());
        sheet_->AddPropertyPage(rgb_.get());
    }
    plui::Window* place = child(kSheetPlace);
    if (place == nullptr) return true;
    const plui::Rect r = place->rect();
    destroyChild(*place);
    sheet_->setControlParent(true);
    sheet_->setTabStop(true);
    sheet_->createChild(this, r);
    spectrum_->setChangedCallback(&KxAIColorInspector::pageChanged, this);
    spectrum_->setFinishCallback(&KxAIColorInspector::pageFinished, this);
    hsv_->setChangedCallback(&KxAIColorInspector::pageChanged, this);
    hsv_->setFinishCallback(&KxAIColorInspector::pageFinished, this);
    rgb_->setChangedCallback(&KxAIColorInspector::pageChanged, this);
    rgb_->setFinishCallback(&KxAIColorInspector::pageFinished, this);
    return true;
}

void KxAIColorInspector::onDestroy() {
    while (sheet_->pageCount() > 0) sheet_->removePage(0);
    sheet_->setControlParent(false);
    KxInstantInspector::onDestroy();
}

bool KxAIColorInspector::OnShowInspector() { return updateData(false); }

void KxAIColorInspector::exchange(plui::Exchange& dx) {
    KxInstantInspector::exchange(dx);
    if (dx.saving() || sheet_->pageCount() == 0) return;
    if (plui::Page* active = sheet_->activePage(); active != nullptr && active->hasWindow())
        active->updateData(false);
}

void KxAIColorInspector::setValue(const SbColor& color) {
    if (color == value_) return;
    value_ = color;
    spectrum_->setValue(color);
    hsv_->setValue(color);
    rgb_->setValue(color);
}

void KxAIColorInspector::pageChanged(void* data, const SbColor& color, int interactive) {
    auto* self = static_cast<KxAIColorInspector*>(data);
    if (self == nullptr) return;
    if (interactive && !self->interactive_)
        self->interactive_ = 1;
    else if (!interactive && self->interactive_)
        // A drag that ended unreported ends before this change.
        pageFinished(data, color, 0);
    self->setValue(color);
    if (self->changedCB_ != nullptr) self->changedCB_(self->changedData_, self->value_);
}

void KxAIColorInspector::pageFinished(void* data, const SbColor&, int) {
    auto* self = static_cast<KxAIColorInspector*>(data);
    if (self == nullptr || !self->interactive_) return;
    self->interactive_ = 0;
    if (self->finishCB_ != nullptr) self->finishCB_(self->finishData_, self->value_);
}
