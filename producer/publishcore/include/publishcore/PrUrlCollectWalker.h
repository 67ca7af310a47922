#pragma once
// Appends every URL of a world to a list: the URL fields of its nodes, of
// its PROTO bodies and interfaces, and the URL lists of its EXTERNPROTOs.
// A VRML document's discovery uses it.

#include <publishcore/PrGraphWalker.h>

#include <list>
#include <string>

class PrUrlCollectWalker : public PrGraphWalker {
public:
    explicit PrUrlCollectWalker(std::list<std::string>& references) : references_(references) {}

protected:
    void visitNode(ZvNode* node) override;
    void visitExternProto(ZvExternProtoDef* definition) override;
    void visitProto(ZvProtoDef* definition) override;

private:
    void collect(ZvNode* node);

    std::list<std::string>& references_;
};
