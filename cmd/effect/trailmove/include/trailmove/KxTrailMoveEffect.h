/*
 * Binds the shared trail frame to the trail-move library. The basic class gives the module name,
 * the drive flag and the trail page; KxTrailEffectClass, wrapped around it, reads the constants of
 * each concrete class to choose one-shot or looping, the timing page and the strings. The create
 * commands construct those concrete effects.
 */
#pragma once
// The trail-move effects: the asset travels along a path asset, keeping its
// orientation; once with easing (one-shot) or in clock cycles (looping).

#include <trailmove/KxTrailEffectFrame.h>
#include <trailmove/KxTrailPropPage.h>

class KxBasicTrailMoveEffect : public KxTrailEffectFrame {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "trailmove";
    static constexpr bool kDrive = false;
    // The inspector's page: made on first use, shared, kept for the run.
    static inline KxTrailMovePropPage* mygInspTrailMoveProp = nullptr;

    // Frees the page made for this effect; the shared inspector page is left alone.
    ~KxBasicTrailMoveEffect() override { delete ownPage; }
    QbString getDllName() const override { return QbString(kModule); }
    // KxTrailEffectClass calls this before it adds the timing page, which fixes the order of the
    // pages.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        KxMotionFrame::addEffectPage(ownPage, getDllName(), meta, sheet, this);
    }
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        KxMotionFrame::addEffectPage(mygInspTrailMoveProp, getDllName(), meta, sheet, this);
    }
    KxTrailMovePropPage* getOwnPage() const { return ownPage; }

protected:
    // The false is the drive flag and must agree with kDrive: the constructor and okToApply can
    // each be the first to create the class policy from it.
    KxBasicTrailMoveEffect(KxMetaMgr* meta, bool once) : KxTrailEffectFrame(meta, once, false) {}

private:
    KxTrailMovePropPage* ownPage = nullptr;
};

class KxTrailMoveEffect : public KxTrailEffectClass<KxTrailMoveEffect, KxBasicTrailMoveEffect> {
    KX_ELEMENT_HEADER()

public:
    // Selects the frame's ease part as well as the type of the timing page.
    static constexpr bool kOneShot = true;
    static constexpr unsigned int kTitleId = 1;
    static constexpr unsigned int kDefaultNameId = 6;
    explicit KxTrailMoveEffect(KxMetaMgr* meta);
};

class KxLoopingTrailMoveEffect
    : public KxTrailEffectClass<KxLoopingTrailMoveEffect, KxBasicTrailMoveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr bool kOneShot = false;
    static constexpr unsigned int kTitleId = 8;
    static constexpr unsigned int kDefaultNameId = 9;
    explicit KxLoopingTrailMoveEffect(KxMetaMgr* meta);
};

class KxCreateTrailMoveCmd : public KxTrailCreateCmd<KxCreateTrailMoveCmd, KxTrailMoveEffect> {
public:
    static constexpr unsigned int kNameId = 2;
    static constexpr unsigned int kTipId = 3;
    using KxTrailCreateCmd::KxTrailCreateCmd;
    static const QbString& doGetType();
};

class KxCreateLoopingTrailMoveCmd
    : public KxTrailCreateCmd<KxCreateLoopingTrailMoveCmd, KxLoopingTrailMoveEffect> {
public:
    static constexpr unsigned int kNameId = 10;
    static constexpr unsigned int kTipId = 11;
    using KxTrailCreateCmd::KxTrailCreateCmd;
    static const QbString& doGetType();
};

void RegisterKxTrailMoveDll();
