/*
 * Owns its vectors: destroying the list deletes them.
 */
#include <scenecore/SbVec3fList.h>

SbVec3fList::~SbVec3fList() {
    // The cast matters, as delete needs the real type.
    for (int i = 0; i < getLength(); i++) delete static_cast<SbVec3f*>(get(i));
}
