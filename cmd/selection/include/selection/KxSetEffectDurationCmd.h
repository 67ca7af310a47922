#pragma once
// Undoable change of an effect's duration, as the wiring view's edge
// stretching and the timing pages make it; refreshes the effect's pages.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSetEffectDurationCmd : public KxCmd {
public:
    // The meta manager comes with execution.
    explicit KxSetEffectDurationCmd(const QbString& name);
    KxSetEffectDurationCmd(const KxSetEffectDurationCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffectId(const KxElementId* elemId);
    void setDuration(float seconds) { newDuration = seconds; }

private:
    KxElementId effectId;
    float newDuration = 0;
    float oldDuration = 0;
};
