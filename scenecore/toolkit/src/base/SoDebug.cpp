/*
 * Debugging aids: remembered environment lookups, batched trace output, names for pointers, and
 * dumps of nodes and fields. The trace buffer takes its size from GetEnv, and writeField passes
 * the node that holds the field on to write. The buffer and tables are static, so all callers
 * share them.
 */
#include <scenecore/SoDebug.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kTraceLineLength = 200;

struct TraceBuffer {
    std::vector<std::string> lines;
    size_t used = 0;
};

TraceBuffer* traceBuffer() {
    static TraceBuffer* buffer = nullptr;
    if (buffer == nullptr) {
        buffer = new TraceBuffer;
        // The size is read on first use only. An unset, non-numeric or non-positive value gives
        // one line, so each message goes out at once.
        const char* length = SoDebug::GetEnv("OT_DEBUG_BUFLEN");
        int lines = length != nullptr ? std::atoi(length) : 1;
        buffer->lines.resize(lines > 0 ? static_cast<size_t>(lines) : 1);
    }
    return buffer;
}

void writeNode(SoNode* node, SoOutput* out) {
    // The temporary reference keeps a node with a zero count alive while the action handles it,
    // and unrefNoDelete() gives it back without deleting the node.
    node->ref();
    SoWriteAction action(out);
    action.apply(node);
    node->unrefNoDelete();
}

}  // namespace

// Unset variables are remembered as well as set ones, so later changes to the environment go
// unseen. Entries are not erased, so a returned pointer stays valid across later calls.
const char* SoDebug::GetEnv(const char* name) {
    static std::map<std::string, std::optional<std::string>> seen;
    if (name == nullptr) return nullptr;
    auto found = seen.find(name);
    if (found == seen.end()) {
        const char* value = getenv(name);
        found =
            seen.emplace(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt)
                .first;
    }
    return found->second ? found->second->c_str() : nullptr;
}

// Each call fills one slot, cut to 199 characters plus the terminator. With three slots, two calls
// only store their text and the third writes all three and starts again.
void SoDebug::RTPrintf(const char* format, ...) {
    TraceBuffer* buffer = traceBuffer();
    char line[kTraceLineLength];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    buffer->lines[buffer->used++] = line;
    if (buffer->used < buffer->lines.size()) return;
    for (const std::string& text : buffer->lines) fputs(text.c_str(), stderr);
    if (buffer->lines.size() > 1) fputc('\n', stderr);
    fflush(stderr);
    buffer->used = 0;
}

namespace {
std::map<const void*, const char*>& pointerNames() {
    static std::map<const void*, const char*> names;
    return names;
}
}  // namespace

// Only the pointer to the name is kept, so the string must outlive its entry. Naming the same
// address again replaces the earlier name.
void SoDebug::NamePtr(const char* name, void* ptr) { pointerNames()[ptr] = name; }

const char* SoDebug::PtrName(void* ptr) {
    auto found = pointerNames().find(ptr);
    return found != pointerNames().end() ? found->second : "<noName>";
}

void SoDebug::write(SoNode* node) {
    SoOutput out;
    writeNode(node, &out);
    fflush(stdout);
}

void SoDebug::writeFile(SoNode* node, const char* filename) {
    SoOutput out;
    if (out.openFile(filename != nullptr ? filename : "/tmp/debug.ot")) writeNode(node, &out);
}

void SoDebug::writeField(SoField* field) {
    SoFieldContainer* container = field->getContainer();
    SbName name;
    if (container != nullptr) container->getFieldName(field, name);
    printf("Field name is: %s\n", name.getString());
    if (container != nullptr && container->isOfType(SoNode::getClassTypeId())) {
        printf("Field is part of node:\n");
        // Flushing puts the heading out before the node is written.
        fflush(stdout);
        write(static_cast<SoNode*>(container));
    }
    fflush(stdout);
}

void SoDebug::printName(SoBase* base) {
    SbName name = base->getName();
    printf("%s\n", !name ? " not named " : name.getString());
    fflush(stdout);
}
