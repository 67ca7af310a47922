#pragma once
// Base of every node of the player: a reference count, the holder interface
// and the node flags. The field block, the node type, the owning scene and
// the traversal operations of the node base build on this.

#include <playercore/YpNodeAuditor.h>

#include <playerbase/YpRefCount.h>

#include <cstdint>

class YpNode : public YpRefCount, public YpNodeAuditor {
public:
    enum Flag : uint16_t {
        kNativeLayout = 0x01,
        kTemplate = 0x02,
        kInstantiating = 0x08,
        kAncestorGuard = 0x20,
        kSubtreeInitialised = 0x40,
    };

    YpNode();
    ~YpNode() override;

    int isTemplate() override { return (flags_ & kTemplate) != 0; }
    int isNode() override { return 1; }
    // Passes the change on to every holder, naming this node.
    void childChanged(uint32_t mask, YpNode* child) override;
    // Asks the holders in turn; a cycle of holders answers 0.
    int hasAncestor(YpNodeAuditor* node) override;

    uint16_t getFlags() const { return flags_; }
    void setFlag(Flag flag, bool on) {
        flags_ = on ? uint16_t(flags_ | flag) : uint16_t(flags_ & ~flag);
    }

protected:
    uint16_t flags_ = 0;
};
