#pragma once
// The application's list of fetches asked for and not yet destroyed. Every
// URL the engine reads is requested here; the host streams it back through
// the scene, which hands the stream to the fetch waiting for that URL.

#include <playerbase/YpString.h>

#include <mutex>
#include <string>
#include <vector>

class YpFetch;
class YpFetchAuditor;
class YpHostServices;

// What the host knows of a stream it opens; the scene keeps the fetch that
// took it.
struct YpStream {
    YpString url;  // as asked
    long long length = -1;
    long long lastModified = 0;
    YpFetch* fetch = nullptr;  // set by the scene's newStream
};

class YpFetchList {
public:
    YpFetchList();
    // Fails running fetches and drops their references; deletes the
    // temporary files this list made that are still there.
    ~YpFetchList();
    YpFetchList(const YpFetchList&) = delete;
    YpFetchList& operator=(const YpFetchList&) = delete;

    // Asks for a URL. Nothing happens for an empty URL or without host or
    // auditor; data:, urn: and mailto: are handled at once.
    void request(const char* url, const char* target, YpHostServices* host,
                 YpFetchAuditor* auditor);
    // The host opened a stream: the oldest waiting fetch of its URL that
    // opens with the decided MIME type, or null (the stream is refused).
    YpFetch* openStream(const char* mimeType, const YpStream& stream);
    int writeStream(YpFetch* fetch, const char* bytes, int length);
    int endStream(YpFetch* fetch, int abort);
    // Fails the newest fetch of the URL for every party.
    void cancel(YpHostServices* host, const char* url);
    void failFetch(YpHostServices* host, YpFetch* fetch);

    // The newest fetch of the URL; the caller holds the mutex.
    YpFetch* find(const char* url) const;
    void add(YpFetch* fetch);
    void remove(YpFetch* fetch);
    int getCount() const;
    // Fetches still waiting for or receiving their data, and loads of
    // Inlines and EXTERNPROTOs whose worlds are not yet set up.
    int getRunningCount() const;
    std::recursive_mutex& mutex() { return mutex_; }

    // Temporary files: made through the list so that shutdown deletes
    // exactly these and nothing of other programs.
    int createTempFile(std::string& path);
    void removeTempFile(const std::string& path);

private:
    // Under the lock: the newest waiting fetch of the URL, else `fresh`
    // entered in the list; referenced for the caller. Null when neither.
    YpFetch* claim(const char* url, bool own, bool listed, YpFetch* fresh);

    // Never held while a fetch is called: fetches call the list under their
    // own lock.
    mutable std::recursive_mutex mutex_;
    std::vector<YpFetch*> fetches_;
    std::vector<std::string> tempFiles_;
};
