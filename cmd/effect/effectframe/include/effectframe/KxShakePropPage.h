#pragma once
// The own page of a shake effect: a smoothness slider from 4 to 64 shown
// reversed (position 68 - smoothness, so moving right lowers it). Letting
// go of the thumb sets "smoothness" with one undoable command when it
// changed. Pages with more controls derive from it.

#include <managers/KxCPropertyPage.h>

class KxEffect;

class KxShakePropPage : public KxCPropertyPage {
public:
    static constexpr int kSmoothnessMin = 4;
    static constexpr int kSmoothnessMax = 64;

    // `nameId` and `tipId` name the smoothness command in the undo menu.
    KxShakePropPage(const QbString& module, unsigned int templateId, plat::ui::ControlId sliderId,
                    unsigned int nameId = 7, unsigned int tipId = 11);

    void setEffect(KxEffect* effect) override;
    KxEffect* getEffect() const { return effect; }

    static int smoothnessOf(const KxEffect& effect);
    static int sliderPositionOf(int smoothness) {
        return kSmoothnessMin + kSmoothnessMax - smoothness;
    }
    static int smoothnessOfPosition(int position) {
        return kSmoothnessMin + kSmoothnessMax - position;
    }

    // The slider's position let go: the command when the value differs.
    void OnSmoothnessReleased();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    // Shows the effect's values; the slider here.
    virtual void showEffect();

private:
    plat::ui::ControlId slider;
    unsigned int nameId;
    unsigned int tipId;
    KxEffect* effect = nullptr;
};
