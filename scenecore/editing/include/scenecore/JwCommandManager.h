#pragma once
// The single entry through which the world editor changes the edited world:
// turns command text into commands through its factories, runs them (also
// commands run by commands), files finished undoable ones in the undo
// buffer, marks the scene dirty, tells listeners before and after, and is
// the one channel of the editor's messages. Editing code anywhere records
// its changes with saveUndoItem, which gives them to the running command.

#include <cstdarg>
#include <string>
#include <vector>

#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandList.h>
#include <scenecore/SbString.h>

class JwCommandFactory;
class JwDefaultCommandFactory;
class JwUndoItem;
class SoFieldContainer;
class ZvNameList;

class JwCommandManager {
public:
    enum Severity { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3, FATAL = 4 };

    using ExecuteCB = void(void* userData, JwCommand* command, int final);
    using FinishCB = void(void* userData, JwCommand* command, JwCommand::UndoStatus status);
    using MessageCB = void(void* userData, JwCommand* command, Severity severity, const char* text);

    JwCommandManager();
    virtual ~JwCommandManager();
    JwCommandManager(const JwCommandManager&) = delete;
    JwCommandManager& operator=(const JwCommandManager&) = delete;

    // A command (reference count 0) from "name -field value ..."; null with
    // a message when there is none.
    JwCommand* createCommand(const char* text);
    // final is FALSE for the intermediate runs of an interactive edit that
    // runs one command object several times, TRUE for the last or only one.
    JwCommand::UndoStatus execute(JwCommand* command, int final);
    JwCommand::UndoStatus execute(const char* text);

    void getCommandNames(ZvNameList& names);
    SoFieldContainer* getCommandArgs(const char* name);
    void getCommandDescription(const char* name, SbString& description);
    void addCommandFactory(JwCommandFactory* factory);
    void removeCommandFactory(JwCommandFactory* factory);

    // Gives the item to the outermost running command that does not
    // delegate; kept nowhere when there is none.
    void saveUndoItem(JwUndoItem* item);
    void saveUndoItemWithPreviousCommand(JwUndoItem* item);

    JwCommand* getCurrentCommand() const;
    JwCommand* getCurrentTopLevelCommand() const;
    JwCommand* getPreviousCommand() const { return previousCommand; }
    JwCommand* getLastCommand() const { return lastCommand; }
    int isFirstExecution() const;
    int isFinalExecution() const { return finalFlag; }
    int isUndoing() const;
    int isNotDone() const { return executionStack.getLength() > 0 || !doneFlag; }
    int isBusy() const;
    void cancelCurrentCommand();
    int isBatchMode() const { return batchMode; }
    void setBatchMode(int flag) { batchMode = flag; }
    // Drops the last and the previous command.
    void release();
    void setDefaultPrefix(const SbString& prefix);
    const SbString& getDefaultPrefix() const { return defaultPrefix; }
    static const char* getJournalHeader() { return "Halvane 2.0 Journal"; }

    void addExecuteCallback(ExecuteCB* callback, void* userData);
    void removeExecuteCallback(ExecuteCB* callback, void* userData);
    void addFinishCallback(FinishCB* callback, void* userData);
    void removeFinishCallback(FinishCB* callback, void* userData);
    void addMessageCallback(MessageCB* callback, void* userData);
    void removeMessageCallback(MessageCB* callback, void* userData);

    // The text goes to every message callback as it is ('%' included).
    void printMessage(Severity severity, const char* text);
    void printMessage(Severity severity, const char* format, va_list args);
    void printMessagef(Severity severity, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void debugMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void infoMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void warningMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void errorMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void fatalMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Undo names are UTF-16; messages and files are UTF-8.
    static std::string toUtf8(const std::u16string& text);
    static std::u16string fromUtf8(const char* text);

private:
    template <typename CB>
    struct Callback {
        CB* function;
        void* userData;
    };
    template <typename CB>
    static void removeCallback(std::vector<Callback<CB>>& list, CB* function, void* userData);

    enum class FactoryAsk { CREATE, ARGS, DESCRIPTION };
    static void splitName(const SbString& fullName, const SbString& defaultPrefix, SbString& prefix,
                          SbString& name);
    void endUnfinishedCommand();
    // Sends a localized text followed by "prefix:name arguments".
    void reportCommand(Severity severity, unsigned int textId, JwCommand* command);
    void setReference(JwCommand*& slot, JwCommand* command);

    int finalFlag = TRUE;
    int batchMode = FALSE;
    JwDefaultCommandFactory* defaultFactory = nullptr;
    std::vector<JwCommandFactory*> factories;
    std::vector<Callback<ExecuteCB>> executeCallbacks;
    std::vector<Callback<FinishCB>> finishCallbacks;
    std::vector<Callback<MessageCB>> messageCallbacks;
    JwCommandList executionStack;
    JwCommand* previousCommand = nullptr;
    JwCommand* lastCommand = nullptr;
    SbString defaultPrefix;
    int doneFlag = TRUE;
    int errorFlag = FALSE;
};
