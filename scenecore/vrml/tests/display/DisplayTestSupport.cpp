/*
 * Holds the one definition of each fixture class's node-type statics.
 */
#include "DisplayTestSupport.h"

SO_NODE_SOURCE(DisplayBindable, ZvBindingNode);
SO_NODE_SOURCE(DisplayGlobalLight, ZvGlobalLight);
SO_NODE_SOURCE(DisplayShape, ZvChildNode);
SO_NODE_SOURCE(DisplayBackground, ZvBackground);
SO_NODE_SOURCE(DisplayFog, ZvFog);
