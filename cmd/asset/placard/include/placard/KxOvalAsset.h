#pragma once
// The ellipse the ellipse tool draws: a placard filling its width and
// height with a radial mesh, a centre vertex and rings of sectors (16
// sectors and one ring when new), with the placard gradients and a radial
// one from the centre to the outer ring.

#include <placard/KxPlacardAsset.h>

class KxOvalAsset : public KxPlacardAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxOvalAsset(KxMetaMgr* meta);
    ~KxOvalAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 32; }

    void genVrml() override;
    // Files before version 24 kept "texScale" relative to the texture
    // coordinates' extent.
    using KxPlacardAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    void updateCapabilities() override;
    // Rings of at most 40 sectors each, at least 3 sectors.
    void setUserRequestedFacets(int facets) override;
    void updateGeometry() override;

protected:
    // "meshSize" is sectors (at least 3) and rings (0 leaves the centre only).
    void limitMeshSize(int& sectors, int& rings) const override;
};
