#pragma once
// Rewrites every URL of a world for the document's output location, through
// the package manager's relative URLs. A VRML document's collection uses it.

#include <publishcore/PrGraphWalker.h>

class PrDocument;
class PrProducerEngine;

class PrUrlPatchWalker : public PrGraphWalker {
public:
    PrUrlPatchWalker(const PrDocument* document, PrProducerEngine* engine)
        : document_(document), engine_(engine) {}

protected:
    void visitNode(ZvNode* node) override;
    void visitExternProto(ZvExternProtoDef* definition) override;
    void visitProto(ZvProtoDef* definition) override;

private:
    void patch(ZvNode* node);

    const PrDocument* document_;
    PrProducerEngine* engine_;
};
