#pragma once
// Commands that bring new content into the world: placed first with the
// immigrant dragger, then installed as a new selected object at the
// placement given; a single final execution (every command given as text)
// installs at once. "createGeometryFromString" reads the content from
// VRML97 text.

#include <scenecore/JwCommand.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFVec3f.h>

#include <string>

class SoDragger;
class ZvMaterial;
class ZvNode;

namespace JwImmigrantCommands {
// Registers the two abstract bases and "createGeometryFromString".
void initClasses();
}  // namespace JwImmigrantCommands

class JwImmigrantCommand : public JwCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwImmigrantCommand);

public:
    static void initClass();
    int isCancellable() override { return TRUE; }
    void cancel() override;
    int isChecked() const override { return checked; }
    int verifyArguments(SbString* errorText) const override;
    // The class-wide default material, made on first use.
    static ZvMaterial* getDefaultMaterial();

    virtual UndoStatus executeStage1();
    virtual UndoStatus executeStage2();
    // The scene graph to bring in, unreferenced; null when there is none.
    virtual ZvNode* getSceneGraphToInstall() = 0;
    virtual void immigrated();
    virtual std::u16string getImmigrationMsg();
    virtual const char* getImmigrationEffectName() { return "CreationSound"; }
    // The immigrant dragger's finish callback (data: the command): installs
    // at the placement the dragger reports, unless the dragger is only
    // restarting its gesture.
    static void draggerDoneCB(void* data, SoDragger* dragger);

    SoSFVec3f translation;
    SoSFRotation rotation;
    SoSFVec3f scale;
    SoSFRotation scaleOrientation;

protected:
    JwImmigrantCommand();
    ~JwImmigrantCommand() override;
    // Stage one on a non-final execution, else stage two and the aftermath.
    UndoStatus executeSub();
    // Shows the motion manager's immigrant dragger carrying the geometry,
    // with the Tovraplane dragger and viewing off until it is taken down
    // again. Without a motion manager, showing answers FALSE and the first
    // stage fails.
    virtual int showImmigrantDragger(ZvNode* geometry);
    virtual void hideImmigrantDragger();

    int checked = FALSE;

private:
    // Takes the placement the dragger reports into the arguments.
    void takeDraggerPlacement();

    int shown = FALSE;
    int planeDraggerWasEnabled = FALSE;
    int wasViewing = FALSE;
};

class JwImmigrantObjectCommand : public JwImmigrantCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwImmigrantObjectCommand);

public:
    static void initClass();
    UndoStatus executeStage2() override;

protected:
    JwImmigrantObjectCommand();
    ~JwImmigrantObjectCommand() override;
};

class JwCreateGeometryFromStringCommand : public JwImmigrantObjectCommand {
    JW_COMMAND_HEADER(JwCreateGeometryFromStringCommand);

public:
    JwCreateGeometryFromStringCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;
    ZvNode* getSceneGraphToInstall() override;
    std::u16string getImmigrationMsg() override;

    SoSFString geometryString;

protected:
    ~JwCreateGeometryFromStringCommand() override;

private:
    SbString simpleName;
};
