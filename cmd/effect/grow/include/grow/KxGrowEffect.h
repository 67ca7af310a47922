#pragma once
// The grow effect: it makes its asset grow over a duration about a centre
// moved with the tri-skewer. The size change itself is the shared
// grow/shrink sub-effect's; the duration is set on the simple-duration
// timing page.

#include <sizekit/KxGrowShrinkFrame.h>

class KxGrowGenPropPage : public KxGrowShrinkGenPropPage {
public:
    static constexpr unsigned int templateId = 561;
    explicit KxGrowGenPropPage(const QbString& module)
        : KxGrowShrinkGenPropPage(module, templateId) {}
};

class KxGrowEffect : public KxGrowShrinkEffect<KxGrowEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "grow";
    static constexpr bool kGrow = true;
    using GenPage = KxGrowGenPropPage;

    explicit KxGrowEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateGrowCmd, KxGrowEffect);

void RegisterKxGrowDll();
