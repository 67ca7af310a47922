#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwUndoBuffer.h>

#include <cinttypes>

void JwUndoBuffer::saveCommand(JwCommand* command) {
    if (command == nullptr || maxWeight == kUndoOff || maxCommands == kUndoOff) return;
    undoList.append(command);
    // A new command ends the redo history; a redo in progress keeps it.
    if (!redoing) redoList.truncate(0);
    if (maxWeight != kUnlimited) applyWeightLimit();
    if (maxCommands != kUnlimited)
        while (undoList.getLength() > 0 && undoList.getLength() > maxCommands) undoList.remove(0);
}

void JwUndoBuffer::applyWeightLimit() {
    // The new command always stays; the first older one that overflows the
    // limit goes with everything older than it.
    const int newest = undoList.getLength() - 1;
    long sum = undoList[newest]->getUndoWeight();
    for (int i = newest - 1; i >= 0; --i) {
        sum += undoList[i]->getUndoWeight();
        if (sum > maxWeight) {
            for (int k = 0; k <= i; ++k) undoList.remove(0);
            return;
        }
    }
}

namespace {
void sendUndoBufferDebug(const char* format, JwCommand* command) {
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (manager == nullptr) return;
    SbString args;
    command->getArguments(args, FALSE);
    manager->debugMessage(format, command->getCommandName().getString(), args.getString());
}
}  // namespace

void JwUndoBuffer::undo(int n) {
    for (int step = 0; step < n && undoList.getLength() > 0; ++step) {
        JwCommand* command = undoList[undoList.getLength() - 1];
        command->ref();
        sendUndoBufferDebug("Undo: %s %s", command);
        undoList.remove(undoList.getLength() - 1);
        undoing = TRUE;
        command->undo();
        undoing = FALSE;
        redoList.append(command);
        command->unref();
    }
}

void JwUndoBuffer::redo(int n) {
    for (int step = 0; step < n && redoList.getLength() > 0; ++step) {
        JwCommand* command = redoList[redoList.getLength() - 1];
        command->ref();
        redoList.remove(redoList.getLength() - 1);
        sendUndoBufferDebug("Redo: %s %s", command);
        redoing = TRUE;
        if (JwCommandManager* manager = JwManagerManager::getCommandManager())
            manager->execute(command, TRUE);
        redoing = FALSE;
        command->unref();
    }
}

int JwUndoBuffer::getNumToUndo() const {
    int i = undoList.getLength() - 1;
    if (i < 0) return 0;
    int count = 1;
    while (i > 0 &&
           (undoList[i]->getUndoWithLastCommand() || undoList[i - 1]->getUndoWithNextCommand())) {
        ++count;
        --i;
    }
    return count;
}

int JwUndoBuffer::getNumToRedo() const {
    // Undone commands lie here in reverse order, so the flags read the other way.
    int i = redoList.getLength() - 1;
    if (i < 0) return 0;
    int count = 1;
    while (i > 0 &&
           (redoList[i - 1]->getUndoWithLastCommand() || redoList[i]->getUndoWithNextCommand())) {
        ++count;
        --i;
    }
    return count;
}

std::u16string JwUndoBuffer::getFirstUndoName() const {
    int i = undoList.getLength() - 1;
    if (i < 0) return {};
    while (i > 0 && undoList[i]->getUndoWithLastCommand()) --i;
    return undoList[i]->getUndoName();
}

std::u16string JwUndoBuffer::getFirstRedoName() const {
    int i = redoList.getLength() - 1;
    if (i < 0) return {};
    while (i > 0 && redoList[i]->getUndoWithNextCommand()) --i;
    return redoList[i]->getUndoName();
}

JwCommand* JwUndoBuffer::getFirstUndoCommand() const {
    const int n = undoList.getLength();
    return n > 0 ? undoList[n - 1] : nullptr;
}

JwCommand* JwUndoBuffer::getFirstRedoCommand() const {
    const int n = redoList.getLength();
    return n > 0 ? redoList[n - 1] : nullptr;
}

long JwUndoBuffer::dumpList(const JwCommandList& list) {
    long total = 0;
    for (int i = list.getLength() - 1; i >= 0; --i) {
        SbString label(i);
        label += ". ";
        list[i]->dumpUndo(label.getString());
        total += list[i]->getUndoWeight();
    }
    return total;
}

void JwUndoBuffer::dump() {
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (manager == nullptr) return;
    manager->debugMessage("%s", "");
    manager->debugMessage("%s",
                          "===================================================================");
    manager->debugMessage("----------------------- Undo Buffer (0x%016" PRIxPTR
                          ") ---------------------",
                          reinterpret_cast<uintptr_t>(this));
    const long undoTotal = dumpList(undoList);
    manager->debugMessage("Total Undo buffer weight %ldn", undoTotal);
    manager->debugMessage("%s", "");
    manager->debugMessage("%s", "--------------------- Redo Buffer -----------------------");
    const long redoTotal = dumpList(redoList);
    manager->debugMessage("Total Redo buffer weight %ld", redoTotal);
    manager->debugMessage("%s",
                          "====================================================================");
    manager->debugMessage("%s", "");
}
