/*
 * Base behaviour of editor commands. A command is a field container whose fields are its
 * arguments, read from and written as text of the form "-name value -name value", and it collects
 * the undo items recorded while it runs. The command manager creates a command, passes its text to
 * setArguments, runs it and hands it to an undo buffer; undo() later plays the collected items
 * back.
 */
#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoSFString.h>

#include <cctype>
#include <string>

JW_CONTAINER_BASE_SOURCE(JwCommand);

// Repeated calls return at once, and the database is started first because a type cannot be
// created without it.
void JwCommand::initClass() {
    if (!classTypeId.isBad()) return;
    if (!SoDB::isInitialized()) SoDB::init();
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "JwCommand");
}

JwCommand::JwCommand() { JW_CONTAINER_CONSTRUCTOR(JwCommand); }

JwCommand::~JwCommand() = default;

namespace {

bool commandIsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A '-' after whitespace and before a digit or '.' starts a negative number.
bool startsNegativeNumber(const std::string& text, size_t at) {
    if (at + 1 >= text.size()) return false;
    const char next = text[at + 1];
    return std::isdigit(static_cast<unsigned char>(next)) != 0 || next == '.';
}

struct ArgumentValue {
    size_t end = 0;
    bool endedAtDash = false;
    bool unterminatedQuote = false;
};

// Where the value starting at `start` ends: at a '-' that opens the next
// argument, or at the end of the text.
ArgumentValue scanArgumentValue(const std::string& text, size_t start) {
    ArgumentValue value;
    bool inQuotes = false;
    bool escaped = false;
    size_t i = start;
    while (i < text.size()) {
        const char c = text[i];
        // Only a '-' outside quotes and right after whitespace can open an argument, so the dash
        // in a-b stays in the value. In "-offset -3 4 -name x" the dash before 3 is a number and
        // the one before n ends the value.
        if (c == '-' && !inQuotes && i > 0 && commandIsSpace(text[i - 1])) {
            if (!startsNegativeNumber(text, i)) {
                value.end = i;
                value.endedAtDash = true;
                return value;
            }
            while (i < text.size() && !commandIsSpace(text[i])) ++i;
            // Stepping over just one whitespace character lets a '-' that follows directly be
            // tested in the next round, as in "-1 -2 -name".
            if (i < text.size()) ++i;
            escaped = false;
            continue;
        }
        // An odd run of backslashes escapes the quote after it; after an even run the quote still
        // opens or closes a string.
        if (c == '\\') {
            escaped = !escaped;
        } else {
            if (c == '"' && !escaped) inQuotes = !inQuotes;
            escaped = false;
        }
        ++i;
    }
    value.end = text.size();
    value.unterminatedQuote = inQuotes;
    return value;
}

}  // namespace

// Null text counts as no arguments and succeeds. For "-a 1 -b 2" the first value runs from
// position 3 up to the dash at 5, so it is "1 " with its trailing space, and the next round starts
// at that dash. Fields set before a failure keep their new values, so the command should be
// dropped when this returns FALSE.
int JwCommand::setArguments(const char* text) {
    if (text == nullptr) return TRUE;
    const std::string args(text);
    size_t dash = args.find('-');
    bool readName = false;
    while (dash != std::string::npos && dash + 1 < args.size()) {
        const size_t nameStart = dash + 1;
        size_t nameEnd = nameStart + 1;
        while (nameEnd < args.size() && !commandIsSpace(args[nameEnd])) ++nameEnd;
        readName = true;
        SoField* field = getField(SbName(args.substr(nameStart, nameEnd - nameStart).c_str()));
        if (field == nullptr) return FALSE;
        const size_t valueStart = nameEnd < args.size() ? nameEnd + 1 : args.size();
        const ArgumentValue value = scanArgumentValue(args, valueStart);
        if (value.unterminatedQuote) return FALSE;
        if (!setArgument(field, args.substr(valueStart, value.end - valueStart).c_str()))
            return FALSE;
        dash = value.endedAtDash ? value.end : std::string::npos;
    }
    if (readName) return TRUE;

    // A command of one field takes the whole text as that field's value.
    const SoFieldData* data = getFieldData();
    if (data == nullptr || data->getNumFields() != 1) return TRUE;
    size_t start = 0;
    while (start < args.size() && commandIsSpace(args[start])) ++start;
    if (start == args.size()) return TRUE;
    return setArgument(data->getField(this, 0), args.c_str() + start);
}

// Appends to text without clearing it; fields at their default are left out unless all is set.
void JwCommand::getArguments(SbString& text, int all) {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return;
    bool first = true;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(this, i);
        if (!all && field->isDefault()) continue;
        if (!first) text += " ";
        first = false;
        text += "-";
        text += data->getFieldName(i).getString();
        text += " ";
        getArgument(field, text);
    }
}

void JwCommand::getArgument(const SoField* field, SbString& text) {
    SbString value;
    const_cast<SoField*>(field)->get(value);
    const std::string written(value.getString());
    // A string free of whitespace loses its quotes, so "abc" is written as abc. The size test
    // keeps a bare pair of quotes, since without them no value would follow the name.
    const bool unquote = field->isOfType(SoSFString::getClassTypeId()) && written.size() > 2 &&
                         written.front() == '"' && written.back() == '"' &&
                         written.find_first_of(" \t\n\r\f\v") == std::string::npos;
    text += unquote ? written.substr(1, written.size() - 2).c_str() : written.c_str();
}

int JwCommand::setArgument(SoField* field, const char* text) {
    return field != nullptr && field->set(text) ? TRUE : FALSE;
}

void JwCommand::undo() {
    // The first pass runs ordinary items and the second those that ask to be last, each newest
    // first. PEPReactionUndo needs this: it rebuilds from a coordIndex that the first pass must
    // already have restored.
    for (int pass = 0; pass < 2; ++pass) {
        const int last = pass == 1;
        for (int i = undoItems.getLength() - 1; i >= 0; --i) {
            auto* item = static_cast<JwUndoItem*>(undoItems[i]);
            if (item != nullptr && item->alwaysUndoLast() == last) item->undo();
        }
    }
    // Emptied so that a second undo() replays nothing.
    undoItems.truncate(0);
}

long JwCommand::getUndoWeight() {
    long weight = 0;
    for (int i = 0; i < undoItems.getLength(); ++i)
        if (auto* item = static_cast<JwUndoItem*>(undoItems[i])) weight += item->getWeight();
    return weight;
}

void JwCommand::dumpUndo(const char* label) {
    SbString args;
    getArguments(args, TRUE);
    if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
        manager->debugMessage("%s \"%s\" -  %s:%s %s", label != nullptr ? label : "",
                              JwCommandManager::toUtf8(getUndoName()).c_str(),
                              getCommandPrefix().getString(), getCommandName().getString(),
                              args.getString());
    }
    for (int i = undoItems.getLength() - 1; i >= 0; --i)
        if (auto* item = static_cast<JwUndoItem*>(undoItems[i])) item->dump();
}

JwCommand* JwCommand::copy() const {
    auto* result = static_cast<JwCommand*>(getTypeId().createInstance());
    if (result == nullptr) return nullptr;
    // Keeps the new command alive while its fields are copied; unrefNoDelete then drops this
    // reference without deleting, so a caller that keeps the copy must ref() it.
    result->ref();
    result->copyFieldValues(this, TRUE);
    result->doCopy(this);
    result->unrefNoDelete();
    return result;
}

JwUndoBuffer* JwCommand::getUndoBuffer() const {
    // A buffer set on the command wins over the current scene's. Without either the result is
    // null, and the manager then saves no undo step.
    if (undoBuffer != nullptr) return undoBuffer;
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr ? scene->getUndoBuffer() : nullptr;
}

void JwCommand::saveUndoItem(JwUndoItem* item) {
    if (item != nullptr) undoItems.append(item);
}

JwUndoItem* JwCommand::getUndoItem(int index) const {
    if (index < 0 || index >= undoItems.getLength()) return nullptr;
    return static_cast<JwUndoItem*>(undoItems[index]);
}
