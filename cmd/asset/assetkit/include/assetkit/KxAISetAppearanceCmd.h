#pragma once
// Writes one appearance into one asset or effect with undo: a group through
// one sub-command per child, a text through its selected characters. The
// values found in the element are recorded at every execution, so undo puts
// back what was there; a transparent command is run and not kept.

#include <assetkit/KxAppearance.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSelectableElement;

// An effect that shows a texture of its own (the look swap) takes a new one
// through this, so the appearance code need not know its library.
class KxTextureUrlTarget {
public:
    virtual ~KxTextureUrlTarget() = default;
    virtual int setUrl(QbString fileName, KxMetaMgr* meta) = 0;
};

class KxAISetAppearanceCmd : public KxCmd {
public:
    explicit KxAISetAppearanceCmd(const QbString& name);
    // The old values and the text range are not copied.
    KxAISetAppearanceCmd(const KxAISetAppearanceCmd& other);
    ~KxAISetAppearanceCmd() override;
    KxAISetAppearanceCmd& operator=(const KxAISetAppearanceCmd&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    // Only an asset or an effect is taken.
    virtual void setElement(KxSelectableElement& element);
    virtual void setAppearance(const KxAppearance& appearance);
    virtual void setCmdIsTransparent(bool on) { transparent = on; }
    virtual void setUpdateAssetInMainView(bool on) { updateInMainView = on; }

    const KxAppearance& getOldAppearance() const { return *oldAppearance; }

private:
    KxSelectableElement* findElement() const;
    Result executeGroup(KxSelectableElement* element);
    void writeFields(KxSelectableElement* element, const KxAppearance& look, bool record);
    void writeTexture(KxSelectableElement* element, const KxAppearance& look, bool withCopy);
    void notify(KxSelectableElement* element);

    KxElementId elementId;
    KxAppearance* newAppearance;
    KxAppearance* oldAppearance;
    bool transparent = false;
    bool updateInMainView = false;
    long rangeStart = 0;
    long rangeEnd = 0;
};
