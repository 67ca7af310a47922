#pragma once
// The commands that change what is selected in the current scene. They
// change nothing in the world, so a successful one is undoable but leaves
// the scene clean; the selector records the changes they make.

#include <scenecore/JwCommand.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>

class JwSelection;
class SoField;

namespace JwSelectionCommands {
// Registers every selection command.
void initClasses();
}  // namespace JwSelectionCommands

class JwPickCommand : public JwCommand {
    JW_COMMAND_HEADER(JwPickCommand);

public:
    JwPickCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    JwSFPath pickPath;
    SoSFBool shiftDown;
    SoSFBool controlDown;

protected:
    ~JwPickCommand() override;
};

class JwSelectionPolicyCommand : public JwCommand {
    JW_COMMAND_HEADER(JwSelectionPolicyCommand);

public:
    enum Policy { HIGHEST = 0, LOWEST = 1 };
    JwSelectionPolicyCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    int isChecked() const override;
    std::u16string getUndoName() const override;

    SoSFEnum policy;

protected:
    ~JwSelectionPolicyCommand() override;
};

class JwSelectAllCommand : public JwCommand {
    JW_COMMAND_HEADER(JwSelectAllCommand);

public:
    JwSelectAllCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    int isSensitive() const override;
    std::u16string getUndoName() const override;

protected:
    ~JwSelectAllCommand() override;
};

class JwDeselectAllCommand : public JwCommand {
    JW_COMMAND_HEADER(JwDeselectAllCommand);

public:
    JwDeselectAllCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    int isSensitive() const override;
    std::u16string getUndoName() const override;

protected:
    ~JwDeselectAllCommand() override;
};

class JwSelectCommand : public JwCommand {
    JW_COMMAND_HEADER(JwSelectCommand);

public:
    JwSelectCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    JwSFPath selectionPath;
    SoSFBool isAddition;

protected:
    ~JwSelectCommand() override;
    // Adds the selection or makes it the only one.
    UndoStatus apply(JwSelection* selection);
};

class JwSubselectCommand : public JwSelectCommand {
    JW_COMMAND_HEADER(JwSubselectCommand);

public:
    JwSubselectCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;
    // The first field of the name on the tail node or below it (depth
    // first); null when no node has one.
    SoField* getSubSelectionField(const JwSelection* selection) const;

    SoSFString fieldName;
    SoSFInt32 index;

protected:
    ~JwSubselectCommand() override;
};

class JwDeselectCommand : public JwCommand {
    JW_COMMAND_HEADER(JwDeselectCommand);

public:
    JwDeselectCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;
    // The current selection with the same tail node as the path.
    JwSelection* findSelection() const;

    JwSFPath selectionPath;

protected:
    ~JwDeselectCommand() override;
};

#define JW_NAVIGATION_COMMAND(className)                         \
    class className : public JwCommand {                         \
        JW_COMMAND_HEADER(className);                            \
                                                                 \
    public:                                                      \
        className();                                             \
        UndoStatus execute() override;                           \
        int verifyArguments(SbString* errorText) const override; \
        std::u16string getUndoName() const override;             \
                                                                 \
    protected:                                                   \
        ~className() override;                                   \
    };

JW_NAVIGATION_COMMAND(JwSelectChildCommand)
JW_NAVIGATION_COMMAND(JwSelectParentCommand)
JW_NAVIGATION_COMMAND(JwSelectPrevSiblingCommand)
JW_NAVIGATION_COMMAND(JwSelectNextSiblingCommand)
#undef JW_NAVIGATION_COMMAND
