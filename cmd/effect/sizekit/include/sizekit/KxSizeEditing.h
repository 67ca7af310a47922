#pragma once
// What the size effects share. The tri-skewer shows the size change as six
// relative limit markers (symmetric on both ends of each checked axis) and
// lets the user move the centre; a drag's result comes back as one undo
// step. Their pages show the amount as a percentage in one edit; a new
// value sets the field and moves the markers in one undo step.

#include <effectframe/KxOscillationEditing.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCPropertyPage.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <platformui/Dialog.h>
#include <uikit/QbMfcEdit.h>

class KxAsset;
class KxEffect;
class KxMetaMgr;
class KxTriSkewerServices;

namespace KxSizeEditing {
// Checked axes picked on the dragger, centre movable, symmetric limit
// markers.
KxTriSkewerEditing::Config triSkewerConfig();
// An asset without depth (a placard, a flat text) while it has width or
// height.
bool isFlat(KxAsset& asset);
// "zcheck" is cleared for a flat asset and set for a solid one; then the
// centre as every tri-skewer effect takes it.
void initFromAsset(KxTriSkewerEditing& editing, KxEffect& effect, KxAsset* asset);
// The checked axes' arms and all six relative limits at `amountField`.
void configure(const KxEffect& effect, KxTriSkewerServices& skewer, const char* amountField);
void setRelativeLimits(KxTriSkewerServices& skewer, float limit);
// The amount (the +x marker), the checks and the centre into the effect as
// one undo step.
void grab(KxEffect& effect, const KxTriSkewerServices& skewer, const char* amountField);
}  // namespace KxSizeEditing

// The percentage edit of a size page: the field times 100. An applied value
// sets the field with one command; when the document has a tri-skewer, the
// markers follow in the same undo step.
class KxSizeAmountEdit {
public:
    struct Setup {
        plat::ui::ControlId id;
        const char* field;
        float low;
        float high;
        unsigned int nameId;
        unsigned int tipId;
    };

    explicit KxSizeAmountEdit(const Setup& setup);

    void show(const KxEffect& effect);
    void exchange(plat::ui::Exchange& dx);
    void onInitDialog();
    // True when (id, code) is this edit's applied value, now handled.
    bool onCommand(plat::ui::ControlId id, int code, KxEffect* effect, const QbString& module,
                   KxMetaMgr* meta);
    void apply(KxEffect& effect, const QbString& module, KxMetaMgr* meta);

    QbMfcFloatEdit& edit() { return amountEdit; }

private:
    Setup setup;
    QbMfcFloatEdit amountEdit;
};

// A size page whose only control is the percentage edit (size sway, size
// set).
class KxSizeAmountPropPage : public KxCPropertyPage {
public:
    KxSizeAmountPropPage(const QbString& module, unsigned int templateId,
                         const KxSizeAmountEdit::Setup& setup);

    void setEffect(KxEffect* effect) override;
    KxEffect* getEffect() const { return effect; }
    // The value the edit applied.
    void OnChangeAmount();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    KxSizeAmountEdit amount;
    KxEffect* effect = nullptr;
};

// A size oscillation effect: the tri-skewer shows `Derived::kAmountField`
// ("jitter", "waver") as relative limits about the moved centre.
template <class Derived, bool Shake>
class KxSizeOscillationEffect : public KxSkewerOscillationEffect<Derived, Shake> {
    using Skewer = KxSkewerOscillationEffect<Derived, Shake>;

public:
    static constexpr bool kDefaultCentre = false;
    static KxTriSkewerEditing::Config triSkewerConfig() { return KxSizeEditing::triSkewerConfig(); }

    void initFromAsset(KxAsset* asset) override {
        KxSizeEditing::initFromAsset(this->getEditing(), *this, asset);
    }
    // The limits again once the dragger sits on the asset.
    void setupDraggers() override {
        const bool was = this->getTriSkewerEditing().isEditing();
        Skewer::setupDraggers();
        KxTriSkewerServices* skewer = this->getEditing().getTriSkewer();
        if (was || !this->getTriSkewerEditing().isEditing() || skewer == nullptr) return;
        if constexpr (Shake) {
            if (this->getManipAsset() != nullptr) skewer->updateContextDependentGeometry(1, 1, 1);
        }
        float amount = 0;
        this->getPropertyTable().getValue(QbString(Derived::kAmountField), amount);
        KxSizeEditing::setRelativeLimits(*skewer, amount);
    }
    void grabTriSkewerValues() override {
        if (KxTriSkewerServices* skewer = this->activeSkewer())
            KxSizeEditing::grab(*this, *skewer, Derived::kAmountField);
    }

protected:
    explicit KxSizeOscillationEffect(KxMetaMgr* meta) : Skewer(meta) {}

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override {
        KxSizeEditing::configure(*this, skewer, Derived::kAmountField);
    }
};
