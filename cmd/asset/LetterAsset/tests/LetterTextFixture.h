#pragma once
// A document with one 3D text in it, its characters cut from a fixed face
// so that widths and kerning are the same on every machine.

#include <LetterAsset/KxCreateLetterAssetCommand.h>
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxJwAssetObject.h>
#include <managers/KxAppDefaultMgr.h>
#include <scenecore/ZvTransform.h>

#include <memory>
#include <string>
#include <vector>

class LetterTextTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxJwAssetObject::initClass();
        // What the start-up tasks of priority 100 do: records name the types.
        KxLetterAsset::getClassTypeId();
        KxTypeCharAsset::getClassTypeId();
        InitAppDefaultMgr();
        SetKxLetterAssetDefaults();
        defaults()->setValue(QbString("Type Font"), QbString("Arial"));
    }
    void TearDown() override {
        for (KxLetterAsset* t : loose) {
            t->destroy();
            delete t;
        }
        KxCmdTestDoc::TearDown();
        KxAppDefaultMgr::mygBookmarkInstance = nullptr;
        KxTypeCharAsset::releaseProtoDef();
        KxOutlineInfo::setFaceSource(nullptr);
    }

    // A new text, in the document or kept aside by the fixture.
    KxLetterAsset* text(KxLetterAsset::KxTypeAlignment alignment = KxLetterAsset::AlignLeft,
                        bool add = true) {
        auto* t = new KxLetterAsset(&meta);
        t->genVrml();
        t->beginUpdate();
        t->setAlignment(alignment);
        t->endUpdate();
        if (add)
            EXPECT_EQ(assets.addAsset(t, 0, 0), 1);
        else
            loose.push_back(t);
        return t;
    }

    static KxAppDefaultMgr* defaults() { return KxAppDefaultMgr::mygBookmarkInstance.get(); }

    // Replaces the range inside one bracket, keeps nothing for undo.
    static void replace(KxLetterAsset* t, long start, long end, const std::string& utf8) {
        t->beginUpdate();
        delete t->replaceRange(start, end, QbString(utf8.c_str()));
        t->endUpdate();
    }
    static void type(KxLetterAsset* t, const std::string& utf8) {
        replace(t, t->getNumChars(), t->getNumChars(), utf8);
    }
    static float xOf(KxLetterAsset* t, long i) {
        return t->getChar(i)->getTransform()->translation.getValue()[0];
    }
    static float yOf(KxLetterAsset* t, long i) {
        return t->getChar(i)->getTransform()->translation.getValue()[1];
    }

    std::vector<KxLetterAsset*> loose;
};
