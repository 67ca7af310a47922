/*
 * Wraps the URL finder's two output lists in one returned struct.
 */
#include "PrUrlFields.h"

#include <scenecore/JwURLFinder.h>

PrUrlFields prFindUrlFields(ZvNode* node) {
    PrUrlFields fields;
    JwURLFinder::findURLFields(node, fields.single, fields.multiple);
    return fields;
}
