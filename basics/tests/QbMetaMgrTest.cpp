/*
 * Checks that managers join the QbMetaMgr given to their constructor, are found by name, and are
 * deleted along with it. NamedMgr writes its end to a shared log, so one string shows both the
 * order and the state at destruction.
 */
#include <basics/QbCmdManager.h>
#include <basics/QbMetaMgr.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class NamedMgr : public QbMgr {
public:
    NamedMgr(QbMetaMgr* m, const char* n, std::string* l) : QbMgr(m), name(n), log(l) {}
    // The star marks a manager that still knows its meta manager while it is destroyed. That holds
    // for one deleted by itself, not for those the meta manager deletes.
    ~NamedMgr() override { *log += std::string("~") + name + (getMetaMgr() ? "*" : ""); }
    const char* getName() const override { return name; }
    const char* name;
    std::string* log;
};

TEST(QbMetaMgrTest, FindsAndDestroysManagersInOrder) {
    std::string log;
    int doc = 0;
    auto* meta = new QbMetaMgr(&doc);
    EXPECT_EQ(meta->getClientData(), &doc);
    auto* a = new NamedMgr(meta, "Same", &log);
    new NamedMgr(meta, "Same", &log);
    auto* early = new NamedMgr(meta, "Early", &log);
    new NamedMgr(meta, "Last", &log);
    auto* cmds = new QbCmdManager(meta);
    // Two managers have this name, and the one added first is found.
    EXPECT_EQ(meta->getMgr("Same"), a);
    EXPECT_EQ(meta->getMgr("QbCmdManager"), cmds);
    EXPECT_EQ(meta->getMgr("same"), nullptr);

    delete early;  // leaves its meta manager
    EXPECT_EQ(log, "~Early*");
    EXPECT_EQ(meta->getMgr("Early"), nullptr);
    EXPECT_EQ(meta->getNumMgrs(), 4u);
    delete meta;  // first added first, none calls back into the meta manager
    // cmds was among the four counted but writes no log, so three names follow "~Early*".
    EXPECT_EQ(log, "~Early*~Same~Same~Last");

    NamedMgr alone(nullptr, "Alone", &log);
    EXPECT_EQ(alone.getMetaMgr(), nullptr);
}

}  // namespace
