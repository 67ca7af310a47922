#pragma once
// What the managers ask of the 3D text asset, whose class lives in its
// plug-in. The text asset implements this; the managers recognise a text
// asset by it.

class KxAppearance;

class KxLetterAssetServices {
public:
    virtual ~KxLetterAssetServices() = default;
    // True when a character format uses a font that must be present on the
    // viewer's machine.
    virtual bool hasClientSideFonts() const = 0;
    // The characters the text's selection covers, [start, end); the
    // appearance code reaches the text through these.
    virtual void getSelectedRange(long& start, long& end) const {
        start = 0;
        end = 0;
    }
    virtual const KxAppearance* getInsertionAppearance() const { return nullptr; }
    virtual void setInsertionAppearance(const KxAppearance*) {}
};
