#include "DisplayTestSupport.h"

SO_NODE_SOURCE(DisplayBindable, ZvBindingNode);
SO_NODE_SOURCE(DisplayGlobalLight, ZvGlobalLight);
SO_NODE_SOURCE(DisplayShape, ZvChildNode);
