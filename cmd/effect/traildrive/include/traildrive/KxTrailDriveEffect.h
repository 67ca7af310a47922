#pragma once
// The trail-drive effects: as the trail-move effects, and the asset also
// turns to face along the path.

#include <motionkit/KxMotionFrame.h>
#include <traildrive/KxTrailDrivePropPage.h>
#include <trailmove/KxTrailEffectFrame.h>

class KxBasicTrailDriveEffect : public KxTrailEffectFrame {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "traildrive";
    static constexpr bool kDrive = true;
    // The inspector's page: made on first use, shared, kept for the run.
    static inline KxTrailDrivePropPage* mygInspTrailDriveProp = nullptr;

    ~KxBasicTrailDriveEffect() override { delete ownPage; }
    QbString getDllName() const override { return QbString(kModule); }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        KxMotionFrame::addEffectPage(ownPage, getDllName(), meta, sheet, this);
    }
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        KxMotionFrame::addEffectPage(mygInspTrailDriveProp, getDllName(), meta, sheet, this);
    }
    KxTrailDrivePropPage* getOwnPage() const { return ownPage; }

protected:
    KxBasicTrailDriveEffect(KxMetaMgr* meta, bool once) : KxTrailEffectFrame(meta, once, true) {}

private:
    KxTrailDrivePropPage* ownPage = nullptr;
};

class KxTrailDriveEffect : public KxTrailEffectClass<KxTrailDriveEffect, KxBasicTrailDriveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr bool kOneShot = true;
    static constexpr unsigned int kTitleId = 1;
    static constexpr unsigned int kDefaultNameId = 6;
    explicit KxTrailDriveEffect(KxMetaMgr* meta);
};

class KxLoopingTrailDriveEffect
    : public KxTrailEffectClass<KxLoopingTrailDriveEffect, KxBasicTrailDriveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr bool kOneShot = false;
    static constexpr unsigned int kTitleId = 12;
    static constexpr unsigned int kDefaultNameId = 15;
    explicit KxLoopingTrailDriveEffect(KxMetaMgr* meta);
};

class KxCreateTrailDriveCmd : public KxTrailCreateCmd<KxCreateTrailDriveCmd, KxTrailDriveEffect> {
public:
    static constexpr unsigned int kNameId = 2;
    static constexpr unsigned int kTipId = 3;
    using KxTrailCreateCmd::KxTrailCreateCmd;
    static const QbString& doGetType();
};

class KxCreateLoopingTrailDriveCmd
    : public KxTrailCreateCmd<KxCreateLoopingTrailDriveCmd, KxLoopingTrailDriveEffect> {
public:
    static constexpr unsigned int kNameId = 13;
    static constexpr unsigned int kTipId = 14;
    using KxTrailCreateCmd::KxTrailCreateCmd;
    static const QbString& doGetType();
};

void RegisterKxTrailDriveDll();
