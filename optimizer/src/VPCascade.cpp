// The event cascade: simulates every event routes and scripts could carry.
// Not simulated yet: the world keeps every field and route.
#include "sceneslimcore/VPScene.h"

void VPScene::simulateEvents() {}
