#pragma once
// The commands that name a node, add or remove a route, and change a
// field's value or one value of a multi-valued field. The scene records
// their undo items; the commands only check their arguments and hand the
// change on.

#include <scenecore/JwCommand.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>

#include <functional>

class SoField;
class SoMField;

namespace JwNodeFieldCommands {
// Registers the two abstract bases and the seven commands.
void initClasses();
}  // namespace JwNodeFieldCommands

class JwNameNodeCommand : public JwCommand {
    JW_COMMAND_HEADER(JwNameNodeCommand);

public:
    JwNameNodeCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    JwSFPath nodePath;
    SoSFString nodeName;

protected:
    ~JwNameNodeCommand() override;
};

// Routes between two fields; the subclasses register the members.
class JwRouteCommand : public JwCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwRouteCommand);

public:
    static void initClass();
    // The tail node's field of exactly that name; null without one.
    static SoField* getField(const JwSFPath& path, const SoSFString& fieldName);
    int verifyArguments(SbString* errorText) const override;

    JwSFPath fromNodePath;
    JwSFPath toNodePath;
    SoSFString fromFieldName;
    SoSFString toFieldName;

protected:
    JwRouteCommand();
    ~JwRouteCommand() override;
};

class JwCreateRouteCommand : public JwRouteCommand {
    JW_COMMAND_HEADER(JwCreateRouteCommand);

public:
    JwCreateRouteCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

protected:
    ~JwCreateRouteCommand() override;
};

class JwRemoveRouteCommand : public JwRouteCommand {
    JW_COMMAND_HEADER(JwRemoveRouteCommand);

public:
    JwRemoveRouteCommand();
    UndoStatus execute() override;
    std::u16string getUndoName() const override;

protected:
    ~JwRemoveRouteCommand() override;
};

// A change of one field of one node. Before it is made, the change is tried
// on a copy of the node: a change that does not read, or that would make a
// valid node invalid, is refused.
class JwFieldValueCommand : public JwCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwFieldValueCommand);

public:
    static void initClass();
    int verifyArguments(SbString* errorText) const override;
    SoField* getField() const;
    // The field when it is multi-valued, else null.
    SoMField* getMField() const;

    JwSFPath nodePath;
    SoSFString fieldName;

protected:
    using CopyChange = std::function<int(SoField* copyField, SbString* readError)>;

    JwFieldValueCommand();
    ~JwFieldValueCommand() override;
    // Tries the change on a copy of the node. Answers FALSE with the text
    // and the problems in brackets when the change does not read or makes
    // the node invalid; a node already invalid accepts any change that
    // reads.
    int tryOnCopy(const CopyChange& change, unsigned int textId, int checkValidity,
                  SbString* errorText) const;
    // Sets the field from text as the scene does: a string field takes the
    // text as it stands.
    static int setFromText(SoField* field, const char* text, SbString* readError);
    static int set1FromText(SoMField* field, int index, const char* text, SbString* readError);
    // The multi-valued field and an index in [0, count + extra), or FALSE
    // with text 182, 183 or 189.
    int verifyIndexed(int index, int extra, SbString* errorText) const;
    // Lets the copy keep its other fields in step with an insertion or a
    // removal at the index.
    static void respondOnCopy(SoField* field, int index, int removal);
};

class JwSetFieldValueCommand : public JwFieldValueCommand {
    JW_COMMAND_HEADER(JwSetFieldValueCommand);

public:
    JwSetFieldValueCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    SoSFString value;
    SoSFBool keepNodeConsistent;

protected:
    ~JwSetFieldValueCommand() override;
};

class JwSetIndexedFieldValueCommand : public JwFieldValueCommand {
    JW_COMMAND_HEADER(JwSetIndexedFieldValueCommand);

public:
    JwSetIndexedFieldValueCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    SoSFInt32 index;
    SoSFString indexedValue;
    SoSFBool keepNodeConsistent;

protected:
    ~JwSetIndexedFieldValueCommand() override;
};

class JwInsertFieldValueCommand : public JwFieldValueCommand {
    JW_COMMAND_HEADER(JwInsertFieldValueCommand);

public:
    JwInsertFieldValueCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    SoSFInt32 index;
    SoSFString indexedValue;
    SoSFBool keepNodeConsistent;

protected:
    ~JwInsertFieldValueCommand() override;
    int insertIntoCopy(SoField* field, SbString* readError) const;
};

class JwRemoveFieldValueCommand : public JwFieldValueCommand {
    JW_COMMAND_HEADER(JwRemoveFieldValueCommand);

public:
    JwRemoveFieldValueCommand();
    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    SoSFInt32 index;
    SoSFBool keepNodeConsistent;

protected:
    ~JwRemoveFieldValueCommand() override;
};
