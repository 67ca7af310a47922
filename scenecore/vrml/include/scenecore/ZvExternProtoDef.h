#pragma once
// A PROTO definition whose body lives in another file, named by URL.

#include <scenecore/ZvProtoDef.h>

class ZvExternProtoDef : public ZvProtoDef {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvExternProtoDef();

protected:
    ~ZvExternProtoDef() override;

private:
    static inline SoType classTypeId = SoType::badType();
};
