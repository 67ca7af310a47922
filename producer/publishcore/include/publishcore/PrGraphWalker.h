#pragma once
// Visits every node of a VRML97 graph once, however often it is shared,
// following node-valued fields, and reaches the PROTO and EXTERNPROTO
// definitions of a file context. The publishing passes (replacement, URL
// collecting, URL patching, texture sharing) are its subclasses; each lives
// for one pass. Visited nodes are referenced until the walk ends.

class SbDict;
class SoBase;
class SoMFNode;
class SoSFNode;
class ZvExternProtoDef;
class ZvFileContext;
class ZvNode;
class ZvProtoDef;
class ZvProtoDict;

class PrGraphWalker {
public:
    PrGraphWalker();
    virtual ~PrGraphWalker();
    PrGraphWalker(const PrGraphWalker&) = delete;
    PrGraphWalker& operator=(const PrGraphWalker&) = delete;

    // The context's definitions (when given), then the graph from root.
    void walk(ZvNode* root, ZvFileContext* context);
    // Every top node of a PROTO body, as one walk without a context.
    void walkBody(ZvProtoDef* definition);

protected:
    virtual void visitMFNodeValue(ZvNode* container, SoMFNode* field, int index);
    virtual void visitMFNodeField(ZvNode* container, SoMFNode* field);
    virtual void visitSFNodeField(ZvNode* container, SoSFNode* field);
    virtual void visitExternProto(ZvExternProtoDef* definition);
    virtual void visitProto(ZvProtoDef* definition);
    virtual void visitProtoDict(ZvProtoDict* dictionary);
    virtual void visitNode(ZvNode* node);

    bool isVisited(const SoBase* item) const;
    void markVisited(SoBase* item);
    void clearVisited();

private:
    SbDict* visited_;
};
