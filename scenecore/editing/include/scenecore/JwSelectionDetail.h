#pragma once
// Abstract base of the details that narrow a selection to a part of an
// object of its own kind (points, edges, faces); the objects that use a
// kind of detail define it.

#include <scenecore/SoBase.h>

class JwSelectionDetail : public SoBase {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override = 0;

protected:
    JwSelectionDetail();
    ~JwSelectionDetail() override;
    bool readInstance(SoInput* /*in*/, unsigned short /*flags*/) override { return false; }

private:
    static inline SoType classTypeId = SoType::badType();
};
