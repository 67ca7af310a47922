#include <scenecore/JwCompat.h>

ZvNode* JwCompat::upgradeGraph(ZvNode* top) { return top; }
