/*
 * Defines once the static node type data that QuadGeometry's header declares.
 */
#include "AppearanceTestSupport.h"

SO_NODE_SOURCE(QuadGeometry, ZvGeometry);
