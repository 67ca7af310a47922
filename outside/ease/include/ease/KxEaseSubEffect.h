#pragma once
// The easing step between an effect's master clock and the sub-effect the
// clock drives: one instance of the "Ease" PROTO, which turns the clock's
// linear fraction ("set_fraction", over the duration from "set_duration")
// into "eased", speeding up over "easeInTime" and slowing down over
// "easeOutTime", and sends "stopped" when the eased run has reached its end
// between "superStart" and "superStop". All instances share one definition.

#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>

class KxEaseSubEffect : public KxSubEffect {
    KX_ELEMENT_HEADER()

public:
    // Loads the shared definition when none is loaded yet; when it cannot be
    // loaded, posts message 61495 of "fieldsheet" and stays without one.
    explicit KxEaseSubEffect(KxMetaMgr* meta);
    ~KxEaseSubEffect() override;

    static KxElement* createInstance(KxMetaMgr* meta);

    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    InsertionType getInsertionType() const override { return INSERT_0; }

    static const char* const mygImplFile;
    static const char* const mygProtoName;

private:
    friend struct KxEaseTesting;

    static ZvProtoDef* mygProtoDef;
    static KxProtoDefRelease mygProtoDefRelease;
};
