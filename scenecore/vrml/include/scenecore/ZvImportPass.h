#pragma once
// The importer's restructuring passes: each edits a toolkit graph in place
// so that every node left has a VRML97 counterpart. The base gives the two
// child edits every pass uses; they keep the child indices of selective
// groups (Switch, LOD, LevelOfDetail) and carry names and read locations
// over, reporting what gets lost.

#include <set>
#include <string>
#include <vector>

class SoGroup;
class SoNode;
class SoSeparator;
class ZvImportReporter;

class ZvImportPass {
public:
    explicit ZvImportPass(ZvImportReporter* reporter) : reporter_(reporter) {}
    virtual ~ZvImportPass() = default;
    virtual void apply(SoGroup* group) = 0;

    // 1 when the child was removed, 0 when a void label took its place.
    int removeChild(SoGroup* group, int index);
    // The new node takes over the old child's name and read location.
    int replaceChild(SoGroup* group, int index, SoNode* newNode);

    static bool isSelectiveGroup(const SoNode* node);
    // Not a group, shape, light, transformation, kit or camera.
    static bool isPropertyNode(const SoNode* node);

    // Reads a toolkit file into a referenced separator of its top nodes, or
    // null; read errors go to the reporter as they are, then message 39 or
    // 40 for reportNode. fullName receives the path as opened.
    static SoSeparator* readToolkitScene(const char* path, SoNode* reportNode,
                                         ZvImportReporter* reporter,
                                         std::string* fullName = nullptr);

protected:
    ZvImportReporter* reporter_;
};

// Pass 1: inlines plain groups, included files, kits and all-children
// switches; switch values are handed down the tree.
class ZvExpandPass : public ZvImportPass {
public:
    using ZvImportPass::ZvImportPass;
    void apply(SoGroup* group) override;

    // Included files nest at most this deep.
    static constexpr int kMaxFileDepth = 16;

private:
    void childLoop(SoGroup* group, int& switchValue);
    // The files being expanded, outermost first.
    std::vector<std::string> fileChain_;
    // Files that stay in the graph unexpanded (unreadable, cyclic or too deep).
    std::set<const SoNode*> keptFiles_;
};

// Pass 2: cameras out of a CAMERAS switch, reset transforms, degenerate
// indexed shapes.
class ZvCleanupPass : public ZvImportPass {
public:
    using ZvImportPass::ZvImportPass;
    void apply(SoGroup* group) override;
};

// Pass 3: every transformation becomes a Transform first in its own
// separator, scoping exactly the nodes that followed it.
class ZvTransformPass : public ZvImportPass {
public:
    using ZvImportPass::ZvImportPass;
    void apply(SoGroup* group) override;
    // Metres of one SoUnits value.
    static double unitLength(int units);

private:
    void transformLoop(SoGroup* group, double unitFactor);
};

// Pass 5: empty groups go, one-child groups give way to the child, and
// trailing properties and transformations are dropped.
class ZvPrunePass : public ZvImportPass {
public:
    using ZvImportPass::ZvImportPass;
    void apply(SoGroup* group) override;
};
