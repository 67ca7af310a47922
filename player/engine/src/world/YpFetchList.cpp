#include <playercore/YpFetchList.h>

#include "WorldLog.h"

#include <playercore/YpFetch.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpUrlSchemes.h>

#include <webfetch/TempFiles.h>

#include <algorithm>
#include <cstring>

YpFetchList::YpFetchList() = default;

YpFetchList::~YpFetchList() {
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    while (!fetches_.empty()) {
        YpFetch* fetch = fetches_.back();
        fetches_.pop_back();
        // The fetch is off the list already: its destructor finds nothing.
        fetch->ref();
        if (fetch->getState() == YpFetch::kReceiving) fetch->finish(1);
        while (fetch->getRefCount() > 1) fetch->unrefNoDelete();
        fetch->unref();
    }
    // Only this process's files: never those of other programs.
    for (const std::string& path : tempFiles_) webfetch::TempFiles::remove(path);
    tempFiles_.clear();
}

void YpFetchList::request(const char* url, const char* target, YpHostServices* host,
                          YpFetchAuditor* auditor) {
    if (!url || !*url || !host || !auditor) return;
    if (!target) target = "";
    if (ypschemes::handleSpecial(url, target, host, auditor)) return;
    YpFetch* fetch = nullptr;
    bool shared = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        const bool own = std::strncmp(url, "javascript:", 11) == 0 || *target;
        const bool listed = !*target || std::strcmp(target, "_self") == 0;
        YpFetch* found = own ? nullptr : find(url);
        if (found && found->getState() == YpFetch::kWaiting) {
            found->attach(host, auditor);
            fetch = found;
            shared = true;
        } else {
            fetch = new YpFetch(url, target, auditor);
            fetch->attach(host, auditor);
            if (listed) add(fetch);
        }
        fetch->ref();
    }
    if (!shared) {
        // The extra reference is the host's until its URL notification.
        host->getURL(url, target, fetch);
        return;
    }
    const int state = fetch->getState();
    if (state == YpFetch::kDone) fetch->finish(0);
    if (state == YpFetch::kFailed) fetch->finish(1);
    fetch->unref();
}

YpFetch* YpFetchList::openStream(const char* mimeType, const YpStream& stream) {
    const std::string type = ypschemes::decideMimeType(mimeType, stream.url.getString());
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (size_t i = 0; i < fetches_.size(); ++i) {
        YpFetch* f = fetches_[i];
        if (f->getState() != YpFetch::kWaiting || !(f->getURL() == stream.url.getString()))
            continue;
        if (f->open(type.c_str())) return f;
    }
    return nullptr;
}

int YpFetchList::writeStream(YpFetch* fetch, const char* bytes, int length) {
    if (!fetch || fetch->getState() != YpFetch::kReceiving) return 0;
    return fetch->write(bytes, length);
}

int YpFetchList::endStream(YpFetch* fetch, int abort) {
    if (!fetch) return 0;
    if (abort || fetch->getState() == YpFetch::kFailed) {
        worldInfo(0x400004B9, "Abort fetch: %s", fetch->getURL().getString());
        fetch->finish(1);
    } else {
        fetch->finish(0);
    }
    return 1;
}

void YpFetchList::cancel(YpHostServices* host, const char* url) {
    YpFetch* fetch;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        fetch = url ? find(url) : nullptr;
        if (!fetch) return;
        fetch->ref();
    }
    failFetch(host, fetch);
    fetch->unref();
}

void YpFetchList::failFetch(YpHostServices*, YpFetch* fetch) {
    if (!fetch) return;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (std::find(fetches_.begin(), fetches_.end(), fetch) == fetches_.end() ||
            fetch->getState() == YpFetch::kFailed)
            return;
        fetch->ref();
    }
    // Finished outside the list's lock: the parties may request again.
    fetch->finish(1);
    fetch->unref();
}

YpFetch* YpFetchList::find(const char* url) const {
    for (auto it = fetches_.rbegin(); it != fetches_.rend(); ++it)
        if ((*it)->getURL() == url) return *it;
    return nullptr;
}

void YpFetchList::add(YpFetch* fetch) {
    fetch->setListed();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    fetches_.push_back(fetch);
}

void YpFetchList::remove(YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = std::find(fetches_.begin(), fetches_.end(), fetch);
    if (it != fetches_.end()) fetches_.erase(it);
}

int YpFetchList::getCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return int(fetches_.size());
}

int YpFetchList::createTempFile(std::string& path) {
    std::string error;
    const int fd = webfetch::TempFiles::create("yp", path, error);
    if (fd < 0) return -1;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    tempFiles_.push_back(path);
    return fd;
}

void YpFetchList::removeTempFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = std::find(tempFiles_.begin(), tempFiles_.end(), path);
    if (it == tempFiles_.end()) return;
    webfetch::TempFiles::remove(path);
    tempFiles_.erase(it);
}
