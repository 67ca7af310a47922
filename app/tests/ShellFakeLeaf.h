#pragma once
// A plain asset for the shell's command tests: a box, its prototype read
// from a scratch folder for the test's duration.

#include <framework/KxAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxProtoFile.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

class ShellFakeLeaf : public KxAsset {
public:
    explicit ShellFakeLeaf(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    using KxAsset::setTangible;

    // False when the prototype cannot be read.
    static bool loadClass(const testsupport::ScratchDir& dir) {
        KxJwAssetObject::initClass();
        dir.write("shellleaf.wrl",
                  "#VRML V2.0 utf8\nPROTO ShellFakeLeaf [ field SFNode parent NULL ]\n"
                  "{ Shape { geometry Box { } } }\n");
        classDef = KxLoadProtoDefFromPath(QbString(dir.file("shellleaf.wrl").c_str()),
                                          QbString("ShellFakeLeaf"));
        return classDef != nullptr;
    }
    static void unloadClass() {
        if (classDef != nullptr) classDef->unref();
        classDef = nullptr;
    }
    static inline ZvProtoDef* classDef = nullptr;
};

// The same box under a type of the test's choosing ("KxSoundAsset",
// "KxTargetAsset", ...), for code that asks an asset's kind.
class ShellTypedLeaf : public ShellFakeLeaf {
public:
    ShellTypedLeaf(KxMetaMgr* mgr, KxElementType t) : ShellFakeLeaf(mgr), type(t) {}
    KxElementType getTypeId() const override { return type; }
    // A type derived from the asset's that cannot be made from a file.
    static KxElementType makeType(const char* className) {
        return KxElementType::createType(KxAsset::getClassTypeId(), className,
                                         [](KxMetaMgr*) -> KxElement* { return nullptr; });
    }

private:
    KxElementType type;
};
