#pragma once
// Shared content fetched by URL: one object per URL, kept in the database's
// registry and reused by every node that names the URL, re-read when its
// local file changes, telling its users through change callbacks (flag 1:
// reloaded, 0: the fetch failed). Images, inlined worlds and cached media
// derive from it.

#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoBase.h>

class SoInput;
class SoMFString;
class ZvNode;
namespace webfetch {
class Request;
}

class ZvFetchedData : public SoBase {
public:
    using ChangeCB = void(void* userData, int flag);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }

    // The data of the first URL of `urls` (resolved against the node's base)
    // that arrives and reads as `type`, with one reference for the caller;
    // null when none does.
    static ZvFetchedData* fetch(ZvNode* node, const SoMFString& urls, SoInput* in, SoType type);
    static int fetchCB(void* data, const SbString& url, webfetch::Request* request);

    // Stores the source and registers the object under a non-empty URL; the
    // request is referenced while held.
    void setSource(const SbString& url, const SbString& fileName, webfetch::Request* request);
    // 1 when the content is current or was re-read; 0 when the file is gone
    // or could not be read.
    int refreshIfModified(SoInput* in);

    void addChangeCallback(ChangeCB* callback, void* userData);
    // Removes the first matching pair; a pair never added is ignored.
    void removeChangeCallback(ChangeCB* callback, void* userData);
    void invokeChangeCallbacks(int flag);

    const SbString& getURL() const { return url; }
    const SbString& getFileName() const { return fileName; }
    webfetch::Request* getRequest() const { return request; }

    // Reads the content from the local file; 1 when it was read.
    virtual int readData(const SbString& fileName, SoInput* in) = 0;

    // True while a fetched file of this URL is being read: a world that
    // names itself again gets nothing. Also true once reads nest too deep.
    static int isBeingRead(const SbString& requestURL, const SbString& localFile);
    static constexpr int kMaxFetchedReadDepth = 32;

protected:
    ZvFetchedData();
    ~ZvFetchedData() override;
    bool readInstance(SoInput*, unsigned short) override { return false; }

    // Marks the URL as being read for the life of the object.
    class ReadScope {
    public:
        ReadScope(const SbString& requestURL, const SbString& localFile);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
    };
    friend class ZvExternProtoDef;

    SbString url;
    SbString fileName;
    long lastModified = 0;
    SbPList callbacks;
    SbPList callbackData;
    webfetch::Request* request = nullptr;

private:
    static inline SoType classTypeId = SoType::badType();
};
