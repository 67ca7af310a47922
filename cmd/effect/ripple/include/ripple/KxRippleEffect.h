#pragma once
// The ripple: waves run across a placard for a set time. The mesh PROTO
// does the rippling in the published world, driven by the effect's clock;
// a mouse initiator on the same asset wired to the ripple's start gives
// the point the waves start from.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>
#include <masterclock/KxTimingPropPage.h>

#include <array>
#include <cstdint>
#include <span>

class KxWire;
class QbCallbackObj;

// The mesh: an instance of "RippleMesh"; brings the fields of files older
// than version 6 up to date.
class KxRippleMesh : public KxSubEffect {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static const InsertionType mygInsertType;
    explicit KxRippleMesh(KxMetaMgr* meta);
    ~KxRippleMesh() override;
    static KxElement* createInstance(KxMetaMgr* meta);
    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    InsertionType getInsertionType() const override { return mygInsertType; }

    // Public so a reader of an old file can be exercised on its own.
    void replaceProto(SoNode* parent, int fileVersion) override;
    // The field changes of an old node's values on the fresh node.
    static void upgradeOldFields(const SoNode* old, SoNode* fresh);
};

// The ripple's page: duration, distance, wave width and wave height, each
// with its random variation (sizes shown in percent), the waves' shape and
// where they start. A variation above its value is refused.
class KxRipplePropPage : public KxTimingPropPage {
public:
    static constexpr unsigned int templateId = 880;
    static constexpr plat::ui::ControlId kDuration = 1292, kDurationDelta = 1288, kDistance = 1296,
                                         kDistanceDelta = 1284, kWaveLength = 1291,
                                         kWaveLengthDelta = 1281, kMagnitude = 1295,
                                         kMagnitudeDelta = 1280;
    // First buttons of the shape and start groups; the centre start (rings
    // only) and the pointer start (with a mouse initiator wired).
    static constexpr plat::ui::ControlId kShapeRings = 1289, kShapeStraight = 1293,
                                         kStartRandom = 1303, kStartCentre = 1298,
                                         kStartPointer = 1285;
    static constexpr plat::ui::ControlId kStartButtons[] = {1303, 1298, 1290, 1297,
                                                            1301, 1306, 1285};

    explicit KxRipplePropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    int getShape() const { return shape; }
    int getStartAt() const { return startAt; }

    void OnChangeDuration();
    void OnChangeDurationDelta();
    void OnChangeDistance();
    void OnChangeDistanceDelta();
    void OnChangeWaveLength();
    void OnChangeWaveLengthDelta();
    void OnChangeMagnitude();
    void OnChangeMagnitudeDelta();
    void OnShapeClicked();
    void OnStartClicked();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    // A size value and its variation: the variation may not exceed the
    // value; the edited one is set (× 0.01) or refused with `message`.
    void changeSize(QbMfcFloatEdit& edited, QbMfcFloatEdit& value, QbMfcFloatEdit& delta,
                    const Target& target, unsigned int message);
    void refuseSize(QbMfcFloatEdit& edit, const char* property, unsigned int message);
    void loadEffect();

    QbMfcFloatEdit durationEdit, durationDeltaEdit, distanceEdit, distanceDeltaEdit, waveLengthEdit,
        waveLengthDeltaEdit, magnitudeEdit, magnitudeDeltaEdit;
    int shape = -1;
    int startAt = -1;
    bool exchanging = false;
};

class KxRippleEffect : public KxMotionEffect<KxRippleEffect, KxUsesTimerEffect> {
    KX_ELEMENT_HEADER()
    using Frame = KxMotionEffect<KxRippleEffect, KxUsesTimerEffect>;

public:
    static constexpr const char* kModule = "ripple";
    static constexpr unsigned int kNameId = 4;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{14};
    static constexpr uint32_t kSubEffectCount = 2;
    // "startAt": the waves start where the pointer is.
    static constexpr int kStartAtPointer = 6;
    // The first file version with the current mesh fields.
    static constexpr int kMeshVersion = 6;
    using SubEffect = KxRippleMesh;
    using GenPage = KxRipplePropPage;
    using TimePage = KxRipplePropPage;

    explicit KxRippleEffect(KxMetaMgr* meta);
    ~KxRippleEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    // What a file older than version 6 lacks: a run of one fixed duration
    // and the policy's older order.
    void upgradeOldFile(int fileVersion);
    // The ripple has no timing page.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(KxEffect::TapType type) const override {
        return KxMotionFrame::startStopTapIndex(*this, type);
    }
    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        return KxEffect::setAsset(asset, 0);
    }
    void addCallbacks() override;
    void removeCallbacks() override;
    void destroyMe() override;

    void enableMousePosition();
    void disableMousePosition();
    int mousePositionOK() const { return mousePositionCount != 0 ? 1 : 0; }
    int getMousePositionCount() const { return mousePositionCount; }
    KxRipplePropPage* getPage() const { return page; }

    static void wireAddedCB(QbCallbackObj* obj, void* userData, void* callData);
    static void wireDeletedCB(QbCallbackObj* obj, void* userData, void* callData);
    static std::span<const KxMotionInternalTap> internalTaps();

    static inline KxCPropertyPage* mygInspRippleProp = nullptr;

protected:
    void addInternalRoutes() override;

private:
    // Whether `wire` joins a mouse initiator on this effect's asset to
    // this effect's start.
    bool isPointerWire(const KxWire* wire) const;
    void setPointerRoute(const KxWire* wire, bool on);
    void refreshPages();
    // Older files: start first among the inputs, the mesh's stop time
    // seventh among the outputs.
    static void reorderOldPolicy();

    KxRipplePropPage* page = nullptr;
    int mousePositionCount = 0;
};

// The create command; the new ripple follows the document's wires while
// it is in the document.
class KxCreateRippleCmd : public KxMotionCreateCmd<KxCreateRippleCmd, KxRippleEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    Result doExecute() override;
    Result doUnexecute() override;
};

void RegisterKxRippleDll();
