#pragma once
// An empty appearance page: it takes the appearance operations of the
// working pages but shows nothing and never reports a change. Whether it
// takes an appearance at all is switched by TARNEL_AI_CUSTOM2.

#include <managers/KxCDialog.h>

#include <cstdint>

class KxAppearance;
class KxMetaMgr;

class KxAITestDialog : public KxCDialog {
public:
    using ChangedCB = void(void* data, const KxAppearance& appearance);

    KxAITestDialog();
    ~KxAITestDialog() override;

    // 0 unless TARNEL_AI_CUSTOM2 is set (read at each call); then the
    // appearance's valid flags. Nothing is kept.
    virtual uint32_t setAppearance(KxMetaMgr* mgr, const KxAppearance& appearance);
    // Ignored: the page never changes anything.
    void setChangedCallback(ChangedCB* callback, void* data);

protected:
    void onPaint(plat::ui::Canvas& canvas) override;
};
