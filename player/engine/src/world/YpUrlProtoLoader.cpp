/*
 * Loads the declaration behind an EXTERNPROTO. load() first tries a native factory for the first
 * URL, and otherwise lets a YpUrlFetch walk the list with this loader as its client. Arriving
 * bytes go into building_, which becomes the loader's parser once the text ends without error.
 * Success and a used-up list both end in loadFinished(), which posts finish_ to the transaction
 * manager. mutex_ guards building_ across these callbacks.
 */
#include <playercore/YpUrlProtoLoader.h>

#include "WorldLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNativeLibrary.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpParser.h>
#include <playercore/YpUrlFetch.h>

#include <cstring>
#include <new>

YpUrlProtoLoader::YpUrlProtoLoader(YpNodeType* declaration, YpExecutionContext* scene)
    : YpProtoLoader(declaration, scene), finish_(declaration) {}

YpUrlProtoLoader::~YpUrlProtoLoader() {
    // close() cancels the running fetch and detaches this client before the reference goes.
    // building_ is deleted last, as fetchData() could use it until then.
    if (urlFetch_) {
        urlFetch_->close();
        urlFetch_->unref();
    }
    delete building_;
}

YpProtoLoader* YpUrlProtoLoader::make(YpNodeType* declaration, YpExecutionContext* scene) {
    return new YpUrlProtoLoader(declaration, scene);
}

// A 0 leaves the declaration unchanged, and load() then goes on to fetch the list.
int YpUrlProtoLoader::resolveNative(const char* url) {
    void* proc = ypResolveNativeProc(url, getDeclaration()->getDeclaredName());
    if (!proc) return 0;
    getDeclaration()->setNativeFactory(reinterpret_cast<YpNodeFactory>(proc));
    return 1;
}

// Returns 1 when no fetch is needed, either because there are no URLs or because a native factory
// was set, and 0 once a fetch was started. Only the first URL is tried as a native one.
int YpUrlProtoLoader::load(int baseUrlIndex) {
    const YpMFString* urls = getDeclaration()->getUrls();
    if (!urls || urls->getCount() == 0) return 1;
    const char* first = urls->getValues()[0].getString();
    if (std::strncmp(first, kYpNativeUrnPrefix, std::strlen(kYpNativeUrnPrefix)) == 0 &&
        resolveNative(first))
        return 1;
    // A native URN that did not resolve stays in the list: the fetcher fails
    // it at once and the list moves on.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    urlFetch_ =
        new YpUrlFetch(getScene(), this, urls->getValues(), urls->getCount(), "", baseUrlIndex);
    // start() takes and drops a reference itself, so the loader must hold its own before the call.
    urlFetch_->ref();
    // A data: or urn: URL can run fetchData() and fetchDone() on this thread before start()
    // returns, which is why mutex_ has to be recursive.
    urlFetch_->start();
    return 0;
}

int YpUrlProtoLoader::fetchStarted(YpFetch*) { return 1; }

// The parser is made with the first block and takes later blocks in turn. Returning 0 makes
// YpUrlFetch fail this fetch.
int YpUrlProtoLoader::fetchData(const char* bytes, int length, YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!bytes || length < 1) {
        worldError(0xC00004B2, "Error opening file %s", fetch->getURL().getString());
        return 0;
    }
    if (!building_) {
        building_ = new (std::nothrow) YpParser(getScene());
        if (!building_) {
            worldError(0xC0000606, "Error creating parser for %s", fetch->getURL().getString());
            return 0;
        }
    }
    const int r = building_->consume(bytes, length);
    // kNeedMore is normal here, since a block may end in the middle of a statement.
    if (r == YpParser::kComplete || r == YpParser::kNeedMore) return 1;
    building_->report(r);
    delete building_;
    building_ = nullptr;
    return 0;
}

int YpUrlProtoLoader::fetchDone(int failed, YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!failed && building_) {
        // A null text with length -1 marks the end of the input. A fetch that brought no data has
        // no parser, so it is refused and the next URL is tried.
        const int r = building_->consume(nullptr, -1);
        if (r == YpParser::kComplete || r == YpParser::kNeedMore) {
            // The parser is set before the finish is posted, because the finish may run on another
            // thread at once. Clearing building_ keeps this class from deleting the parser it
            // handed over.
            setParser(building_);
            building_ = nullptr;
            loadFinished(fetch);
            return 1;
        }
        building_->report(r);
    }
    delete building_;
    building_ = nullptr;
    return 0;
}

// The declaration is still finished, without a new parser or fragment name. Returning 1 lets
// YpUrlFetch log the failure of a list of several URLs.
int YpUrlProtoLoader::fetchAbandoned() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    delete building_;
    building_ = nullptr;
    loadFinished(nullptr);
    return 1;
}

// Keeps the PROTO name the URL asks for and lets the declaration finish on
// the Transaction Manager thread.
void YpUrlProtoLoader::loadFinished(YpFetch* fetch) {
    // In a data: URL a '#' can belong to the content, so no name is taken from it. Otherwise
    // "lib.wrl#Foo" gives "Foo", and a URL without '#' gives an empty name.
    if (fetch && std::strncmp(fetch->getURL().getString(), "data:", 5) != 0) {
        const char* hash = std::strchr(fetch->getURL().getString(), '#');
        setFragmentName(hash ? hash + 1 : "");
    }
    YpExecutionContext* scene = getScene();
    if (!scene || ypFailed(finish_.post(scene->getTransactionManager())))
        worldError(0xC0000F05, "EXTERNPROTO '%s' could not be completed",
                   getDeclaration()->getDeclaredName());
}

YpResult YpUrlProtoLoader::Finish::run() {
    declaration_->completeExternProto();
    return kYpSuccess;
}
