#pragma once
// The oscillation test document with assets of a chosen extent (a flat
// placard-like one and a solid box), and the typing of a page's edit.

#include <platformui/Controls.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoFieldList.h>
#include <uikit/uikit.h>

#include "OscillationFixture.h"

#include <memory>

// A leaf whose bounding box is `size` about the origin.
class KxSizedLeaf : public KxTestLeaf {
public:
    KxSizedLeaf(KxMetaMgr* meta, const SbVec3f& extent) : KxTestLeaf(meta), size(extent) {}
    SbXfBox3f getXfBoundingBox(int) override {
        SbXfBox3f box;
        box.setBounds(size * -0.5f, size * 0.5f);
        return box;
    }

private:
    SbVec3f size;
};

class SizeFixture : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        OscillationFixture::TearDown();
        uikitStop();
    }
    KxAsset* sized(const SbVec3f& extent) {
        auto* made = new KxSizedLeaf(&meta, extent);
        made->genVrml();
        assets.addAsset(made, 0, 0);
        return made;
    }
    // `Effect` attached to `to` as the shell attaches it.
    template <class Effect>
    Effect* on(KxAsset* to) {
        auto* e = new Effect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, to, 0, 0);
        return e;
    }
    static void enter(plat::ui::Dialog& page, plat::ui::ControlId id, const char* value,
                      plat::ui::testing::Harness& harness) {
        harness.type(page, id, value);
        harness.key(page, id, plat::ui::Key::Return);
    }
};
