#pragma once
// URLs of the engine: the parsed URL object, the normalisation every URL goes
// through before it is stored or fetched, and a scene's list of base URLs
// against which relative URLs are resolved.

#include <playerbase/YpArray.h>
#include <playerbase/YpRefCount.h>
#include <playerbase/YpString.h>

class YpURL : public YpRefCount {
public:
    // A text without any '/' in its path gives six empty parts.
    explicit YpURL(const char* text);

    const YpString& getFullURL() const { return full_; }
    // Up to and including the last '/' before any '?' or '#'.
    const YpString& getDirectory() const { return directory_; }
    // "http://host", "file:" or empty.
    const YpString& getServer() const { return server_; }
    // After the directory: the file name with query and fragment.
    const YpString& getFile() const { return file_; }
    const YpString& getFragment() const { return fragment_; }
    const YpString& getQuery() const { return query_; }

private:
    YpString full_, directory_, server_, file_, fragment_, query_;
};

// Normalises in place: trims blanks, turns '\' into '/' and blanks into "%20",
// collapses "dir/../" segments (never into the server part) and gives an
// http URL without a path its "/". data:, javascript: and vrmlscript: texts
// are left alone. Nonzero when the text changed.
int normalizeURL(YpString& url);

class YpBaseURLList {
public:
    YpBaseURLList();

    // The index of the (normalised) URL in the list, appended when new; it
    // becomes the current index.
    int addBaseURL(const char* url);
    // 1 when the index is below the number of entries (a negative one clears
    // the current index); otherwise warning 0x800005db, no current index, 0.
    int setBaseURLIndex(int index);
    // The absolute form of `relative` against base `index` (-1: the current
    // one); 0 and `out` unchanged when there is no base URL to use.
    int resolveURL(const char* relative, YpString& out, int index) const;

    int getCurrentIndex() const { return current_; }
    int getCount() const { return urls_.getLength(); }
    YpURL* getURL(int index) const;
    // Keeps the first `count` entries.
    void truncate(int count);

private:
    YpPtrArray urls_;
    int current_ = -1;
};
