#pragma once
// The trail-move effects: the asset travels along a path asset, keeping its
// orientation; once with easing (one-shot) or in clock cycles (looping).

#include <trailmove/KxTrailEffectFrame.h>

class KxBasicTrailMoveEffect : public KxTrailEffectFrame {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "trailmove";
    static constexpr bool kDrive = false;
    QbString getDllName() const override { return QbString(kModule); }

protected:
    KxBasicTrailMoveEffect(KxMetaMgr* meta, bool once) : KxTrailEffectFrame(meta, once, false) {}
};

class KxTrailMoveEffect : public KxTrailEffectClass<KxTrailMoveEffect, KxBasicTrailMoveEffect> {
    KX_ELEMENT_HEADER()

public:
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
