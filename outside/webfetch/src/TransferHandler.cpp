/*
 * Gives the handler callbacks defaults that accept the stream and its data and ignore the endings,
 * so subclasses override selectively.
 */
#include <webfetch/TransferHandler.h>

namespace webfetch {

TransferHandler::~TransferHandler() = default;
bool TransferHandler::newStream(Transfer&) { return true; }
bool TransferHandler::write(Transfer&, int64_t, const char*, size_t) { return true; }
void TransferHandler::destroyStream(Transfer&, Reason) {}
void TransferHandler::urlNotify(Transfer&, Reason) {}

}  // namespace webfetch
