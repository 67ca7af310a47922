#pragma once
// A PROTO definition whose body lives in another file, named by URL.
// Instances made before the body arrives wait with this interface.

#include <scenecore/SoMFString.h>
#include <scenecore/ZvProtoDef.h>

class ZvExternProtoDef : public ZvProtoDef {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvExternProtoDef();

    // Reads the rest of an EXTERNPROTO statement after its keyword.
    static SbBool read(SoInput* in);
    const SoMFString& getURL() const { return url_; }
    // "EXTERNPROTO", the interface without values, then the URL list.
    void write(SoWriteAction* action) override;

protected:
    ~ZvExternProtoDef() override;

private:
    static inline SoType classTypeId = SoType::badType();

    SoMFString url_;
};
