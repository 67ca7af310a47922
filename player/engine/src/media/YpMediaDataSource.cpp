/*
 * Stands between a url fetch and the node that wants the data, passing each fetch callback on and
 * keeping the finished file for readers. Every forwarded call is bracketed by beginCall and
 * endCall, so detachNode can wait until no thread is inside the node. From then on callbacks
 * answer 0 without reaching it. mutex_ guards the node pointer, the call count and the file
 * details, but is not held while the node runs.
 */
#include <playercore/YpMediaDataSource.h>

#include <playercore/YpUrlFetch.h>

YpMediaDataSource::YpMediaDataSource(const YpString* urls, int count, YpExecutionContext* scene,
                                     YpFetchAuditor* node, int baseUrlIndex)
    : node_(node) {
    urlFetch_ = new YpUrlFetch(scene, this, urls, count, "", baseUrlIndex);
    urlFetch_->ref();
}

YpMediaDataSource::~YpMediaDataSource() {
    urlFetch_->close();
    urlFetch_->unref();
    dropFile();
}

int YpMediaDataSource::start() {
    urlFetch_->start();
    return 1;
}

int YpMediaDataSource::stop() {
    if (urlFetch_->getCurrentIndex() >= 0) urlFetch_->stop();
    return 1;
}

void YpMediaDataSource::detachNode() {
    // The order matters: the fetch is closed, then clearing node_ makes beginCall hand out nothing
    // new, then running calls are waited for. Calling this from inside a forwarded callback would
    // wait for itself forever.
    urlFetch_->close();
    std::unique_lock<std::mutex> lock(mutex_);
    node_ = nullptr;
    callsDone_.wait(lock, [&] { return calls_ == 0; });
}

int YpMediaDataSource::getCurrentIndex() const { return urlFetch_->getCurrentIndex(); }

YpFetchAuditor* YpMediaDataSource::beginCall() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts only when there is a node, so a caller that gets null must not call endCall.
    if (node_) ++calls_;
    return node_;
}

void YpMediaDataSource::endCall() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--calls_ == 0) callsDone_.notify_all();
}

void YpMediaDataSource::dropFile() {
    YpFetch* old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = file_;
        file_ = nullptr;
        haveFile_ = false;
        localPath_.clear();
    }
    // Released after the mutex is free, so nothing the release sets off can meet mutex_ still
    // locked.
    if (old) old->unref();
}

std::string YpMediaDataSource::getURL() {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_;
}

std::string YpMediaDataSource::getContentName() {
    std::lock_guard<std::mutex> lock(mutex_);
    return mimeType_;
}

int YpMediaDataSource::dataAvailable() {
    std::lock_guard<std::mutex> lock(mutex_);
    return haveFile_ ? 1 : 0;
}

std::string YpMediaDataSource::getLocalFileName() {
    std::lock_guard<std::mutex> lock(mutex_);
    return haveFile_ ? localPath_ : std::string();
}

int YpMediaDataSource::fetchStarted(YpFetch* fetch) {
    dropFile();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mimeType_ = fetch->getMimeType().getString();
        url_ = fetch->getURL().getString();
    }
    YpFetchAuditor* n = beginCall();
    if (!n) return 0;
    const int answer = n->fetchStarted(fetch);
    endCall();
    return answer;
}

int YpMediaDataSource::fetchData(const char* bytes, int length, YpFetch* fetch) {
    YpFetchAuditor* n = beginCall();
    if (!n) return 0;
    const int answer = n->fetchData(bytes, length, fetch);
    endCall();
    return answer;
}

int YpMediaDataSource::fetchDone(int failed, YpFetch* fetch) {
    YpFetchAuditor* n = beginCall();
    if (!n) return 0;
    if (!failed) {
        // The file is there for the media core before the node looks at it.
        fetch->ref();
        // This lock ends before the node's fetchDone runs, as the node may lead to
        // getLocalFileName, which takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        file_ = fetch;
        haveFile_ = true;
        localPath_ = fetch->getFileName().getString();
    }
    const int accepted = n->fetchDone(failed, fetch);
    endCall();
    if (!accepted) dropFile();
    return accepted;
}

int YpMediaDataSource::fetchAbandoned() {
    YpFetchAuditor* n = beginCall();
    if (!n) return 0;
    const int answer = n->fetchAbandoned();
    endCall();
    return answer;
}
