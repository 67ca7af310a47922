#pragma once
// Base of every editor command: every change the world editor makes runs as
// one. A command is a field container whose fields are its arguments, so it
// is created from its type name, filled from "-field value" text, written
// back, copied and checked like any container. While it executes, the undo
// items of its changes collect in its own list; undoing the command undoes
// them. The command manager creates, runs and files commands.

#include <string>

#include <scenecore/JwSubContainer.h>
#include <scenecore/SbString.h>
#include <scenecore/SoBaseList.h>

class JwUndoBuffer;
class JwUndoItem;

class JwCommand : public SoFieldContainer {
    JW_CONTAINER_ABSTRACT_HEADER(JwCommand);

public:
    enum UndoStatus {
        UNDOABLE = 0,         // done; the world changed
        UNDOABLE_CLEAN = 1,   // done; the world's content is unchanged
        NOT_UNDOABLE = 2,     // done; the undo history is cleared
        NOTHING_TO_UNDO = 3,  // nothing recorded, or not executed
        FAILED = 4            // failed; the command's own items are undone
    };

    // The namespace of every command class of this library.
    static const char* defaultCommandPrefix() { return "org.nimbra.world"; }

    // Registers the type once; starts the toolkit when it is not yet.
    static void initClass();

    // Parses "-fieldName value ..." into the fields; earlier fields keep
    // what they were given when a later argument fails.
    virtual int setArguments(const char* text);
    // Appends the arguments (only those off their default unless all).
    virtual void getArguments(SbString& text, int all);
    virtual UndoStatus execute() = 0;
    // Undoes the recorded items (those that must go last after the others)
    // and releases them.
    virtual void undo();
    virtual int isCancellable() { return FALSE; }
    virtual void cancel() {}
    virtual int isTerminable() { return FALSE; }
    virtual void terminate() {}
    virtual int shouldExecute() { return TRUE; }
    // TRUE when the arguments allow execution; otherwise FALSE and, when
    // errorText is given, why.
    virtual int verifyArguments(SbString* errorText) const = 0;
    virtual int isSensitive() const { return verifyArguments(nullptr); }
    virtual int isChecked() const { return FALSE; }
    virtual SbString getCommandPrefix() const = 0;
    virtual SbString getCommandName() const = 0;
    // The display name for undo and redo menus.
    virtual std::u16string getUndoName() const = 0;
    virtual long getUndoWeight();
    virtual int isUndoListEmpty() { return undoItems.getLength() == 0; }
    virtual void dumpUndo(const char* label);
    // Called on a new copy for state not held in fields.
    virtual void doCopy(const JwCommand* /*from*/) {}

    // A new command of the same type with the same field values, at
    // reference count 0.
    JwCommand* copy() const;

    // The command's own buffer, else the current scene's; null without one.
    JwUndoBuffer* getUndoBuffer() const;
    void setUndoBuffer(JwUndoBuffer* buffer) { undoBuffer = buffer; }
    // Editing code calls JwCommandManager::saveUndoItem, which picks the
    // command; the list takes a reference.
    void saveUndoItem(JwUndoItem* item);
    int getNumUndoItems() const { return undoItems.getLength(); }
    JwUndoItem* getUndoItem(int index) const;

    void setUndoWithLastCommand(int flag) { undoWithLast = flag; }
    int getUndoWithLastCommand() const { return undoWithLast; }
    void setUndoWithNextCommand(int flag) { undoWithNext = flag; }
    int getUndoWithNextCommand() const { return undoWithNext; }

protected:
    JwCommand();
    ~JwCommand() override;

    // One field's value as argument text; a blank-free string loses its quotes.
    static void getArgument(const SoField* field, SbString& text);
    static int setArgument(SoField* field, const char* text);

private:
    JwUndoBuffer* undoBuffer = nullptr;
    SoBaseList undoItems;
    int undoWithLast = FALSE;
    int undoWithNext = FALSE;
};

// Declares a concrete command class of this library: its type is registered
// as "<prefix>:<name>" with a creation function.
#define JW_COMMAND_HEADER(className)                                       \
    JW_CONTAINER_HEADER(className)                                         \
    static void initClass();                                               \
    SbString getCommandPrefix() const override { return commandPrefix(); } \
    SbString getCommandName() const override;                              \
    static const char* commandPrefix() { return defaultCommandPrefix(); }

#define JW_COMMAND_SOURCE(className, parentClass, commandName)                                \
    JW_CONTAINER_SOURCE(className, parentClass)                                               \
    void className::initClass() {                                                             \
        if (!classTypeId.isBad()) return;                                                     \
        parentClass::initClass();                                                             \
        SbString typeName(commandPrefix());                                                   \
        typeName += ":" commandName;                                                          \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), typeName.getString(), \
                                         &className::createInstance);                         \
    }                                                                                         \
    SbString className::getCommandName() const { return commandName; }
