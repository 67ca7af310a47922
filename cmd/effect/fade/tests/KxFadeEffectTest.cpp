#include <basics/QbCmdRegistryHandle.h>
#include <fade/KxFadeEffect.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvProtoUse.h>

#include "OscillationFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A leaf whose material changes show, or (`shows` false) do not.
class KxMaterialLeaf : public KxTestLeaf {
public:
    KxMaterialLeaf(KxMetaMgr* meta, bool shows) : KxTestLeaf(meta) {
        setAttributeSettable(0, shows);
    }
};

class KxFadeTest : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        RegisterKxFadeDll();
    }
    KxFadeEffect* created(const char* command) {
        QbCmdRegistryHandle commands;
        auto* cmd = dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString(command)));
        if (cmd == nullptr || run(cmd) != QbCmd::Executed) return nullptr;
        return dynamic_cast<KxFadeEffect*>(cmd->getEffect());
    }
};

// Fade in and out differ in direction, title and names; both have the clock
// and the fade, routed so that a start reaches the fade first.
TEST_F(KxFadeTest, CreateCommandsMakeFadeInAndFadeOut) {
    KxFadeEffect* in = created("KxCreateFadeInCmd");
    KxFadeEffect* out = created("KxCreateFadeOutCmd");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(in->isBuiltOK(), 1);
    EXPECT_TRUE(in->isFadeIn());
    EXPECT_EQ(in->getTitleId(), 1u);
    EXPECT_EQ(in->getDefaultName(), QbString("Fade In"));
    EXPECT_EQ(in->getTypeId().getName(), QbString("FadeInEffect"));
    EXPECT_FALSE(out->isFadeIn());
    EXPECT_EQ(out->getTitleId(), 4u);
    EXPECT_EQ(out->getDefaultName(), QbString("Fade Out"));
    KxCreateFadeOutCmd named(KxCreateFadeOutCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Fade Out"));
    for (const KxMotionRoute& route : KxFadeEffect::kRoutes)
        EXPECT_TRUE(routed(*in, route)) << route.from << " " << route.to;
    const KxEffectPolicy& policy = *in->getPolicy();
    EXPECT_EQ(kxModifiedAttributes(policy), std::vector<int>{0});
    EXPECT_TRUE(hasOutput(policy, "fixedDurationFraction", 0));
    EXPECT_FALSE(hasOutput(policy, "fraction", 0));
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_TRUE(hasInput(policy, "stop", 1));
    const long start = in->getTapIndex(KxEffect::TAP_START);
    ASSERT_GE(start, 0);
    EXPECT_EQ(policy.getInput(static_cast<uint32_t>(start))->subEffectIndex, 1u);
    EXPECT_EQ(in->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(in->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
}

// A fade in written and read back keeps its direction after the class set-up.
TEST_F(KxFadeTest, FadeInReadBackIsStillAFadeIn) {
    KxFadeInEffect bare(nullptr);
    KxFadeInEffect* in = attached<KxFadeInEffect>();
    in->getPropertyTable().setValue(QbString("isFadeIn"), 0);
    EXPECT_EQ(in->setUpClass(), 1);
    EXPECT_TRUE(in->isFadeIn());
}

TEST_F(KxFadeTest, GroupTakesAFadeOnlyWhenEveryMemberDoes) {
    auto clear = [this] { return new KxMaterialLeaf(&meta, true); };
    auto opaque = [this] { return new KxMaterialLeaf(&meta, false); };
    EXPECT_EQ(KxFadeEffect::okToApply(group({}, false)), 1);
    const std::unique_ptr<KxAsset> one(clear());
    const std::unique_ptr<KxAsset> refusing(opaque());
    EXPECT_EQ(KxFadeEffect::okToApply(one.get()), 1);
    EXPECT_EQ(KxFadeEffect::okToApply(refusing.get()), 0);
    // A sub-group belongs to its group alone.
    auto inside = [this](std::initializer_list<KxAsset*> members) {
        auto* g = new KxTestGroup(&meta);
        g->genVrml();
        for (KxAsset* member : members) g->append(member);
        return g;
    };
    KxAsset* inner = inside({clear(), clear()});
    EXPECT_EQ(KxFadeEffect::okToApply(group({clear(), inner}, false)), 1);
    EXPECT_EQ(KxFadeEffect::okToApply(group({clear(), opaque(), clear()}, false)), 0);
    EXPECT_EQ(KxFadeEffect::okToApply(group({inside({opaque()})}, false)), 0);
}

// The fade tells its PROTO whether its asset is a group, so the published
// script asks only a group for members; a fade not yet on an asset (and
// one read from a file written before) looks for members while playing.
TEST_F(KxFadeTest, FadeTellsItsProtoWhetherItsAssetIsAGroup) {
    auto isGroup = [](KxFadeEffect& fade) {
        int value = -9;
        fade.getPropertyTable().getValue(QbString("isGroup"), value);
        return value;
    };
    KxFadeOutEffect* fade = attached<KxFadeOutEffect>();
    EXPECT_EQ(isGroup(*fade), 0);
    ASSERT_EQ(effects.setAsset(fade, group({leaf()}), 0, 0), 1);
    EXPECT_EQ(isGroup(*fade), 1);
    auto* loose = new KxFadeInEffect(&meta);
    effects.addEffect(loose, 0);
    EXPECT_EQ(isGroup(*loose), -1);
}

// A fade on a group lists the group's assets, those of a sub-group too, for
// its published script; the list is made again before a save or publish,
// and is empty for a single asset.
TEST_F(KxFadeTest, FadeListsTheGroupsMembersAndRenewsTheListBeforeWrites) {
    auto members = [](KxFadeEffect& fade) {
        std::vector<SoNode*> nodes;
        auto* list = dynamic_cast<SoMFNode*>(fade.getPropertyTable().getField(QbString("members")));
        for (int i = 0; list != nullptr && i < list->getNum(); ++i) nodes.push_back((*list)[i]);
        return nodes;
    };
    KxFadeOutEffect* fade = attached<KxFadeOutEffect>();
    EXPECT_TRUE(members(*fade).empty());
    KxAsset* first = leaf();
    KxAsset* second = leaf();
    KxBasicGroupAsset* inner = group({second});
    KxBasicGroupAsset* outer = group({first, inner});
    ASSERT_EQ(effects.setAsset(fade, outer, 0, 0), 1);
    EXPECT_EQ(members(*fade), (std::vector<SoNode*>{first->getProto(), second->getProto()}));
    // A leaf moved from the top into the sub-group after the fade was set.
    KxAsset* third = leaf();
    assets.findParent(third->getId())->remove(third);
    inner->append(third);
    effects.invokeBeforeWriteCallbacks();
    EXPECT_EQ(members(*fade),
              (std::vector<SoNode*>{first->getProto(), second->getProto(), third->getProto()}));
}

}  // namespace
