/*
 * Defines, in one translation unit, what SO_NODE_HEADER declares for the test node classes.
 */
#include "VrmlTestSupport.h"

SO_NODE_SOURCE(TestVrmlNode, ZvChildNode);
SO_NODE_SOURCE(TestLeaf, ZvChildNode);
SO_NODE_SOURCE(TestObject, JwObject);
SO_NODE_SOURCE(TestEventNode, ZvChildNode);
SO_NODE_SOURCE(TestNonChild, ZvNode);
