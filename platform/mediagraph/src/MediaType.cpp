/*
 * Looks a subtype up in a fixed table of RGB formats; a subtype that is not listed there gives
 * false, so a new format needs an entry.
 */
#include <mediagraph/MediaType.h>

namespace mediagraph {

bool isVideoSubtype(const com::Guid& subtype) {
    static const com::Guid known[] = {MEDIASUBTYPE_RGB1,   MEDIASUBTYPE_RGB4,   MEDIASUBTYPE_RGB8,
                                      MEDIASUBTYPE_RGB565, MEDIASUBTYPE_RGB555, MEDIASUBTYPE_RGB24,
                                      MEDIASUBTYPE_RGB32};
    for (const com::Guid& g : known)
        if (g == subtype) return true;
    return false;
}

}  // namespace mediagraph
