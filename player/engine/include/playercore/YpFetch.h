#pragma once
// One transfer of one URL, shared by every party that asked for the URL while
// the host had not opened its stream yet. The bytes go to a temporary file as
// they arrive and live to the first party; the others get the file replayed
// when the transfer ends. Parties implement YpFetchAuditor.

#include <playerbase/YpRefCount.h>
#include <playerbase/YpString.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class YpDecode;
class YpFetch;
class YpHostServices;
class YpRunningCalls;

// What a party that reads a URL implements. The base answers 1 everywhere.
class YpFetchAuditor {
public:
    virtual ~YpFetchAuditor();
    // The transfer began (or the replay to a late party begins).
    virtual int fetchStarted(YpFetch* fetch);
    // A block of content; 0 stops the transfer.
    virtual int fetchData(const char* bytes, int length, YpFetch* fetch);
    // The transfer ended; a URL list reads 0 as "rejected, try the next URL".
    virtual int fetchDone(int failed, YpFetch* fetch);
    // A URL list ran out of URLs; nonzero asks for the "Unable to fetch" line.
    virtual int fetchAbandoned();
};

class YpFetch : public YpRefCount {
public:
    enum State { kWaiting = 0, kReceiving = 1, kFailed = 2, kDone = 3 };
    // Bytes replayed at once from the temporary file.
    static constexpr int kReplayBlock = 256000;

    YpFetch(const char* url, const char* target, YpFetchAuditor* primary);
    // Closes and deletes the temporary file and leaves the fetch list.
    ~YpFetch() override;
    YpFetch(const YpFetch&) = delete;
    YpFetch& operator=(const YpFetch&) = delete;

    // References the fetch and adds the party (entry 0 is the primary one).
    void attach(YpHostServices* host, YpFetchAuditor* auditor);
    // Attaches the primary party as attach does, for a fetch no other thread
    // can see yet: without the lock, so that a caller holding a lock of its
    // own takes no fetch lock under it.
    void attachPrimary(YpHostServices* host);
    // Attaches as attach does, but only while the fetch still waits for its
    // stream; false (nothing changed) otherwise.
    bool attachWhileWaiting(YpHostServices* host, YpFetchAuditor* auditor);
    // Removes an entry and drops the reference attach took.
    void detach(int entry);
    // A party that goes away: it hears nothing more (its entries stay, so
    // the references are unchanged). A call of it running on another thread
    // is waited for; a party may forget itself from inside its call.
    void forget(YpFetchAuditor* auditor);

    // The host opened the stream: 0 (state failed) unless waiting; else the
    // temporary file is made and the primary party told. 1 when the file
    // could be made.
    virtual int open(const char* mimeType);
    // Opens as open does while the fetch waits; -1 (state unchanged) when it
    // no longer waits, so that a stream offered to several fetches fails none.
    int openWhileWaiting(const char* mimeType);
    // A block of the stream; 0 ends the transfer (the host's stream is then
    // refused).
    virtual int write(const char* bytes, int length);
    // The transfer ended: replays to late parties and tells every party.
    virtual int finish(int failed);

    const YpString& getURL() const { return url_; }
    const YpString& getTarget() const { return target_; }
    const YpString& getMimeType() const { return mimeType_; }
    // A party that knows better replaces the type (an image announced as
    // VRML must not be checked for a VRML header).
    void setMimeType(const char* type);
    const YpString& getFileName() const { return fileName_; }
    int getState() const;
    int getNumEntries() const;
    bool isVrml1() const { return vrml1_; }
    // Listed fetches keep their first party until the list goes; an
    // unlisted one lets it go when it ends.
    void setListed() { listed_ = true; }

private:
    struct Entry {
        YpFetchAuditor* auditor;
        YpHostServices* host;
    };
    bool testFirstBlock(const char*& bytes, int& length);
    int handleBlock(const char* bytes, int length);
    int storeAndPass(const char* bytes, int length);
    int flushHeader();
    bool headerAccepted(const char* bytes, int length);
    void testHeldHeader();
    bool closeFile();
    void convertVrml1();
    bool replay(bool toPrimary);
    void failTransfer();
    int openLocked(const char* mimeType);

    mutable std::recursive_mutex mutex_;
    YpString fileName_;
    YpString url_;
    YpString mimeType_;
    YpString target_;
    std::atomic<int> state_{kWaiting};
    std::vector<Entry> entries_;
    YpFetchAuditor* primary_;
    int fd_ = -1;
    bool firstBlock_ = false;
    unsigned char header_[32] = {};
    int headerCount_ = 0;
    bool headerChecked_ = false;
    bool gzip_ = false;
    bool vrml1_ = false;
    std::atomic<bool> listed_{false};
    std::unique_ptr<YpDecode> decoder_;
    std::unique_ptr<YpRunningCalls> calls_;
};
