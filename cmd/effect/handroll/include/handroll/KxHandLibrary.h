#pragma once
// The classes each hand library declares, in two steps around its traits
// (which name the first step's classes): KX_HAND_PAGE declares the
// sub-effect (insertion type 0) and the page with its named toggle handler,
// KX_HAND_EFFECT the effect, its create command and the registration task.

#include <handroll/KxHandEffect.h>
#include <handroll/KxHandPropPage.h>
#include <motionkit/KxMotionFrame.h>

#define KX_HAND_PAGE(Word, Toggle, dialogId)                 \
    KX_MOTION_SUBEFFECT(Kx##Word##SubEffect);                \
    class Kx##Word##PropPage : public KxHandPropPage {       \
    public:                                                  \
        static constexpr unsigned int templateId = dialogId; \
        explicit Kx##Word##PropPage(const QbString& module); \
        void Toggle() { applyToggle(); }                     \
                                                             \
    protected:                                               \
        void onToggle() override { Toggle(); }               \
    }

#define KX_HAND_EFFECT(Word)                                                                    \
    class Kx##Word##Effect : public KxHandEffect<Kx##Word##Traits> {                            \
        KX_ELEMENT_HEADER()                                                                     \
    public:                                                                                     \
        explicit Kx##Word##Effect(KxMetaMgr* meta) : KxHandEffect(meta) {}                      \
        static KxElement* createInstance(KxMetaMgr* meta);                                      \
    };                                                                                          \
    class KxCreate##Word##Cmd : public KxCreateHandCmd<KxCreate##Word##Cmd, Kx##Word##Effect> { \
    public:                                                                                     \
        using KxCreateHandCmd::KxCreateHandCmd;                                                 \
        static const QbString& doGetType();                                                     \
    };                                                                                          \
    /* Start-up work of the library (priority 10). */                                           \
    void RegisterKx##Word##Dll()
