#pragma once
// The shrink effect: it makes its asset shrink over a duration about a centre
// moved with the tri-skewer. The size change itself is the shared
// grow/shrink sub-effect's; the duration is set on the simple-duration
// timing page.

#include <sizekit/KxGrowShrinkFrame.h>

class KxShrinkGenPropPage : public KxGrowShrinkGenPropPage {
public:
    static constexpr unsigned int templateId = 920;
    explicit KxShrinkGenPropPage(const QbString& module)
        : KxGrowShrinkGenPropPage(module, templateId) {}
};

class KxShrinkEffect : public KxGrowShrinkEffect<KxShrinkEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "shrink";
    static constexpr bool kGrow = false;
    using GenPage = KxShrinkGenPropPage;

    explicit KxShrinkEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateShrinkCmd, KxShrinkEffect);

void RegisterKxShrinkDll();
