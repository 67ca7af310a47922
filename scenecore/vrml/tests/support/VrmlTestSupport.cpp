#include "VrmlTestSupport.h"

SO_NODE_SOURCE(TestVrmlNode, ZvChildNode);
SO_NODE_SOURCE(TestLeaf, ZvChildNode);
SO_NODE_SOURCE(TestObject, JwObject);
