/*
 * Rewrites the URLs of a scene to the relative form the package manager gives for the document. It
 * handles the same fields as the collecting walker, through prFindUrlFields, and patches a node
 * before its children. Only values that really change are written, one at a time, so other URLs
 * and the order within a multiple-valued field stay as they were.
 */
#include "PrUrlFields.h"

#include <publishcore/PrDocument.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>
#include <publishcore/PrUrlPatchWalker.h>

#include <scenecore/SoMFString.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>

#include <cstdio>
#include <string>

namespace {

// The new value of one URL, or "" when it stays.
std::string prPatched(const PrDocument* document, PrProducerEngine* engine,
                      const std::string& url) {
    const std::string patched = engine->GetPackageManager().GetRelativeUrl(document, url);
    std::fprintf(stderr, "*** URL '%s' needs patching in document '%s'\n", url.c_str(),
                 document->GetOutputName().c_str());
    return patched == url ? std::string() : patched;
}

}  // namespace

void PrUrlPatchWalker::patch(ZvNode* node) {
    // Without a document or an engine the walk still runs but changes nothing.
    if (document_ == nullptr || engine_ == nullptr) return;
    const PrUrlFields fields = prFindUrlFields(node);
    for (SoSFString* field : fields.single) {
        const std::string url = field->getValue().getString();
        if (url.empty()) continue;
        const std::string patched = prPatched(document_, engine_, url);
        if (patched.empty()) continue;
        // Notification is off just for the write, and the earlier setting is put back, not simply
        // switched on.
        const SbBool notify = field->enableNotify(FALSE);
        field->setValue(patched.c_str());
        field->enableNotify(notify);
    }
    for (SoMFString* field : fields.multiple) {
        for (int i = 0; i < field->getNum(); ++i) {
            const std::string url = (*field)[i].getString();
            if (url.empty()) continue;
            const std::string patched = prPatched(document_, engine_, url);
            if (patched.empty()) continue;
            const SbBool notify = field->enableNotify(FALSE);
            field->set1Value(i, patched.c_str());
            field->enableNotify(notify);
        }
    }
}

void PrUrlPatchWalker::visitNode(ZvNode* node) {
    if (isVisited(node)) return;
    patch(node);
    PrGraphWalker::visitNode(node);
}

void PrUrlPatchWalker::visitExternProto(ZvExternProtoDef* definition) {
    if (isVisited(definition)) return;
    patch(definition);
    // Marked by hand, since the base visit is not called.
    markVisited(definition);
}

void PrUrlPatchWalker::visitProto(ZvProtoDef* definition) {
    if (isVisited(definition)) return;
    // The body gets a walker with the same document and engine, so its URLs are patched by the
    // same rule.
    PrUrlPatchWalker bodyWalker(document_, engine_);
    bodyWalker.walkBody(definition);
    patch(definition);
    PrGraphWalker::visitProto(definition);
}
