#include <webfetch/Transfer.h>

#include "Sources.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>

namespace webfetch {

struct HttpSource::Run {
    Transfer& transfer;
    CURL* easy;
    bool encoded = false;  // the current response has a content encoding
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

std::string lowerTrimmed(std::string_view text) {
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
    return lowerTrimmed(text.substr(0, text.find(';')));
}

void wakeMulti(void* multi) { curl_multi_wakeup(static_cast<CURLM*>(multi)); }

// Only http and https, also for redirects: a server must not send us to
// file: or another protocol.
void configure(CURL* easy, const Transfer& transfer, char* errorText) {
    const FetchOptions& options = transfer.options();
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Nimbra-webfetch/1.0");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

}  // namespace

size_t HttpSource::onHeader(char* data, size_t size, size_t count, void* self) {
    Run& run = *static_cast<Run*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    static constexpr std::string_view kEncoding = "content-encoding:";
    if (line.starts_with("HTTP/")) {
        run.encoded = false;  // a new response (after a redirect or 100)
    } else if (line.size() > kEncoding.size() &&
               lowerTrimmed(line.substr(0, kEncoding.size())) == kEncoding) {
        std::string value = lowerTrimmed(line.substr(kEncoding.size()));
        run.encoded = !value.empty() && value != "identity";
    }
    return n;
}

size_t HttpSource::onBody(char* data, size_t size, size_t count, void* self) {
    Run& run = *static_cast<Run*>(self);
    size_t n = size * count;
    if (!run.transfer.streamOpen_ && !openFromResponse(run)) return 0;
    return run.transfer.deliver(data, n) ? n : 0;
}

bool HttpSource::openFromResponse(Run& run) {
    Transfer::StreamInfo info;
    long status = 0;
    char* type = nullptr;
    char* effective = nullptr;
    curl_off_t length = -1, modified = -1;
    curl_easy_getinfo(run.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(run.easy, CURLINFO_CONTENT_TYPE, &type);
    curl_easy_getinfo(run.easy, CURLINFO_EFFECTIVE_URL, &effective);
    curl_easy_getinfo(run.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(run.easy, CURLINFO_FILETIME_T, &modified);
    info.status = static_cast<int>(status);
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
    if (transfer.failed_) return;
    if (transfer.cancelled()) return transfer.fail(Reason::UserBreak, "cancelled");
    if (result == CURLE_FILESIZE_EXCEEDED) return transfer.failSizeCap();
    if (result != CURLE_OK) {
        const char* text =
            run.errorText[0] ? run.errorText : curl_easy_strerror(static_cast<CURLcode>(result));
        return transfer.fail(Reason::NetworkError, text);
    }
    if (!transfer.streamOpen_ && !openFromResponse(run)) return;
    if (transfer.status_ < 200 || transfer.status_ > 299) {
        transfer.fail(Reason::NetworkError, "HTTP status " + std::to_string(transfer.status_));
    }
}

void HttpSource::run(Transfer& transfer) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* easy = curl_easy_init();
    CURLM* multi = easy ? curl_multi_init() : nullptr;
    if (!multi) {
        if (easy) curl_easy_cleanup(easy);
        return transfer.fail(Reason::NetworkError, "cannot start an HTTP transfer");
    }
    Run run{transfer, easy};
    configure(easy, transfer, run.errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpSource::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &run);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpSource::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &run);
    curl_multi_add_handle(multi, easy);
    transfer.setWaker(&wakeMulti, multi);

    // The multi interface so that cancel() wakes the poll at once.
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running && !transfer.cancelled()) {
        CURLMcode code = curl_multi_perform(multi, &running);
        if (code == CURLM_OK && running) code = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (code != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            snprintf(run.errorText, sizeof run.errorText, "%s", curl_multi_strerror(code));
            break;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    transfer.setWaker(nullptr, nullptr);
    complete(run, result);
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
}

}  // namespace webfetch
