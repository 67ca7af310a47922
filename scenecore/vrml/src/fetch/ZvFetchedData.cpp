/*
 * Keeps one shared object per fetched URL and reads its file again when that has changed. fetch()
 * has the database try a list of URLs; for each one fetched, fetchCB() either reuses the
 * registered object or creates, registers and reads a new one. Each read is noted in a
 * process-wide chain of keys, which stops files that include themselves. Listeners are told after
 * a successful read, and also when the database fails to fetch a URL that is registered.
 */
#include <scenecore/ZvFetchedData.h>

#include <scenecore/SoMFString.h>
#include <scenecore/ZvCachedData.h>
#include <scenecore/ZvDB.h>
#include <webfetch/FetchUrl.h>
#include <webfetch/RequestManager.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Carries one fetch() call through the callback; result holds a reference that passes to the
// caller.
struct FetchContext {
    SoInput* in;
    SoType type;
    ZvFetchedData* result;
};

// Keys of the fetched files being read, outermost first.
std::vector<std::string>& readChain() {
    static std::vector<std::string> chain;
    return chain;
}

// One key per file: a served URL without its fragment, a local file by its
// real path (so "a.wrl", "./a.wrl" and "file:///d/a.wrl" meet).
std::string readKey(const SbString& requestURL, const SbString& localFile) {
    const std::string url = requestURL.getString();
    const auto scheme = webfetch::FetchUrl::scheme(url);
    // The fragment names a part of the same file, so a.wrl#A and a.wrl#B from one server get the
    // same key.
    if (scheme == webfetch::FetchUrl::Scheme::Http || scheme == webfetch::FetchUrl::Scheme::Https)
        return webfetch::RequestManager::withoutFragment(url);
    char resolved[PATH_MAX];
    // realpath() fails for a file that does not exist; the URL then serves as the key.
    if (localFile.getLength() > 0 && realpath(localFile.getString(), resolved) != nullptr)
        return resolved;
    return webfetch::RequestManager::withoutFragment(url);
}

SbString requestURL(webfetch::Request* request) {
    return SbString(ZvDB::getRequestManager()->getUrl(request).c_str());
}

SbString requestFile(webfetch::Request* request) {
    return SbString(ZvDB::getRequestManager()->getFetchFileName(request).c_str());
}

void release(ZvFetchedData*& data) {
    if (data != nullptr) data->unref();
    data = nullptr;
}

}  // namespace

void ZvFetchedData::initClass() {
    // Registered without a function to create instances, so only derived types that supply one,
    // such as ZvCachedData, can be made in fetchCB().
    classTypeId = SoType::createType(SoType::badType(), "ZvFetchedData");
}

ZvFetchedData::ZvFetchedData() = default;

ZvFetchedData::~ZvFetchedData() {
    if (request != nullptr) ZvDB::getRequestManager()->unref(request);
    if (url.getLength() > 0) ZvDB::removeFetchedData(url, this);
}

// Also true once the chain has reached kMaxFetchedReadDepth, which ends a chain of files that are
// all different.
int ZvFetchedData::isBeingRead(const SbString& requestURL, const SbString& localFile) {
    const auto& chain = readChain();
    if (static_cast<int>(chain.size()) >= kMaxFetchedReadDepth) return TRUE;
    return std::find(chain.begin(), chain.end(), readKey(requestURL, localFile)) != chain.end();
}

// Scopes must end in the reverse order of their start, because the destructor takes off the last
// key whatever it is.
ZvFetchedData::ReadScope::ReadScope(const SbString& requestURL, const SbString& localFile) {
    readChain().push_back(readKey(requestURL, localFile));
}

ZvFetchedData::ReadScope::~ReadScope() { readChain().pop_back(); }

// The context can live on the stack because ZvDB::fetch() makes all its calls before it returns.
// The result carries a reference the caller must drop, and is null if no URL served.
ZvFetchedData* ZvFetchedData::fetch(ZvNode* node, const SoMFString& urls, SoInput* in,
                                    SoType type) {
    FetchContext context{in, type, nullptr};
    const SbString base = ZvDB::getBaseURL(node);
    ZvDB::fetch(urls.getNum(), urls.getValues(0), base, fetchCB, &context, 0);
    return context.result;
}

// Returning 1 takes the URL and ends the search, and 0 lets the database go on to the next one.
int ZvFetchedData::fetchCB(void* data, const SbString&, webfetch::Request* request) {
    auto* context = static_cast<FetchContext*>(data);
    if (request == nullptr) {
        release(context->result);
        return 0;
    }
    const SbString key = requestURL(request);
    // A file that names itself, directly or round a loop, is not read again.
    if (isBeingRead(key, requestFile(request))) {
        release(context->result);
        return 0;
    }
    if (ZvFetchedData* known = ZvDB::getFetchedData(key)) {
        // An object of another type, or one whose file can't be read, is passed over and the next
        // URL is tried.
        if (known->getTypeId().isDerivedFrom(context->type) &&
            known->refreshIfModified(context->in)) {
            known->ref();
            release(context->result);
            context->result = known;
            return 1;
        }
        release(context->result);
        return 0;
    }
    auto* created = static_cast<ZvFetchedData*>(context->type.createInstance());
    // Null when the wanted type has no function to create instances.
    if (created == nullptr) return 0;
    created->ref();
    created->setSource(key, requestFile(request), request);
    if (!created->refreshIfModified(context->in)) {
        // Drops the only reference, and the destructor then takes the object out of the registry
        // and releases its request.
        created->unref();
        release(context->result);
        return 0;
    }
    // The creation's reference keeps the object registered for good.
    created->ref();
    release(context->result);
    context->result = created;
    return 1;
}

void ZvFetchedData::setSource(const SbString& newURL, const SbString& newFileName,
                              webfetch::Request* newRequest) {
    url = newURL;
    fileName = newFileName;
    if (newRequest != nullptr) {
        // The new request is referenced before the old one is released, so passing the same
        // request again does not free it.
        ZvDB::getRequestManager()->ref(newRequest);
        if (request != nullptr) ZvDB::getRequestManager()->unref(request);
        request = newRequest;
    }
    if (url.getLength() > 0) ZvDB::addFetchedData(url, this);
}

// Returns 0 when the file is missing or readData() fails. With lastModified at 100, a file stamped
// 100 gives 1 without being read, and one stamped 101 is read.
int ZvFetchedData::refreshIfModified(SoInput* in) {
    struct stat status {};
    if (fileName.getLength() == 0 || stat(fileName.getString(), &status) != 0) return 0;
    if (static_cast<long>(status.st_mtime) <= lastModified) return 1;
    // Stored first: a file that fails to read is not tried again until it changes.
    lastModified = static_cast<long>(status.st_mtime);
    int read = 0;
    {
        // Closed before the listeners are called, so a listener that fetches this same file is not
        // mistaken for a loop.
        ReadScope scope(url, fileName);
        read = readData(fileName, in);
    }
    if (!read) return 0;
    invokeChangeCallbacks(1);
    return 1;
}

// Two parallel lists again: a function and its data share one index.
void ZvFetchedData::addChangeCallback(ChangeCB* callback, void* userData) {
    callbacks.append(reinterpret_cast<void*>(callback));
    callbackData.append(userData);
}

void ZvFetchedData::removeChangeCallback(ChangeCB* callback, void* userData) {
    for (int i = 0; i < callbacks.getLength(); ++i) {
        if (callbacks[i] == reinterpret_cast<void*>(callback) && callbackData[i] == userData) {
            callbacks.remove(i);
            callbackData.remove(i);
            return;
        }
    }
}

// The flag is 1 after a successful read and 0 when ZvDB::fetch() could not get the URL.
void ZvFetchedData::invokeChangeCallbacks(int flag) {
    // A callback may remove itself; work on a copy.
    SbPList functions(callbacks), data(callbackData);
    for (int i = 0; i < functions.getLength(); ++i)
        reinterpret_cast<ChangeCB*>(functions[i])(data[i], flag);
}

void ZvCachedData::initClass() {
    // ZvFetchedData::initClass() has to run first, since its type is the parent given here.
    classTypeId =
        SoType::createType(ZvFetchedData::getClassTypeId(), "ZvCachedData", createInstance);
}

void* ZvCachedData::createInstance() { return new ZvCachedData; }

ZvCachedData::ZvCachedData() = default;

ZvCachedData::ZvCachedData(webfetch::Request* held) : cachedRequest(held) {
    // A reference of its own, separate from the one setSource() takes on the base class's request;
    // the destructor gives it back.
    if (cachedRequest != nullptr) ZvDB::getRequestManager()->ref(cachedRequest);
}

ZvCachedData::~ZvCachedData() {
    if (cachedRequest != nullptr) ZvDB::getRequestManager()->unref(cachedRequest);
}
