#pragma once
// The rectangle the rectangle tool draws: a placard whose mesh is a grid of
// columns x rows cells (4 x 4 when new), with a colour, an optional texture
// and the placard gradients.

#include <placard/KxPlacardAsset.h>

class KxRectAsset : public KxPlacardAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxRectAsset(KxMetaMgr* meta);
    ~KxRectAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 26; }

    void genVrml() override;
    // Files before version 24 kept "texScale" relative to the texture
    // coordinates' extent.
    using KxPlacardAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    void updateGeometry() override;
};
