#pragma once
// An effect for the shell's tests: one sub-effect of a scratch prototype
// (an asset and a path, started and stopped; its "loadTime" output lets it
// stand for the page's initiator), under an element type of the test's
// choosing, made by a create command the test registers, and taking
// tangible assets only.

#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

#include <string>

class ShellFakeSub : public KxSubEffect {
public:
    explicit ShellFakeSub(KxMetaMgr* mgr) : KxSubEffect(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    InsertionType getInsertionType() const override { return INSERT_0; }
    static inline ZvProtoDef* classDef = nullptr;
};

class ShellFakeEffect : public KxEffect {
public:
    explicit ShellFakeEffect(KxMetaMgr* mgr, KxElementType t = KxEffect::getClassTypeId())
        : KxEffect(mgr), type(t) {}
    KxElementType getTypeId() const override { return type; }
    void genVrml() override {
        auto* sub = new ShellFakeSub(getMetaMgr());
        sub->genVrml();
        addSubEffect(sub);
        setUpPropertyTable();
    }
    KxEffectPolicy* getPolicy() const override { return classPolicy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static int okToApply(KxAsset* asset) { return asset != nullptr && asset->isTangible() ? 1 : 0; }

    // An effect type under `className` ("Kx..."), not made from files.
    static KxElementType makeType(const char* className) {
        return KxElementType::createType(KxEffect::getClassTypeId(), className,
                                         [](KxMetaMgr*) -> KxElement* { return nullptr; });
    }
    // False when the prototype cannot be read.
    static bool loadClass(const testsupport::ScratchDir& dir) {
        KxJwEffectObject::initClass();
        dir.write("shelleffect.wrl",
                  "#VRML V2.0 utf8\nPROTO ShellFakeEffect [ field SFNode asset NULL\n"
                  "  field SFNode path NULL eventIn SFTime start eventOut SFTime stopTime\n"
                  "  eventOut SFTime loadTime ]\n"
                  "{ Group { } }\n");
        ShellFakeSub::classDef = KxLoadProtoDefFromPath(
            QbString(dir.file("shelleffect.wrl").c_str()), QbString("ShellFakeEffect"));
        if (ShellFakeSub::classDef == nullptr) return false;
        classPolicy = new KxEffectPolicy;
        ShellFakeSub(nullptr).addInterfaceToPolicy(*classPolicy, 0);
        return true;
    }
    static void unloadClass() {
        if (ShellFakeSub::classDef != nullptr) ShellFakeSub::classDef->unref();
        ShellFakeSub::classDef = nullptr;
        delete classPolicy;
        classPolicy = nullptr;
    }
    static inline KxEffectPolicy* classPolicy = nullptr;

private:
    KxElementType type;
};

// Makes a ShellFakeEffect of one type; registered under `name`.
class ShellFakeEffectCreate : public KxCreateEffectCommand {
public:
    explicit ShellFakeEffectCreate(const char* name, KxElementType t = KxEffect::getClassTypeId())
        : KxCreateEffectCommand(QbString(name), nullptr), type(t) {}
    QbCmd* clone() const override { return new ShellFakeEffectCreate(*this); }

protected:
    KxEffect* createEffect() override {
        auto* made = new ShellFakeEffect(getMetaMgr(), type);
        made->genVrml();
        return made;
    }

private:
    KxElementType type;
};
