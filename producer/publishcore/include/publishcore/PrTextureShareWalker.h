#pragma once
// Before a world is written: Shapes with equal textures share one texture
// node, texture coordinate indices equal to the coordinate indices are
// dropped, and untextured Shapes lose their texture transform and texture
// coordinates. Nodes reached by routes are left as they are.

#include <publishcore/PrGraphWalker.h>

#include <vector>

class PrTextureShareWalker : public PrGraphWalker {
public:
    // The group, then the bodies of the context's PROTOs (when given).
    void optimize(ZvNode* group, ZvFileContext* context);

protected:
    // Nodes are reached only through the Shapes of each group.
    void visitMFNodeValue(ZvNode*, SoMFNode*, int) override {}
    void visitMFNodeField(ZvNode*, SoMFNode*) override {}
    void visitSFNodeField(ZvNode*, SoSFNode*) override {}
    void visitNode(ZvNode*) override {}
    void visitProto(ZvProtoDef* definition) override;

private:
    // The Shapes below the roots share one list of kept textures.
    void optimizeRoots(const std::vector<ZvNode*>& roots);
};
