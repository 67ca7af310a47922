/*
 * Appends the non-empty URLs of a scene, its EXTERNPROTOs and its PROTOs to the list the creator
 * passed in. A node's own URLs come before those of its children, and equal URLs are not merged.
 */
#include "PrUrlFields.h"

#include <publishcore/PrUrlCollectWalker.h>

#include <scenecore/SoMFString.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>

void PrUrlCollectWalker::collect(ZvNode* node) {
    const PrUrlFields fields = prFindUrlFields(node);
    for (SoSFString* field : fields.single)
        if (field->getValue().getLength() > 0) references_.push_back(field->getValue().getString());
    for (SoMFString* field : fields.multiple)
        for (int i = 0; i < field->getNum(); ++i)
            if ((*field)[i].getLength() > 0) references_.push_back((*field)[i].getString());
}

void PrUrlCollectWalker::visitNode(ZvNode* node) {
    if (isVisited(node)) return;
    collect(node);
    PrGraphWalker::visitNode(node);
}

void PrUrlCollectWalker::visitExternProto(ZvExternProtoDef* definition) {
    if (isVisited(definition)) return;
    collect(definition);
    // The base visit is not called here, so the mark has to be set by hand.
    markVisited(definition);
}

void PrUrlCollectWalker::visitProto(ZvProtoDef* definition) {
    if (isVisited(definition)) return;
    // The body walker writes to the same list, so URLs inside the body come before those of the
    // definition itself.
    PrUrlCollectWalker bodyWalker(references_);
    bodyWalker.walkBody(definition);
    collect(definition);
    PrGraphWalker::visitProto(definition);
}
