#pragma once
// What a party that asked for a URL implements to receive it: the calls a
// browser makes on a plug-in's streams, so a host can pass them on as they are.

#include <cstddef>
#include <cstdint>

namespace webfetch {

class Transfer;

// Why a stream or a request ended; the values are those of a browser's stream
// callbacks.
enum class Reason : int {
    Done = 0,          // delivered whole
    UserBreak = 1,     // cancelled, or the handler refused the stream or its data
    NetworkError = 2,  // not found, HTTP error status, time-out, size cap, I/O error
};

// Every call of one transfer comes on that transfer's worker thread, in this
// order: newStream, write (zero or more times), destroyStream, urlNotify.
// destroyStream follows only an accepted newStream; urlNotify comes exactly
// once per transfer, also when no stream was ever opened. A host marshals the
// calls to its own thread if it needs to. A handler must outlive its
// transfers' urlNotify and must not wait in a call for another transfer.
class TransferHandler {
public:
    virtual ~TransferHandler();

    // The content begins: mimeType(), length(), lastModified(), status() and
    // finalUrl() of the transfer are known. False refuses the stream: no
    // write or destroyStream follows, urlNotify reports UserBreak.
    virtual bool newStream(Transfer& transfer);
    // One block of content at `offset`, at most 64 KiB. False refuses it and
    // ends the transfer with UserBreak.
    virtual bool write(Transfer& transfer, int64_t offset, const char* bytes, size_t length);
    // The stream ended; reason() and error() of the transfer say why.
    virtual void destroyStream(Transfer& transfer, Reason reason);
    // The request is over; the last call the handler gets for this transfer.
    virtual void urlNotify(Transfer& transfer, Reason reason);
};

}  // namespace webfetch
