#pragma once
// The link open: when started it asks the browser to load an address, in
// the window or frame its target names. It is untimed: one PROTO instance
// with the address ("url") and the load parameter ("parameter", holding
// "target=<name>" or nothing). It warns when an on-load initiator starts
// it, as a page that opens another at once is rarely meant.

#include <motionkit/KxMotionFrame.h>
#include <uikit/QbMfcEdit.h>

#include <string>

class KxLinkOpenSubEffect : public KxSubEffect {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static const InsertionType mygInsertType;
    explicit KxLinkOpenSubEffect(KxMetaMgr* meta);
    ~KxLinkOpenSubEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);
    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    InsertionType getInsertionType() const override { return mygInsertType; }

    // Files before version 12 kept the address in "urlToLoad".
    static constexpr int kUrlFieldVersion = 12;

protected:
    void replaceProto(SoNode* parent, int fileVersion) override;
};

class KxLinkOpenPropPage;

class KxLinkOpenEffect : public KxEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "linkopen";
    static constexpr unsigned int kNameId = 8;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr long kOnLoadMessage = 9;

    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;
    static inline KxLinkOpenPropPage* mygInspLinkOpenProp = nullptr;

    explicit KxLinkOpenEffect(KxMetaMgr* meta);
    ~KxLinkOpenEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString(kModule); }
    unsigned int getTitleId() const override { return 1; }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    long getTapIndex(TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;
    QueryResult whatsWrong(long& messageId, QbString& moduleName) override;
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

    KxLinkOpenPropPage* getGenPage() const { return page; }

    // Value 0 of "url" and the target named by value 0 of "parameter".
    std::string getUrl() const;
    std::string getTarget() const;
    // The stored parameter of a target: "target=<name>", or nothing.
    static std::string parameterOf(const std::string& target);
    static std::string targetOf(const std::string& parameter);

private:
    void postFirstInstance();

    KxLinkOpenPropPage* page = nullptr;
};

// The address and target edits; each applied change is one undoable command.
class KxLinkOpenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 700;
    static constexpr plat::ui::ControlId kUrlEdit = 1100;
    static constexpr plat::ui::ControlId kTargetEdit = 1101;

    explicit KxLinkOpenPropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;
    const std::string& getUrlText() const { return url; }
    const std::string& getTargetText() const { return target; }

    // What the edits apply: the text becomes the stored value.
    void OnChangeUrl(const std::string& text);
    void OnChangeTarget(const std::string& text);

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void setString(const char* field, const std::string& value, unsigned int nameId,
                   unsigned int tipId);

    QbMfcStringEdit urlEdit;
    QbMfcStringEdit targetEdit;
    std::string url;
    std::string target;
    KxLinkOpenEffect* effect = nullptr;
};

class KxCreateLinkOpenCmd : public KxMotionCreateCmd<KxCreateLinkOpenCmd, KxLinkOpenEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void RegisterKxLinkOpenDll();
