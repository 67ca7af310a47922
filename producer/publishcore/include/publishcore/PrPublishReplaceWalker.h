#pragma once
// Replaces every node of a world, PROTO bodies included, by its publishable
// form (ZvNode::replaceForPublish), each node once however often it is used.

#include <publishcore/PrGraphWalker.h>

class PrPublishReplaceWalker : public PrGraphWalker {
public:
    PrPublishReplaceWalker();
    ~PrPublishReplaceWalker() override;

    // The group's replacement (the group itself when nothing changes it),
    // with every node below it replaced; null for a null group.
    ZvNode* replace(ZvNode* group, ZvFileContext* context);

protected:
    // A value without a publishable form leaves the list: a NULL among
    // children is no VRML97.
    void visitMFNodeField(ZvNode* container, SoMFNode* field) override;
    void visitMFNodeValue(ZvNode* container, SoMFNode* field, int index) override;
    void visitSFNodeField(ZvNode* container, SoSFNode* field) override;
    void visitProto(ZvProtoDef* definition) override;

private:
    ZvNode* replacementOf(ZvNode* node);
    void clearTable();

    SbDict* table_;
};
