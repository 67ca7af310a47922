#pragma once
// The clock of a timed effect: one instance of the "MasterClock" PROTO that
// decides when the effect runs, how long, whether it repeats, which way a
// cycle runs and how it eases in and out. The effect's other sub-effects
// take their times and fractions from its events. All clocks of the process
// share one definition, read once.

#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>

class KxMasterClock : public KxSubEffect {
    KX_ELEMENT_HEADER()

public:
    // Loads the shared definition when none is loaded yet; when it cannot be
    // loaded, posts message 61495 of "fieldsheet" and stays without one.
    explicit KxMasterClock(KxMetaMgr* meta);
    ~KxMasterClock() override;

    static KxElement* createInstance(KxMetaMgr* meta);
    // Reads the definition again, replacing the one held (maybe by null).
    static void loadProtoDef();

    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    InsertionType getInsertionType() const override { return mygInsertType; }

    // Seconds the clock runs: the fixed duration when it has one, -1 when it
    // loops without one, else one cycle (counted twice for direction 2).
    float getDuration() const;
    // Sets what getDuration reads back; a loop without fixed duration keeps
    // its values.
    void setDuration(float seconds);

    static const char* const mygImplFile;
    static const char* const mygProtoName;
    static constexpr InsertionType mygInsertType = INSERT_0;
    // The missing-PROTO message, of the module "fieldsheet".
    static constexpr unsigned long MSG_PROTO_MISSING = 61495;

private:
    static ZvProtoDef* mygProtoDef;
    static KxProtoDefRelease mygProtoDefRelease;
};

// Registers the resource module "masterclock" (start-up task of priority 10).
void RegisterKxMasterClockDll();
