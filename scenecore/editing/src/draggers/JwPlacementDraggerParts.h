#pragma once
// The built-in default-part scenes of the placement draggers.

#include <scenecore/SoInteractionKit.h>
#include <scenecore/ZvDB.h>

#include <cstddef>

const char* jwPlacementDraggerGeometry(const char* name, size_t* size);

// Reads a dragger's scene (and a dragger-directory file of that name) with
// the node names the toolkit gives them: a "Group" there is a plain group.
// `read` is the kit's own reader, which only kits may call.
inline void jwReadPlacementDraggerParts(void (*read)(const char*, const char*, size_t),
                                        const char* fileName) {
    size_t size = 0;
    const char* bytes = jwPlacementDraggerGeometry(fileName, &size);
    const ZvDB::OstrelReadingScope toolkitNames;
    read(fileName, bytes, size);
}
