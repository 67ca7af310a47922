#include "AppearanceTestSupport.h"

SO_NODE_SOURCE(TestGeometry, ZvGeometry);
