// Pruning passes. They reduce the world from what the event cascade learns;
// until the cascade simulates, they keep the world as it is.
#include "sceneslimcore/VPCompress.h"
#include "sceneslimcore/VPScene.h"

void adoptProtoDefaults(VPScene&) {}
void pruneProtoInterfaces(VPScene&) {}
void pruneSwitches(VPScene&) {}
void dropDefNames(VPScene&) {}
