#pragma once
// The URL-valued fields of one node or definition, as the editor's URL
// finder sees them: the fixed URL fields of the node types that fetch, and
// for Scripts, PROTO instances and definitions every visible string field
// whose name ends in "url" or "urls" (any case). Single-valued fields and
// multiple-valued ones apart.

#include <vector>

class SoMFString;
class SoSFString;
class ZvNode;

struct PrUrlFields {
    std::vector<SoSFString*> single;
    std::vector<SoMFString*> multiple;
};

PrUrlFields prFindUrlFields(ZvNode* node);
