// Fetching by URL lists, the fetched-data registry, the base-URL callback
// and the refetch queue of the database.
#include <scenecore/ZvDB.h>

#include <scenecore/SbPList.h>
#include <scenecore/SoField.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/ZvFetchedData.h>
#include <webfetch/RequestManager.h>

namespace {

struct RefetchRecord {
    SoField* field;
    ZvDB::RefetchCB* callback;
    void* userData;
};

}  // namespace

// Must run before anything is fetched, registered or queued: until then the functions below find
// null pointers and do nothing, or report failure.
void ZvDB::createRequestManager() {
    requestManager = new webfetch::RequestManager;
    requestManager->ref();  // never released
    refetchData = new SbPList;
    refetchSensor = new SoOneShotSensor(refetchCB, nullptr);
    // Priority 0 puts the sensor in the toolkit's immediate queue instead of the delay queue.
    refetchSensor->setPriority(0);
    fetchedURLs = new SbStringList;
    fetchedData = new SbPList;
}

// Tries the URLs in order and offers each fetched one to the callback until it returns nonzero. If
// the first of three fails and the second is taken, the callback runs once and the third is never
// requested. A call with a null request means that none was taken.
void ZvDB::fetch(int count, const SbString* urls, const SbString& base, FetchCB* callback,
                 void* userData, int fetchType) {
    if (callback == nullptr) return;
    if (!fetchingEnabled || requestManager == nullptr) {
        callback(userData, SbString(), nullptr);
        return;
    }
    const char* baseText = nullptr;
    if (base.getLength() > 0)
        baseText = base.getString();
    else if (readBaseURL != nullptr)
        baseText = readBaseURL->getString();
    for (int i = 0; i < count && urls != nullptr; ++i) {
        if (urls[i].getLength() == 0) continue;
        webfetch::Request* request =
            requestManager->createFetchRequest(urls[i].getString(), baseText);
        if (request == nullptr) continue;
        const int status =
            requestManager->fetch(request, static_cast<webfetch::FetchType>(fetchType));
        if (status == webfetch::REQUEST_DONE) {
            const int taken = callback(userData, urls[i], request);
            // Released right after the callback, so a callback that keeps the request needs its
            // own reference, as ZvFetchedData::setSource() takes.
            requestManager->unref(request);
            if (taken) return;
            continue;
        }
        // The fetch failed: data already registered under this URL tells its listeners with flag
        // 0, and the next URL is tried.
        const SbString key(requestManager->getUrl(request).c_str());
        if (ZvFetchedData* data = getFetchedData(key)) data->invokeChangeCallbacks(0);
        requestManager->unref(request);
    }
    callback(userData, SbString(), nullptr);
}

SbString ZvDB::getBaseURL(ZvNode* node) {
    if (baseURLCallback == nullptr) return SbString();
    return baseURLCallback(baseURLCallbackData, node);
}

void ZvDB::setBaseURLCallback(BaseURLCB* callback, void* userData) {
    baseURLCallback = callback;
    baseURLCallbackData = userData;
}

// URLs and data are parallel lists. The URL string is a copy owned here, but the data is not
// referenced, so its destructor has to take the entry out.
void ZvDB::addFetchedData(const SbString& url, ZvFetchedData* data) {
    if (fetchedURLs == nullptr) return;
    fetchedURLs->append(new SbString(url));
    fetchedData->append(data);
}

// Compares the text of the URLs; if one is registered twice, the earlier entry wins.
int ZvDB::getFetchedDataIndex(const SbString& url) {
    if (fetchedURLs == nullptr) return -1;
    for (int i = 0; i < fetchedURLs->getLength(); ++i)
        if (*(*fetchedURLs)[i] == url) return i;
    return -1;
}

void ZvDB::removeFetchedData(const SbString& url, ZvFetchedData*) {
    const int index = getFetchedDataIndex(url);
    if (index < 0) return;
    delete (*fetchedURLs)[index];
    fetchedURLs->remove(index);
    fetchedData->remove(index);
}

ZvFetchedData* ZvDB::getFetchedData(const SbString& url) {
    const int index = getFetchedDataIndex(url);
    return index < 0 ? nullptr : static_cast<ZvFetchedData*>((*fetchedData)[index]);
}

// The record keeps bare pointers until the sensor fires, so an owner that goes away earlier must
// call removeFieldsToRefetch() with the same userData.
void ZvDB::addFieldToRefetch(SoField* field, RefetchCB* callback, void* userData) {
    if (refetchData == nullptr || callback == nullptr) return;
    refetchData->append(new RefetchRecord{field, callback, userData});
    refetchSensor->schedule();
}

void ZvDB::removeFieldsToRefetch(void* userData) {
    if (refetchData == nullptr) return;
    // Runs backwards, so removing entry i shifts only entries already looked at.
    for (int i = refetchData->getLength() - 1; i >= 0; --i) {
        auto* record = static_cast<RefetchRecord*>((*refetchData)[i]);
        if (record->userData != userData) continue;
        refetchData->remove(i);
        delete record;
    }
}

void ZvDB::refetchCB(void*, SoSensor*) {
    // The length is read afresh on each turn, so records added by a callback are handled in this
    // same run, newest first.
    while (refetchData->getLength() > 0) {
        const int last = refetchData->getLength() - 1;
        auto* record = static_cast<RefetchRecord*>((*refetchData)[last]);
        // Taken off the list before the call; otherwise a callback that runs
        // removeFieldsToRefetch() would delete the record in use.
        refetchData->remove(last);
        // With fetching disabled the records are dropped without a call.
        if (fetchingEnabled) record->callback(record->userData, record->field);
        delete record;
    }
}
