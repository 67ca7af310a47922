#pragma once
// Sets the six limit distances of the tri-skewer with undo; the size
// effects' pages chain it to the field command that changes the size, so
// one undo step reverses both. Redo sets the new limits again and keeps the
// limits saved at the first execution.

#include <managers/KxCmd.h>

class KxTriSkewerServices;

class KxTriSkewerUpdateLimitCmd : public KxCmd {
public:
    KxTriSkewerUpdateLimitCmd(const QbString& name, KxMetaMgr* meta);
    // Carries the dragger, the new limits and the relative flag.
    KxTriSkewerUpdateLimitCmd(const KxTriSkewerUpdateLimitCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Without a dragger both do nothing and succeed.
    Result doExecute() override;
    Result doUnexecute() override;

    // Not owned.
    void setTriSkewer(KxTriSkewerServices* dragger) { triSkewer = dragger; }
    void setRelative(bool on) { relative = on; }
    // The limits of pick parts 2, 1, 4, 3, 6 and 5, in this order.
    void setLimits(float part2, float part1, float part4, float part3, float part6, float part5);
    void setAllLimits(float limit);

private:
    void applyLimits(const float (&byPart)[6]);

    KxTriSkewerServices* triSkewer = nullptr;
    // By pick part 1 to 6.
    float newLimits[6] = {0, 0, 0, 0, 0, 0};
    float savedLimits[6] = {0, 0, 0, 0, 0, 0};
    bool relative = false;
    bool undoneOnce = false;
};
