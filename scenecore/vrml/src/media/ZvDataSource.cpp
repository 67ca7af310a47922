/*
 * Presents a fetched request to the media player as a data source, holding a reference on it for
 * as long as the source lives.
 */
#include <scenecore/ZvDataSource.h>

#include <scenecore/ZvDB.h>
#include <webfetch/RequestManager.h>

ZvDataSource::ZvDataSource(webfetch::Request* request) : request_(request) {
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    // The request is kept only if it could be referenced. A non-null request_ therefore implies a
    // manager, and without one the getters return empty strings.
    if (request_ != nullptr && manager != nullptr)
        manager->ref(request_);
    else
        request_ = nullptr;
}

ZvDataSource::~ZvDataSource() {
    if (request_ != nullptr) ZvDB::getRequestManager()->unref(request_);
}

std::string ZvDataSource::getURL() {
    return request_ != nullptr ? ZvDB::getRequestManager()->getUrl(request_) : std::string();
}

std::string ZvDataSource::getContentName() {
    return request_ != nullptr ? ZvDB::getRequestManager()->getMimeType(request_) : std::string();
}

std::string ZvDataSource::getLocalFileName() {
    return request_ != nullptr ? ZvDB::getRequestManager()->getFetchFileName(request_)
                               : std::string();
}

// Delivers no bytes: the buffer stays untouched and the length becomes 0.
int ZvDataSource::read(void*, long* length) {
    if (length != nullptr) *length = 0;
    return 1;
}
