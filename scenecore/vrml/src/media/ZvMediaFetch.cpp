/*
 * Passes a url field on to ZvDB::fetch and tests whether a fetched file can be read.
 */
#include "ZvMediaFetch.h"

#include <scenecore/SoMFString.h>
#include <webfetch/RequestManager.h>

#include <cstdio>
#include <string>

namespace ZvMediaFetch {

void fetch(const SoMFString& url, const SbString& base, ZvDB::FetchCB* callback, void* userData) {
    // An empty field has no value 0 to point at, so null goes with the count of 0.
    ZvDB::fetch(url.getNum(), url.getNum() > 0 ? url.getValues(0) : nullptr, base, callback,
                userData, 0);
}

int canOpenFetchedFile(webfetch::Request* request) {
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    if (request == nullptr || manager == nullptr) return 0;
    const std::string path = manager->getFetchFileName(request);
    if (path.empty()) return 0;
    // Opened only as a test and closed at once; the caller gets no handle.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    std::fclose(file);
    return 1;
}

}  // namespace ZvMediaFetch
