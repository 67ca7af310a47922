#pragma once
// A PROTO definition whose body lives in another file, named by URL.
// Instances made before the body arrives wait with this interface.

#include <scenecore/SbPList.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvProtoDef.h>

class ZvProtoDict;
class ZvProtoUse;
namespace webfetch {
class Request;
}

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

    // Sets the instance up at once when the definition has arrived; else it
    // waits, and the first call fetches the URL list.
    void fetchDefinition(ZvProtoUse* instance);
    // Reads the fetched file and sets every waiting instance up from the
    // definition named after the URL's last "#" (else its first PROTO).
    int readDefinition(const SbString& url, webfetch::Request* request);
    static int fetchCB(void* data, const SbString& url, webfetch::Request* request);

    // The waiting list holds no references: a dying instance leaves it.
    void addWaitingInstance(ZvProtoUse* instance);
    void removeWaitingInstance(ZvProtoUse* instance);
    int getNumWaitingInstances() const { return waiting_.getLength(); }
    ZvProtoDef* getFetchedDefinition() const { return fetched_; }

protected:
    ~ZvExternProtoDef() override;

private:
    static inline SoType classTypeId = SoType::badType();

    SoMFString url_;
    SbPList waiting_;
    ZvProtoDef* fetched_ = nullptr;
    // The fetched file's definitions, which the arrived one may use.
    ZvProtoDict* fetchedDict_ = nullptr;
    SbBool fetchStarted_ = FALSE;
};
