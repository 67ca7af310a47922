#include <scenecore/JwNameManager.h>
#include <scenecore/SbString.h>

SoPath* JwNameManager::getPathFromName(const char*) { return nullptr; }

SbString JwNameManager::getNameFromPath(const SoPath*) { return SbString(); }
