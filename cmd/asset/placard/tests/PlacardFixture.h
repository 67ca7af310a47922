#pragma once
// A document with the placard library's resources registered, and a grid
// placard made in it, for the placard tests.

#include <managers/KxErrorMgr.h>
#include <placard/KxPlacardAsset.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvTransform.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

void FuncRegisterKxPlacardAssetDll();

// The plain grid placard, built as the base tells.
class KxGridProbe : public KxPlacardAsset {
public:
    explicit KxGridProbe(KxMetaMgr* meta) : KxPlacardAsset(meta) {}
    unsigned int getTitleId() const override { return 0; }
    void updateGeometry() override {
        ++rebuilt;
        buildGridMesh(false);
    }
    using KxPlacardAsset::computeVertexColors;
    int rebuilt = 0;
};

class PlacardFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        FuncRegisterKxPlacardAssetDll();
    }
    void TearDown() override {
        for (KxAsset* asset : made) {
            asset->destroy();
            delete asset;
        }
        KxErrorMgr::shutdown();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // A placard with its scene built, owned by the fixture.
    template <class Placard>
    Placard* build() {
        auto* placard = new Placard(&meta);
        placard->genVrml();
        made.push_back(placard);
        return placard;
    }

    // A placard added at the top of the document, which owns it.
    template <class Placard>
    Placard* buildInDocument() {
        auto* placard = new Placard(&meta);
        placard->genVrml();
        assets.addAsset(placard, 0, 0);
        return placard;
    }

    template <class Field>
    static Field* fieldOf(KxAsset* asset, const char* name) {
        SoField* field = asset->getPropertyTable().getField(QbString(name));
        return dynamic_cast<Field*>(field);
    }
    static int intOf(KxAsset* asset, const char* name) {
        int value = 0;
        asset->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    static float floatOf(KxAsset* asset, const char* name) {
        float value = 0;
        asset->getPropertyTable().getValue(QbString(name), value);
        return value;
    }

    std::vector<KxAsset*> made;
};
