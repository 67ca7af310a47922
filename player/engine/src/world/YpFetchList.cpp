#include <playercore/YpFetchList.h>

#include "WorldLog.h"

#include <playercore/YpFetch.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpSceneFileLoader.h>
#include <playercore/YpUrlSchemes.h>

#include <webfetch/TempFiles.h>

#include <algorithm>
#include <cstring>

YpFetchList::YpFetchList() = default;

// Lock order: a fetch calls its parties under its own lock, and they use
// the list (request, failFetch, temporary files). So the list never calls
// into a fetch while it holds its own lock: it references what it found and
// lets go first.

YpFetchList::~YpFetchList() {
    for (;;) {
        YpFetch* fetch = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            if (fetches_.empty()) break;
            fetch = fetches_.back();
            fetches_.pop_back();
            // The fetch is off the list already: its destructor finds nothing.
            fetch->ref();
        }
        if (fetch->getState() == YpFetch::kReceiving) fetch->finish(1);
        while (fetch->getRefCount() > 1) fetch->unrefNoDelete();
        fetch->unref();
    }
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Only this process's files: never those of other programs.
    for (const std::string& path : tempFiles_) webfetch::TempFiles::remove(path);
    tempFiles_.clear();
}

YpFetch* YpFetchList::claim(const char* url, bool own, bool listed, YpFetch* fresh) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    YpFetch* found = own ? nullptr : find(url);
    if (found && found->getState() == YpFetch::kWaiting) {
        found->ref();
        return found;
    }
    if (!fresh) return nullptr;
    if (listed) add(fresh);
    fresh->ref();
    return fresh;
}

void YpFetchList::request(const char* url, const char* target, YpHostServices* host,
                          YpFetchAuditor* auditor) {
    if (!url || !*url || !host || !auditor) return;
    if (!target) target = "";
    if (ypschemes::handleSpecial(url, target, host, auditor)) return;
    const bool own = std::strncmp(url, "javascript:", 11) == 0 || *target;
    const bool listed = !*target || std::strcmp(target, "_self") == 0;
    // A new fetch is made and attached before the list's lock is taken; it
    // is dropped again when a waiting one turns up meanwhile.
    YpFetch* fresh = nullptr;
    for (;;) {
        YpFetch* fetch = claim(url, own, listed, fresh);
        if (!fetch) {
            fresh = new YpFetch(url, target, auditor);
            fresh->attachPrimary(host);
            continue;
        }
        if (fetch == fresh) {
            // The extra reference is the host's until its URL notification.
            host->getURL(url, target, fetch);
            return;
        }
        // The shared fetch may have opened since it was found: then look
        // again, as if it had not been waiting.
        const bool joined = fetch->attachWhileWaiting(host, auditor);
        if (joined) {
            if (fresh) fresh->detach(0);
            const int state = fetch->getState();
            if (state == YpFetch::kDone) fetch->finish(0);
            if (state == YpFetch::kFailed) fetch->finish(1);
        }
        fetch->unref();
        if (joined) return;
    }
}

YpFetch* YpFetchList::openStream(const char* mimeType, const YpStream& stream) {
    const std::string type = ypschemes::decideMimeType(mimeType, stream.url.getString());
    std::vector<YpFetch*> waiting;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (YpFetch* f : fetches_) {
            if (f->getState() != YpFetch::kWaiting || !(f->getURL() == stream.url.getString()))
                continue;
            f->ref();
            waiting.push_back(f);
        }
    }
    // Oldest first; one that stopped waiting meanwhile is passed over.
    YpFetch* opened = nullptr;
    for (YpFetch* f : waiting)
        if (!opened && f->openWhileWaiting(type.c_str()) == 1) opened = f;
    for (YpFetch* f : waiting) f->unref();
    return opened;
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

int YpFetchList::getRunningCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int running = 0;
    for (const YpFetch* fetch : fetches_) {
        const int state = fetch->getState();
        if (state == YpFetch::kWaiting || state == YpFetch::kReceiving) ++running;
    }
    return running + YpSceneFileLoader::loadsInFlight();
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
