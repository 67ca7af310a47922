#pragma once
// The placeholder child that stands for a NULL value of a node field, so
// that child indices and field value positions correspond one to one. One
// shared instance serves every child list.

#include <scenecore/ZvNode.h>

class ZvNULL : public ZvNode {
    SO_NODE_HEADER(ZvNULL);

public:
    static void initClass();
    // Created and referenced on first use; never released.
    static ZvNULL* getNULLNode();

    ZvNULL();

    // Counts nothing; writes "NULL" on a line of its own.
    void write(SoWriteAction* action) override;

protected:
    ~ZvNULL() override;

private:
    static inline ZvNULL* nullNode = nullptr;
};
