#pragma once
// What the managers ask of the 3D text asset, whose class lives in its
// plug-in. The text asset implements this; the managers recognise a text
// asset by it.

class KxLetterAssetServices {
public:
    virtual ~KxLetterAssetServices() = default;
    // True when a character format uses a font that must be present on the
    // viewer's machine.
    virtual bool hasClientSideFonts() const = 0;
};
