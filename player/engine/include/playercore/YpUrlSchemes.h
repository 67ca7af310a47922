#pragma once
// What the fetcher asks about URLs and content: the schemes that never go to
// the host (data:, urn:, mailto:), the MIME type of a host stream, and the
// signatures of a transfer's first bytes.

#include <string>

class YpFetchAuditor;
class YpHostServices;

namespace ypschemes {

// Handles data:, urn: and mailto: URLs at once; false for any other URL.
bool handleSpecial(const char* url, const char* target, YpHostServices* host,
                   YpFetchAuditor* auditor);

// The MIME type the engine uses for a host stream of `url` that announced
// `mimeType` (empty: none).
std::string decideMimeType(const char* mimeType, const char* url);
// The type of a URL by its extension ("model/vrml" when unknown).
std::string mimeTypeOfUrl(const char* url);

enum class Signature { None, Gzip, OtherCompressor };
Signature compressionOf(const unsigned char* bytes, int length);
// 1 for "#VRML V1.0", 2 for "#VRML V2.0", 0 otherwise.
int vrmlHeaderOf(const unsigned char* bytes, int length);

}  // namespace ypschemes
