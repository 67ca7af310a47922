#pragma once
// What the AudioClip and the MovieTexture share: fetching their url field
// and checking that a fetched file can be opened.

#include <scenecore/ZvDB.h>

class SoMFString;

namespace ZvMediaFetch {

// ZvDB::fetch over every value of the url field.
void fetch(const SoMFString& url, const SbString& base, ZvDB::FetchCB* callback, void* userData);
// 1 when the request has a local file that opens for reading.
int canOpenFetchedFile(webfetch::Request* request);

}  // namespace ZvMediaFetch
