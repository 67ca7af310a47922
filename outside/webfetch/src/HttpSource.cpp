/*
 * Fetches http and https URLs with libcurl, which is loaded at run time. run() drives one easy
 * handle inside its own multi handle on the calling thread; libcurl calls back into onHeader and
 * onBody from there. The stream is opened late, at the first body bytes or, for an empty body, in
 * complete(), because only then are the final response's headers known. A Run on run()'s stack
 * ties the callbacks to the transfer, so it must outlive the easy handle.
 */
#include <webfetch/Transfer.h>

#include "Sources.h"

#include <platform/Module.h>

#include <curl/curl.h>

#include <cctype>
#include <string_view>

namespace webfetch {

struct HttpSource::Run {
    Transfer& transfer;
    CURL* easy;
    bool encoded = false;  // the current response has a content encoding
    // Stays empty unless libcurl has something to say; complete() then falls back to the generic
    // text for the result code.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl's calls, found when the first HTTP transfer starts: a process that
// only reads local files never maps libcurl and the libraries it brings.
struct CurlCalls {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    bool complete = false;

    CurlCalls() {
        static const char* const kNames[] = {"libcurl.so.4", nullptr};
        plat::SystemLibrary library(kNames);
        library.find(global_init, "curl_global_init", easy_init, "curl_easy_init", easy_cleanup,
                     "curl_easy_cleanup", easy_setopt, "curl_easy_setopt", easy_getinfo,
                     "curl_easy_getinfo", easy_strerror, "curl_easy_strerror", multi_init,
                     "curl_multi_init", multi_cleanup, "curl_multi_cleanup", multi_add_handle,
                     "curl_multi_add_handle", multi_remove_handle, "curl_multi_remove_handle",
                     multi_perform, "curl_multi_perform", multi_poll, "curl_multi_poll",
                     multi_info_read, "curl_multi_info_read", multi_strerror, "curl_multi_strerror",
                     multi_wakeup, "curl_multi_wakeup");
        complete = library.complete();
        // Runs inside the initialisation of curl()'s static, so it happens once even when several
        // workers start their first HTTP transfer together. It is skipped when a symbol is
        // missing, since the pointer itself may be null.
        if (complete) global_init(CURL_GLOBAL_DEFAULT);
    }
};

// Valid once loadCurl() has answered true.
const CurlCalls& curl() {
    static const CurlCalls calls;
    return calls;
}

bool loadCurl() { return curl().complete; }

std::string lowerTrimmed(std::string_view text) {
    // The cast matters: isspace and tolower are undefined for negative char values, which bytes
    // above 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "Text/HTML; charset=utf-8" -> "text/html": the bare type is what hosts
// compare against their tables.
std::string bareMimeType(const char* contentType) {
    if (!contentType) return "";
    std::string_view text(contentType);
    // Without a ';' find gives npos, and substr then keeps the whole text.
    return lowerTrimmed(text.substr(0, text.find(';')));
}

// Called from the cancelling thread while Transfer::cancel holds the transfer's mutex.
// curl_multi_wakeup is the multi call that libcurl allows from another thread during a poll.
void wakeMulti(void* multi) { curl().multi_wakeup(static_cast<CURLM*>(multi)); }

// Only http and https, also for redirects: a server must not send us to
// file: or another protocol.
void configure(CURL* easy, const Transfer& transfer, char* errorText) {
    const FetchOptions& options = transfer.options();
    curl().easy_setopt(easy, CURLOPT_URL, transfer.url().c_str());
    // Keeps libcurl from using signals for time-outs, which would be unsafe with several worker
    // threads.
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(options.connectTimeout.count()));
    curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Stops early when the announced length is over the cap. Transfer::deliver counts the bytes
    // that really arrive, which covers responses that announce none.
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Without this, CURLINFO_FILETIME_T would stay at -1 in openFromResponse.
    curl().easy_setopt(easy, CURLOPT_FILETIME, 1L);
    curl().easy_setopt(easy, CURLOPT_USERAGENT, "Nimbra-webfetch/1.0");
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

}  // namespace

// Called once per header line, which is not null-terminated. Returning anything but n would abort
// the exchange.
size_t HttpSource::onHeader(char* data, size_t size, size_t count, void* self) {
    Run& run = *static_cast<Run*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    static constexpr std::string_view kEncoding = "content-encoding:";
    if (line.starts_with("HTTP/")) {
        run.encoded = false;  // a new response (after a redirect or 100)
    } else if (line.size() > kEncoding.size() &&
               lowerTrimmed(line.substr(0, kEncoding.size())) == kEncoding) {
        // "Content-Encoding: gzip" leaves "gzip" and sets encoded; trimming also drops the line's
        // closing CR LF. An "identity" value means the body is sent as it is, so its length can be
        // trusted as announced.
        std::string value = lowerTrimmed(line.substr(kEncoding.size()));
        run.encoded = !value.empty() && value != "identity";
    }
    return n;
}

size_t HttpSource::onBody(char* data, size_t size, size_t count, void* self) {
    Run& run = *static_cast<Run*>(self);
    size_t n = size * count;
    if (!run.transfer.streamOpen_ && !openFromResponse(run)) return 0;
    // Returning less than n makes libcurl end with a write error. The transfer has already
    // recorded its own reason by then, and complete() leaves that one in place.
    return run.transfer.deliver(data, n) ? n : 0;
}

bool HttpSource::openFromResponse(Run& run) {
    Transfer::StreamInfo info;
    long status = 0;
    char* type = nullptr;
    char* effective = nullptr;
    // -1 is libcurl's own answer for "not known", so a failed query reads the same as a missing
    // header.
    curl_off_t length = -1, modified = -1;
    curl().easy_getinfo(run.easy, CURLINFO_RESPONSE_CODE, &status);
    curl().easy_getinfo(run.easy, CURLINFO_CONTENT_TYPE, &type);
    curl().easy_getinfo(run.easy, CURLINFO_EFFECTIVE_URL, &effective);
    curl().easy_getinfo(run.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl().easy_getinfo(run.easy, CURLINFO_FILETIME_T, &modified);
    info.status = static_cast<int>(status);
    // The strings from getinfo belong to the easy handle; info takes copies, which survive its
    // cleanup.
    info.mimeType = bareMimeType(type);
    if (effective) info.finalUrl = effective;
    // A decoded body's length is not the one the server announced.
    info.length = run.encoded || length < 0 ? -1 : static_cast<int64_t>(length);
    info.lastModified = modified > 0 ? static_cast<int64_t>(modified) : 0;
    return run.transfer.openStream(info);
}

// Turns the end of the exchange into the transfer's outcome: a stream for an
// empty body, and failure for an HTTP error status.
void HttpSource::complete(Run& run, int result) {
    Transfer& transfer = run.transfer;
    // The order of these tests decides which reason is reported. A refused block also shows up as
    // a libcurl write error, and a cancelled loop leaves result at CURLE_OK, so both are settled
    // before result is looked at.
    if (transfer.failed_) return;
    if (transfer.cancelled()) return transfer.fail(Reason::UserBreak, "cancelled");
    if (result == CURLE_FILESIZE_EXCEEDED) return transfer.failSizeCap();
    if (result != CURLE_OK) {
        const char* text =
            run.errorText[0] ? run.errorText : curl().easy_strerror(static_cast<CURLcode>(result));
        return transfer.fail(Reason::NetworkError, text);
    }
    // No body bytes came, so onBody never opened the stream; the handler still gets one, with the
    // type and status.
    if (!transfer.streamOpen_ && !openFromResponse(run)) return;
    // Tested after the body has gone out: the handler may receive the whole page of a 404 before
    // the stream ends as failed.
    if (transfer.status_ < 200 || transfer.status_ > 299) {
        transfer.fail(Reason::NetworkError, "HTTP status " + std::to_string(transfer.status_));
    }
}

void HttpSource::run(Transfer& transfer) {
    if (!loadCurl()) return transfer.fail(Reason::NetworkError, "libcurl cannot be loaded");
    CURL* easy = curl().easy_init();
    CURLM* multi = easy ? curl().multi_init() : nullptr;
    if (!multi) {
        if (easy) curl().easy_cleanup(easy);
        return transfer.fail(Reason::NetworkError, "cannot start an HTTP transfer");
    }
    Run run{transfer, easy};
    configure(easy, transfer, run.errorText);
    curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpSource::onHeader);
    curl().easy_setopt(easy, CURLOPT_HEADERDATA, &run);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpSource::onBody);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, &run);
    curl().multi_add_handle(multi, easy);
    // A cancel that came before this had no waker to call, but it set the cancelled flag first,
    // and the loop tests that before it polls.
    transfer.setWaker(&wakeMulti, multi);

    // The multi interface so that cancel() wakes the poll at once.
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running && !transfer.cancelled()) {
        CURLMcode code = curl().multi_perform(multi, &running);
        // The second is only an upper limit: socket activity, a libcurl time-out or the waker ends
        // the poll sooner. A wakeup sent just before the poll is remembered and ends it at once.
        if (code == CURLM_OK && running) code = curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (code != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            snprintf(run.errorText, sizeof run.errorText, "%s", curl().multi_strerror(code));
            break;
        }
    }
    // multi_perform reports only the health of the multi handle; the outcome of the exchange
    // itself comes in the DONE message. After a cancel or a break there may be none, and result
    // keeps its value.
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    // Must come before multi_cleanup. setWaker takes the mutex that cancel() holds while waking,
    // so afterwards no thread can still reach the multi handle.
    transfer.setWaker(nullptr, nullptr);
    // Needs the easy handle alive, because it may still query the response through it.
    complete(run, result);
    curl().multi_remove_handle(multi, easy);
    curl().multi_cleanup(multi);
    curl().easy_cleanup(easy);
}

}  // namespace webfetch
