#pragma once
// Group that keeps what its children do to the traversal state from leaking
// out; the root of every scene read from a file.

#include <scenecore/SoGroup.h>

class SoSeparator : public SoGroup {
public:
    SoSeparator() = default;
    explicit SoSeparator(int numChildren) : SoGroup(numChildren) {}

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    bool affectsState() const override { return false; }
    void doAction(SoAction* action) override;

protected:
    ~SoSeparator() override = default;

private:
    static SoType classTypeId;
};
