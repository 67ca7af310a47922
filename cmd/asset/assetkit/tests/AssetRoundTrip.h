#pragma once
// One asset saved as a project save writes it (its element record and its
// part of the page) and read back into a new element, for the asset
// libraries' tests.

#include <framework/KxAsset.h>
#include <framework/KxHashOnUint32_t.h>
#include <gtest/gtest.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include <cstdio>
#include <string>

class AssetRoundTrip {
public:
    AssetRoundTrip() = default;
    AssetRoundTrip(const AssetRoundTrip&) = delete;
    AssetRoundTrip& operator=(const AssetRoundTrip&) = delete;
    ~AssetRoundTrip() {
        if (readRoot != nullptr) readRoot->unref();
    }

    void save(KxAsset* asset, KxMetaMgr* meta, KxElement::KxWriteKind kind = KxElement::SAVE) {
        auto* root = new ZvGroup;
        root->ref();
        root->addChild(asset->getTransform());
        asset->preWrite(kind);
        asset->write(record);
        KxFileMgr files(meta);
        FILE* fp = std::tmpfile();
        EXPECT_TRUE(files.writeToFile(fp, root, KxFileMgr::WRITE_PROJECT, 0));
        std::rewind(fp);
        for (int c = std::fgetc(fp); c != EOF; c = std::fgetc(fp)) scene += static_cast<char>(c);
        std::fclose(fp);
        asset->postWrite(kind);
        root->unref();
    }

    // The element read from what was saved, or null; the caller destroys it.
    KxElement* read(int fileVersion = 23) {
        SoInput in;
        in.setBuffer(scene.data(), scene.size());
        ZvFileContext context;
        SoNodeList nodes;
        EXPECT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
        readRoot = new ZvGroup;
        readRoot->ref();
        for (int i = 0; i < nodes.getLength(); ++i)
            readRoot->addChild(static_cast<ZvNode*>(nodes[i]));
        KxElementIdMap map{KxHashOnUint32_t()};
        int success = 0;
        QbString text = record;
        return KxElement::createAndReadInstance(text, map, success, nullptr, readRoot, fileVersion);
    }

    QbString record;
    std::string scene;

private:
    ZvGroup* readRoot = nullptr;
};
