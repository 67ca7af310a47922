#pragma once
// The page of a pointer-driven effect: two radio buttons that choose one
// integer property of the effect ("moveOrJump" or "behaviorType"); a click
// on the other button sets it with one undoable command.

#include <managers/KxCPropertyPage.h>

class KxEffect;

class KxHandPropPage : public KxCPropertyPage {
public:
    struct Layout {
        unsigned int templateId;
        // The group begins at the first.
        plat::ui::ControlId firstButton;
        plat::ui::ControlId secondButton;
        const char* property;
        unsigned int setNameId;
        unsigned int setTipId;
    };

    KxHandPropPage(const QbString& module, const Layout& layout);

    // Keeps the effect and reads its property into the radio index.
    void setEffect(KxEffect* edited) override;
    KxEffect* getEffect() const { return effect; }
    int getRadioIndex() const { return radioIndex; }
    const Layout& getLayout() const { return layout; }

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    // The library's named toggle handler; it calls applyToggle.
    virtual void onToggle() = 0;
    void applyToggle();

private:
    int propertyValue() const;

    Layout layout;
    int radioIndex = -1;
    KxEffect* effect = nullptr;
};
