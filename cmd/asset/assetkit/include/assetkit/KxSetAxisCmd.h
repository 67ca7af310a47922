#pragma once
// Sets which of the tri-skewer's six arms are active, with undo. The caller
// records each arm's state before the change and after it; execution
// applies the after set, undo the before set. Without a tri-skewer the
// command fails (result 0).

#include <managers/KxCmd.h>

#include <cstdint>

class KxSetAxisCmd : public KxCmd {
public:
    KxSetAxisCmd(const QbString& name, KxMetaMgr* meta);
    KxSetAxisCmd(const KxSetAxisCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    // Marks the arm (pick part 1 to 6) active in the before set (before
    // non-zero) or the after set. An inactive arm is recorded by not
    // marking it: active 0, or an arm outside 1 to 6, changes nothing.
    void setAxisActive(int before, int arm, int active);

private:
    Result apply(const int32_t (&armFlags)[6]);

    int32_t beforeFlags[6] = {0, 0, 0, 0, 0, 0};
    int32_t afterFlags[6] = {0, 0, 0, 0, 0, 0};
};
