#pragma once
// The face-viewer effect: keeps turning its asset so that the asset's
// forward axis points at the viewer, like a sign that always faces the
// user. Built like the face-thing effect, without a target.

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <facething/KxFaceEffect.h>

class KxEffectPolicy;
class KxFaceViewerPropPage;

class KxFaceViewerEffect : public KxFaceEffect {
    KX_ELEMENT_HEADER()

public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    static QbPtrTo<KxFaceViewerPropPage> mygInspFaceViewerProp;
    static constexpr unsigned int kNameString = 6;

    // With a null meta manager only the effect part is built.
    explicit KxFaceViewerEffect(KxMetaMgr* meta);
    ~KxFaceViewerEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString("faceviewer"); }
    unsigned int getTitleId() const override { return 1; }
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Slot 0 only; an asset the policy refuses is not attached.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

private:
    void postFirstInstance();

    KxFaceViewerPropPage* page = nullptr;
};

class KxCreateFaceViewerCmd : public KxCreateEffectCommand {
public:
    KxCreateFaceViewerCmd(const QbString& name, KxMetaMgr* meta);
    KxCreateFaceViewerCmd(const KxCreateFaceViewerCmd& other) = default;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};

// The page: the ease-in time only.
class KxFaceViewerPropPage : public KxFaceEasePage {
public:
    static constexpr unsigned int templateId = 760;
    static constexpr plat::ui::ControlId kEaseIn = 1161;

    explicit KxFaceViewerPropPage(const QbString& module)
        : KxFaceEasePage(module, templateId, kEaseIn) {}
};

// Start-up work of the library (priority 10).
void RegisterKxFaceViewerDll();
