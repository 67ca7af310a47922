/*
 * Creates commands from text, runs them and keeps the state that surrounds a run. createCommand
 * splits off the name, asks the factories in order and sets the arguments; execute then pushes the
 * command on the execution stack, checks it, runs it and files it for undo. Commands may run
 * others, so the stack tells a top-level run from a nested one, and undo items gather in the
 * outermost command that is not a delegating one. A command run with final unset stays open until
 * a final run, a cancel, a failure or another command ends it. Messages and progress reach the
 * program through registered callbacks.
 */
#include <scenecore/JwCommandFactory.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwCommandPrefixCommand.h>
#include <scenecore/JwDelegatingCommand.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/ZvNameList.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_set>

// Bare names resolve in the library's own namespace until a command of
// another namespace runs, so "commandPrefix" is reachable from the start.
JwCommandManager::JwCommandManager() : defaultPrefix(JwCommand::defaultCommandPrefix()) {
    defaultFactory = new JwDefaultCommandFactory(this);
    factories.push_back(defaultFactory);
    JwCommandPrefixCommand::initClass();
    JwDelegatingCommand::initClass();
}

JwCommandManager::~JwCommandManager() {
    // Only the default factory belongs to the manager and is deleted; factories added from outside
    // stay with their owners.
    removeCommandFactory(defaultFactory);
    delete defaultFactory;
    release();
    executionStack.truncate(0);
}

// ---- text ----------------------------------------------------------------

std::string JwCommandManager::toUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // Joins a surrogate pair into one code point: d83d de00 gives 10000 + (3d << 10) + 200 =
        // 1f600 in hexadecimal. The index moves on once more so that the second half is not
        // encoded again.
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] < 0xe000) {
            c = 0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Null text gives an empty string.
std::u16string JwCommandManager::fromUtf8(const char* text) {
    std::u16string out;
    if (text == nullptr) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t c = *p;
        int extra = 0;
        if (c >= 0xf0) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xe0) {
            c &= 0x0f;
            extra = 2;
        } else if (c >= 0xc0) {
            c &= 0x1f;
            extra = 1;
        }
        ++p;
        // Each continuation byte adds six bits: c3 a9 starts as 3 and becomes (3 << 6) | 29 = e9
        // in hexadecimal. The terminating zero fails the test, so a sequence cut short at the end
        // of the text never reads past it.
        for (int i = 0; i < extra && (*p & 0xc0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3f);
        // Code points beyond 16 bits are split into a surrogate pair, the reverse of the joining
        // in toUtf8: 1f600 less 10000 is f600, giving d83d and de00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (c >> 10));
            out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// ---- messages ------------------------------------------------------------

void JwCommandManager::printMessage(Severity severity, const char* text) {
    JwCommand* top = getCurrentTopLevelCommand();
    // Loops over a copy, so a callback may add or remove callbacks without invalidating the
    // iteration; such changes take effect from the next message.
    const std::vector<Callback<MessageCB>> callbacks = messageCallbacks;
    for (const auto& cb : callbacks) cb.function(cb.userData, top, severity, text ? text : "");
    // execute reads this flag to learn whether a failing command has already explained itself.
    if (severity == ERROR || severity == FATAL) errorFlag = TRUE;
}

void JwCommandManager::printMessage(Severity severity, const char* format, va_list args) {
    // Formatted in full, however long.
    va_list copy;
    // Measuring the length consumes an argument list, so it works on a copy and leaves args for
    // the real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    // One byte more than the length, for the terminator that vsnprintf writes; it is cut off again
    // afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    printMessage(severity, text.c_str());
}

#define JW_MESSAGE_BODY(severity)         \
    va_list args;                         \
    va_start(args, format);               \
    printMessage(severity, format, args); \
    va_end(args)

void JwCommandManager::printMessagef(Severity severity, const char* format, ...) {
    JW_MESSAGE_BODY(severity);
}
void JwCommandManager::debugMessage(const char* format, ...) { JW_MESSAGE_BODY(DEBUG); }
void JwCommandManager::infoMessage(const char* format, ...) { JW_MESSAGE_BODY(INFO); }
void JwCommandManager::warningMessage(const char* format, ...) { JW_MESSAGE_BODY(WARNING); }
void JwCommandManager::errorMessage(const char* format, ...) { JW_MESSAGE_BODY(ERROR); }
void JwCommandManager::fatalMessage(const char* format, ...) { JW_MESSAGE_BODY(FATAL); }

#undef JW_MESSAGE_BODY

// Appends the command as prefix:name with its non-default arguments to the localized text.
void JwCommandManager::reportCommand(Severity severity, unsigned int textId, JwCommand* command) {
    SbString args;
    command->getArguments(args, FALSE);
    SbString text(JwI18N::getString(textId));
    text += command->getCommandPrefix();
    text += ":";
    text += command->getCommandName();
    text += " ";
    text += args;
    printMessage(severity, text.getString());
}

// ---- callbacks -----------------------------------------------------------

template <typename CB>
void JwCommandManager::removeCallback(std::vector<Callback<CB>>& list, CB* function,
                                      void* userData) {
    // Function and user data must both match, and just the first match goes, so a pair registered
    // twice has to be removed twice. An unknown pair is ignored.
    auto it = std::find_if(list.begin(), list.end(), [&](const Callback<CB>& cb) {
        return cb.function == function && cb.userData == userData;
    });
    if (it != list.end()) list.erase(it);
}

void JwCommandManager::addExecuteCallback(ExecuteCB* callback, void* userData) {
    executeCallbacks.push_back({callback, userData});
}
void JwCommandManager::removeExecuteCallback(ExecuteCB* callback, void* userData) {
    removeCallback(executeCallbacks, callback, userData);
}
void JwCommandManager::addFinishCallback(FinishCB* callback, void* userData) {
    finishCallbacks.push_back({callback, userData});
}
void JwCommandManager::removeFinishCallback(FinishCB* callback, void* userData) {
    removeCallback(finishCallbacks, callback, userData);
}
void JwCommandManager::addMessageCallback(MessageCB* callback, void* userData) {
    messageCallbacks.push_back({callback, userData});
}
void JwCommandManager::removeMessageCallback(MessageCB* callback, void* userData) {
    removeCallback(messageCallbacks, callback, userData);
}

// ---- factories -----------------------------------------------------------

void JwCommandManager::addCommandFactory(JwCommandFactory* factory) {
    // Factories are asked in the order they were added, after the default one, so an earlier
    // factory wins when two know the same name.
    if (factory != nullptr) factories.push_back(factory);
}

void JwCommandManager::removeCommandFactory(JwCommandFactory* factory) {
    auto it = std::find(factories.begin(), factories.end(), factory);
    if (it != factories.end()) factories.erase(it);
}

// Splits at the first colon: "ed:cut" gives "ed" and "cut", while "cut" alone takes the default
// prefix. A leading colon gives an empty prefix, not the default one.
void JwCommandManager::splitName(const SbString& fullName, const SbString& defaultPrefix,
                                 SbString& prefix, SbString& name) {
    const std::string text(fullName.getString());
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        prefix = defaultPrefix;
        name = fullName;
        return;
    }
    prefix = text.substr(0, colon).c_str();
    name = text.substr(colon + 1).c_str();
}

void JwCommandManager::getCommandNames(ZvNameList& names) {
    // A name that several factories report is listed once, at its first position.
    std::unordered_set<std::string> seen;
    seen.reserve(251);
    for (JwCommandFactory* factory : factories) {
        ZvNameList found;
        factory->getCommandNames(found);
        for (int i = 0; i < found.getLength(); ++i)
            if (seen.insert(found[i].getString()).second) names.append(found[i]);
    }
}

SoFieldContainer* JwCommandManager::getCommandArgs(const char* fullName) {
    SbString prefix, name;
    splitName(fullName != nullptr ? fullName : "", defaultPrefix, prefix, name);
    for (JwCommandFactory* factory : factories) {
        SoFieldContainer* container = nullptr;
        const auto result = factory->getCommandArgs(prefix, name, container);
        if (result == JwCommandFactory::FACTORY_FOUND) return container;
        // An error means that the factory knows the name but cannot supply it, so later factories
        // are not asked.
        if (result == JwCommandFactory::FACTORY_ERROR) return nullptr;
    }
    return nullptr;
}

void JwCommandManager::getCommandDescription(const char* fullName, SbString& description) {
    SbString prefix, name;
    splitName(fullName != nullptr ? fullName : "", defaultPrefix, prefix, name);
    for (JwCommandFactory* factory : factories) {
        if (factory->getCommandDescription(prefix, name, description) !=
            JwCommandFactory::FACTORY_NOT_FOUND)
            return;
    }
}

// ---- creating and running ------------------------------------------------

JwCommand* JwCommandManager::createCommand(const char* text) {
    const char* p = text != nullptr ? text : "";
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p == '\0') {
        printMessage(DEBUG, JwI18N::getString(192));
        return nullptr;
    }
    // A command name must start with a letter; the rest of it runs up to the next whitespace.
    if (!std::isalpha(static_cast<unsigned char>(*p))) {
        SbString message(JwI18N::getString(193));
        message += p;
        printMessage(ERROR, message.getString());
        return nullptr;
    }
    const char* end = p;
    while (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) ++end;
    const SbString fullName(std::string(p, end).c_str());
    SbString prefix, name;
    splitName(fullName, defaultPrefix, prefix, name);

    JwCommand* command = nullptr;
    for (JwCommandFactory* factory : factories) {
        JwCommand* made = nullptr;
        const auto result = factory->createCommand(prefix, name, made);
        if (result == JwCommandFactory::FACTORY_NOT_FOUND) continue;
        if (result == JwCommandFactory::FACTORY_FOUND) command = made;
        break;
    }
    if (command == nullptr) {
        SbString message(JwI18N::getString(194));
        message += fullName;
        printMessage(ERROR, message.getString());
        return nullptr;
    }
    // Held while the arguments are set, so that a balanced ref and unref in between cannot delete
    // the command. On failure unref() deletes it; on success it is returned without a reference,
    // and the caller must take one.
    command->ref();
    if (!command->setArguments(end)) {
        SbString message(JwI18N::getString(195));
        message += end;
        printMessage(ERROR, message.getString());
        command->unref();
        return nullptr;
    }
    command->unrefNoDelete();
    return command;
}

JwCommand::UndoStatus JwCommandManager::execute(const char* text) {
    JwCommand* command = createCommand(text);
    if (command == nullptr) {
        const char* p = text != nullptr ? text : "";
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
        // createCommand gives null both for blank text and for a real failure; blank text is no
        // error, so the two are told apart here.
        return *p == '\0' ? JwCommand::NOTHING_TO_UNDO : JwCommand::FAILED;
    }
    command->ref();
    const JwCommand::UndoStatus result = execute(command, TRUE);
    command->unref();
    return result;
}

// Expects lastCommand to be set, which execute checks. Cancelling is preferred to terminating, and
// it also takes back the command's undo step if that is the newest in its buffer. A command that
// allows neither only causes an error message, and the new command still runs.
void JwCommandManager::endUnfinishedCommand() {
    JwCommand* unfinished = lastCommand;
    if (unfinished->isCancellable()) {
        unfinished->cancel();
        JwUndoBuffer* buffer = unfinished->getUndoBuffer();
        if (buffer != nullptr && buffer->getFirstUndoCommand() == unfinished) buffer->undo(1);
    } else if (unfinished->isTerminable()) {
        unfinished->terminate();
    } else {
        printMessage(ERROR, JwI18N::getString(197));
    }
}

void JwCommandManager::setReference(JwCommand*& slot, JwCommand* command) {
    // The new command is referenced before the old one is released, so storing the same command
    // again cannot delete it in between.
    if (command != nullptr) command->ref();
    if (slot != nullptr) slot->unref();
    slot = command;
}

// Runs a command at top level or, when called from a running command, nested. Passing final as
// FALSE leaves the command open, so the same object can be executed again, as for the steps of a
// drag, and still fill just one undo step.
JwCommand::UndoStatus JwCommandManager::execute(JwCommand* command, int final) {
    if (command == nullptr) {
        printMessage(DEBUG, JwI18N::getString(196));
        return JwCommand::NOTHING_TO_UNDO;
    }
    command->ref();
    // Only a top-level start of a different command ends the open one; running the same command
    // again continues it.
    if (executionStack.getLength() == 0 && command != lastCommand && !doneFlag &&
        lastCommand != nullptr)
        endUnfinishedCommand();

    executionStack.append(command);
    const int savedFinal = finalFlag;
    finalFlag = final;
    const int depth = executionStack.getLength();
    const bool topLevel = depth == 1;
    // The entry below the new one is its caller. A command run directly by a delegating command
    // counts as a step of its own, with its own undo entry and finish callbacks.
    const bool delegated =
        !topLevel && executionStack[depth - 2]->isOfType(JwDelegatingCommand::getClassTypeId());
    // Shared exit for runs refused before execute(): it takes the command off the stack, restores
    // the outer final flag and drops the reference, leaving lastCommand and doneFlag alone.
    auto leave = [&](JwCommand::UndoStatus result) {
        executionStack.remove(executionStack.getLength() - 1);
        finalFlag = savedFinal;
        command->unref();
        return result;
    };

    if (topLevel && command->getCommandPrefix() != defaultPrefix)
        setDefaultPrefix(command->getCommandPrefix());
    if (!batchMode && !delegated && !command->shouldExecute())
        return leave(JwCommand::NOTHING_TO_UNDO);

    SbString errorText;
    if (!command->verifyArguments(&errorText)) {
        // A command that gives no reason is itself reported as the error; otherwise its own text
        // is the error and the full command line goes to the debug output.
        if (errorText.getLength() == 0) {
            reportCommand(ERROR, 198, command);
        } else {
            printMessage(ERROR, errorText.getString());
            reportCommand(DEBUG, 199, command);
        }
        return leave(JwCommand::FAILED);
    }

    if (topLevel) {
        const std::vector<Callback<ExecuteCB>> callbacks = executeCallbacks;
        for (const auto& cb : callbacks) cb.function(cb.userData, command, final);
        // Set before the run, so cancelCurrentCommand can override it while the command executes.
        doneFlag = final;
    }
    if (!final && isFirstExecution()) {
        SbString message(JwI18N::getString(200));
        message += command->getCommandName();
        printMessage(DEBUG, message.getString());
    }

    // Cleared just before the run so that only errors printed from here on count. If one was
    // printed, the failure report below drops to INFO.
    errorFlag = FALSE;
    const JwCommand::UndoStatus result = command->execute();
    if (result == JwCommand::FAILED) {
        reportCommand(errorFlag ? INFO : ERROR, 201, command);
        // Takes back whatever the command itself had recorded before it failed.
        command->undo();
    }

    const bool undoable = result == JwCommand::UNDOABLE || result == JwCommand::UNDOABLE_CLEAN;
    const bool ownStep = topLevel || delegated;
    if (JwUndoBuffer* buffer = command->getUndoBuffer()) {
        // A change that cannot be undone makes the older steps invalid, so the buffer is reset.
        // Otherwise the command is saved unless it already is the newest step, which keeps
        // repeated runs of an open command to one entry.
        if (result == JwCommand::NOT_UNDOABLE)
            buffer->reset();
        else if (ownStep && undoable && buffer->getFirstUndoCommand() != command)
            buffer->saveCommand(command);
    }
    // These run while the command is still on the stack, so getCurrentCommand() returns it inside
    // a callback.
    if (ownStep && final) {
        const std::vector<Callback<FinishCB>> callbacks = finishCallbacks;
        for (const auto& cb : callbacks) cb.function(cb.userData, command, result);
    }
    // UNDOABLE_CLEAN is saved for undo as well but does not mark the scene as changed.
    if (result == JwCommand::UNDOABLE) {
        JwSceneManager* scenes = JwManagerManager::getSceneManager();
        if (JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr)
            scene->markDirty();
    }

    executionStack.remove(executionStack.getLength() - 1);
    // previousCommand is the latest completed step that can be undone; lastCommand is the latest
    // top-level command that did not fail, open or not.
    if (final && undoable && ownStep) setReference(previousCommand, command);
    if (topLevel && result != JwCommand::FAILED) setReference(lastCommand, command);
    if (result == JwCommand::FAILED) doneFlag = TRUE;
    finalFlag = savedFinal;
    command->unref();
    return result;
}

// ---- undo recording and state ----------------------------------------------

void JwCommandManager::saveUndoItem(JwUndoItem* item) {
    // Searches from the outermost command inwards: with a delegating command, A and B on the
    // stack, the item goes to A, so undoing A also takes back what B did.
    for (int i = 0; i < executionStack.getLength(); ++i) {
        JwCommand* command = executionStack[i];
        if (command->isOfType(JwDelegatingCommand::getClassTypeId())) continue;
        command->saveUndoItem(item);
        return;
    }
    // Nobody keeps it: a fresh item is released here.
    if (item != nullptr) {
        item->ref();
        item->unref();
    }
}

// Adds the item to a step that has already finished, so that undoing that step undoes the item
// too.
void JwCommandManager::saveUndoItemWithPreviousCommand(JwUndoItem* item) {
    if (previousCommand != nullptr) {
        previousCommand->saveUndoItem(item);
    } else if (item != nullptr) {
        item->ref();
        item->unref();
    }
}

JwCommand* JwCommandManager::getCurrentCommand() const {
    const int n = executionStack.getLength();
    return n > 0 ? executionStack[n - 1] : nullptr;
}

JwCommand* JwCommandManager::getCurrentTopLevelCommand() const {
    return executionStack.getLength() > 0 ? executionStack[0] : nullptr;
}

// lastCommand is set only after a run, so this is TRUE during the first run of an open command and
// FALSE when the same command runs again.
int JwCommandManager::isFirstExecution() const {
    return getCurrentTopLevelCommand() != lastCommand;
}

int JwCommandManager::isUndoing() const {
    JwCommand* top = getCurrentTopLevelCommand();
    JwUndoBuffer* buffer = top != nullptr ? top->getUndoBuffer() : nullptr;
    return buffer != nullptr && buffer->isUndoing();
}

int JwCommandManager::isBusy() const {
    if (executionStack.getLength() > 0) return TRUE;
    if (doneFlag || lastCommand == nullptr) return FALSE;
    // An open command that can be cancelled or terminated does not count as busy, since execute
    // can end it when the next one starts.
    return !lastCommand->isCancellable() && !lastCommand->isTerminable();
}

void JwCommandManager::cancelCurrentCommand() {
    JwCommand* command = getCurrentTopLevelCommand();
    if (command == nullptr) command = lastCommand;
    if (command == nullptr) return;
    // Undoing may drop the other references to the command, so one is held until the end.
    command->ref();
    command->cancel();
    JwUndoBuffer* buffer = command->getUndoBuffer();
    // If the command is the newest step in its buffer, the undo goes through the buffer; otherwise
    // its own items are undone directly.
    if (buffer != nullptr && buffer->getFirstUndoCommand() == command)
        buffer->undo(1);
    else
        command->undo();
    // Marks the command as ended, so the next execute does not try to end it again.
    doneFlag = TRUE;
    command->unref();
}

void JwCommandManager::release() {
    setReference(lastCommand, nullptr);
    setReference(previousCommand, nullptr);
}

void JwCommandManager::setDefaultPrefix(const SbString& prefix) {
    // Only a change to a non-empty prefix is announced, but an empty prefix is stored as well.
    if (prefix.getLength() > 0 && prefix != defaultPrefix) {
        SbString message(JwI18N::getString(191));
        message += prefix;
        printMessage(DEBUG, message.getString());
    }
    defaultPrefix = prefix;
}
