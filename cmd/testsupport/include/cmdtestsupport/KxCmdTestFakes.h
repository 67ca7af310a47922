#pragma once
// Small stand-ins the command tests share: a document that ignores its
// modified flag, a download meter that logs sizes and keeps its speed, an
// effect with nothing of its own, and the type checks every command answers.

#include <basics/QbCmd.h>
#include <basics/QbString.h>
#include <framework/KxDocServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxEffect.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct KxQuietDocServices : KxDocServices {
    void SetModifiedFlag(bool) override {}
};

struct KxFakeDownloadMeter : KxDownloadMeterServices {
    void setUnpublishedSize(unsigned long size, bool now) override {
        calls.push_back("size " + std::to_string(size) + (now ? " now" : ""));
    }
    void setOptimizationRatio(float, bool) override {}
    void setCompressionRatio(float, bool) override {}
    void recompute() override {}
    bool saveDocProperties(std::string&) override { return true; }
    bool loadDocProperty(const std::string&, std::string&, int& handled) override {
        handled = 0;
        return true;
    }
    bool resetDocProperties() override { return true; }
    unsigned getSpeed() const override { return speed; }
    void setSpeed(unsigned bitsPerSecond) override { speed = bitsPerSecond; }
    std::string estimateFile(const std::string&) override { return "12 KB, 4 s"; }

    std::vector<std::string> calls;
    unsigned speed = 28800;
};

// An effect under the given policy (none when null) that builds nothing.
class KxStubEffect : public KxEffect {
public:
    KxStubEffect(KxMetaMgr* meta, KxEffectPolicy* p) : KxEffect(meta), policy(p) {}
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }

protected:
    KxEffectPolicy* policy;
};

// The command and its clone are of `name`, a KxCmd and a QbCmd, and of
// none of `others`.
inline void kxExpectCmdTypes(const QbCmd& cmd, const char* name,
                             std::initializer_list<const char*> others) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QbCmd> copy(cmd.clone());
    ASSERT_NE(copy, nullptr);
    for (const QbCmd* each : {&cmd, static_cast<const QbCmd*>(copy.get())}) {
        for (const char* yes : {name, "KxCmd", "QbCmd"})
            EXPECT_TRUE(each->isOfType(QbString(yes))) << yes;
        for (const char* no : others) EXPECT_FALSE(each->isOfType(QbString(no))) << no;
    }
}
