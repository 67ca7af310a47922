#pragma once
// The children of a group node. Besides holding a reference on each child it
// makes the group an auditor of each child, keeps the paths through the group
// up to date, notifies the group of every change and traverses the children
// for an action.

#include <scenecore/SoNodeList.h>

class SoAction;
class SoPath;

class SoChildList : public SoNodeList {
public:
    explicit SoChildList(SoNode* parent);
    SoChildList(SoNode* parent, int size);
    SoChildList(SoNode* parent, const SoChildList& other);
    ~SoChildList();
    SoChildList(const SoChildList&) = delete;
    SoChildList& operator=(const SoChildList&) = delete;

    void append(SoNode* child);
    void insert(SoNode* child, int addBefore);
    void remove(int which);
    void truncate(int start);
    void copy(const SoChildList& other);
    void set(int index, SoNode* child);

    // Paths through the parent register here to follow index changes.
    void addPathAuditor(SoPath* path) { auditors_.append(path); }
    void removePathAuditor(SoPath* path) { auditors_.remove(auditors_.find(path)); }

    void traverse(SoAction* action) { traverse(action, 0, getLength() - 1); }
    void traverse(SoAction* action, int index) { traverse(action, index, index); }
    void traverse(SoAction* action, int first, int last);

private:
    SoNode* parent_;
    SbPList auditors_;
};
