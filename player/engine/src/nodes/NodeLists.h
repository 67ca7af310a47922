#pragma once
// Child lists of the nodes that keep fixed lists outside the grouping bases
// (FrontToBackGroup, DividingPlane): their render order and pointer grab.

#include <playercore/YpMFields.h>

#include <vector>

class YpNode;
class YpPointerAction;
class YpRenderAction;

// Scoped lights first, then every other non-null child, both in ascending
// index order.
class NodeListOrder {
public:
    void build(const YpMFNode& list);
    void drop() { built_ = false; }
    // Renders the ordered children, then ends the lights' scope in reverse.
    void render(YpRenderAction* action, const YpMFNode& list);

private:
    std::vector<int> order_;
    int scoped_ = 0;
    bool built_ = false;
};

// Gives a pointer event to the children of one list (pushing the node on
// the path with pathIndex); grab as YpGroupingNode keeps it. True when a
// child claimed the grab.
bool giveListPointer(YpPointerAction* action, YpNode* node, int pathIndex, const YpMFNode& list,
                     int& grab);
