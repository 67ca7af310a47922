#pragma once
// The VRML97 Group node. It can also write its children alone, without
// its own header and braces: a world read with several top nodes is kept
// in a Group and written back that way.

#include <scenecore/ZvCullingGroup.h>

class ZvGroup : public ZvCullingGroup {
    SO_NODE_HEADER(ZvGroup);

public:
    static void initClass();
    ZvGroup();

    void setWritingChildrenOnly(int flag) { writingChildrenOnly_ = flag; }
    int isWritingChildrenOnly() const { return writingChildrenOnly_; }

    void write(SoWriteAction* action) override;

protected:
    ~ZvGroup() override;

private:
    int writingChildrenOnly_ = FALSE;
};
