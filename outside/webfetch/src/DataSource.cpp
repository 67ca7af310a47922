/*
 * Serves a data: URL from memory: the payload is decoded whole before the stream opens, so its
 * length is known, and a malformed URL fails without opening one.
 */
#include <webfetch/DataUrl.h>
#include <webfetch/Transfer.h>

#include "Sources.h"

namespace webfetch {

void DataSource::run(Transfer& transfer) {
    Transfer::StreamInfo info;
    std::string payload;
    DataUrl::Error error = DataUrl::parse(transfer.url(), info.mimeType, payload);
    if (error != DataUrl::Error::None) {
        return transfer.fail(Reason::NetworkError, DataUrl::message(error));
    }
    info.length = static_cast<int64_t>(payload.size());
    if (transfer.openStream(info)) transfer.deliver(payload.data(), payload.size());
}

}  // namespace webfetch
