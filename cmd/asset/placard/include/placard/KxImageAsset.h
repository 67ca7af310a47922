#pragma once
// An image on the page: a grid placard whose size follows the pixel size of
// the image it shows (one point per pixel) and whose appearance belongs to
// the image, so effects may not change its colour or texture.

#include <placard/KxPlacardAsset.h>

class KxImageAsset : public KxPlacardAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxImageAsset(KxMetaMgr* meta);
    ~KxImageAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 1; }

    void genVrml() override;
    int prefersCustomAppearance() const override { return 1; }
    // 0 for the colour, texture, texture transform, gradient and centre.
    int okToChange(Attributes attribute) const override;
    void updateCapabilities() override;
    // A file other than the one held sizes the placard from the image; a
    // placard that never read an image keeps its size.
    int setUrl(QbString url, KxMetaMgr* meta) override;
    void updateGeometry() override;
};
