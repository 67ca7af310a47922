/*
 * Builds error messages and delivers them to handlers. The post functions format their text, store
 * it in an error object of their own class and call handleError(), which looks up the handler and
 * its data through getHandler(). initClasses() creates the types and installs the default
 * handlers, with SoError first because the other three name its type as their parent.
 */
#include <scenecore/SoError.h>

#include <scenecore/SoBase.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLog.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>

#include "SoReadErrorCount.h"

#include <cstdio>
#include <vector>

void SoLog::vpost(const char*, va_list) {}

namespace {

void logMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SoLog::vpost(format, args);
    va_end(args);
}

}  // namespace

// The finished message is passed as an argument to "%s\n", not as the format, so percent signs in
// it are printed as they are.
void SoErrorBase::defaultHandlerCB(const SoError* error, void*) {
    logMessage("%s\n", error->getDebugString().getString());
}

template <class Derived, class Base>
void SoErrorClass<Derived, Base>::registerClass(const char* name, SoType parent) {
    classTypeId = SoType::createType(parent, name);
    handlerCB = SoErrorBase::defaultHandlerCB;
    cbData = nullptr;
}

// The body of registerClass is defined here, so these instantiations supply it for the four error
// classes.
template class SoErrorClass<SoError, SoErrorBase>;
template class SoErrorClass<SoDebugError, SoError>;
template class SoErrorClass<SoMemoryError, SoError>;
template class SoErrorClass<SoReadError, SoError>;

void SoError::initClass() { registerClass("Error", SoType::badType()); }

void SoDebugError::initClass() { registerClass("DebugError", SoError::getClassTypeId()); }

void SoMemoryError::initClass() { registerClass("MemoryError", SoError::getClassTypeId()); }

void SoReadError::initClass() { registerClass("ReadError", SoError::getClassTypeId()); }

void SoError::initClasses() {
    SoError::initClass();
    SoDebugError::initClass();
    SoMemoryError::initClass();
    SoReadError::initClass();
    wasInitted = true;
}

void SoErrorBase::handleError() const {
    // Every concrete error class derives from SoError.
    const SoError* error = static_cast<const SoError*>(this);
    void* data = nullptr;
    // getHandler() also fills in data. After initialisation a null handler silences the error;
    // before it, no default has been installed yet, so the default is called directly and early
    // errors still reach it.
    SoErrorCB* handler = getHandler(data);
    if (handler != nullptr)
        handler(error, data);
    else if (!wasInitted)
        defaultHandlerCB(error, nullptr);
}

// Formats in two passes, one to measure and one to write. The first works on a copy because
// vsnprintf uses up its va_list, and args is still needed for the second. A formatting failure
// gives an empty string.
SbString SoErrorBase::formatMessage(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return SbString();
    // The measured length leaves out the terminator: "abc" measures 3 and needs 4 bytes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, args);
    return SbString(buffer.data());
}

void SoError::post(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SbString message("Ostrel error: ");
    message += formatMessage(format, args);
    va_end(args);
    SoError error;
    error.setDebugString(message);
    error.handleError();
}

// Joins prefix, method name and text, as in "Ostrel error in SoPath::append(): ...". The caller
// starts args and must also end it.
void SoDebugError::postWith(Severity severity, const char* prefix, const char* methodName,
                            const char* format, va_list args) {
    SbString message(prefix);
    message += methodName;
    message += "(): ";
    message += formatMessage(format, args);
    SoDebugError error;
    error.severity = severity;
    error.setDebugString(message);
    error.handleError();
}

void SoDebugError::post(const char* methodName, const char* format, ...) {
    va_list args;
    va_start(args, format);
    postWith(ERROR, "Ostrel error in ", methodName, format, args);
    va_end(args);
}

void SoDebugError::postWarning(const char* methodName, const char* format, ...) {
    va_list args;
    va_start(args, format);
    postWith(WARNING, "Ostrel warning in ", methodName, format, args);
    va_end(args);
}

void SoDebugError::postInfo(const char* methodName, const char* format, ...) {
    va_list args;
    va_start(args, format);
    postWith(INFO, "Ostrel: in ", methodName, format, args);
    va_end(args);
}

// The argument is appended as plain text, not treated as a format.
void SoMemoryError::post(const char* whatWasAllocated) {
    SbString message("Ostrel memory error: couldn't allocate ");
    message += whatWasAllocated;
    SoMemoryError error;
    error.setDebugString(message);
    error.handleError();
}

namespace {
// Counts read errors as they are posted, whatever the handler does with them. It is not reset, so
// comparing the value before and after a read shows whether that read posted any.
unsigned long readErrorsPosted = 0;
}  // namespace

unsigned long soReadErrorCount() { return readErrorsPosted; }

// Both post overloads end here, which keeps the count complete. The location goes on a line of its
// own after the message.
void SoReadError::postAt(const SbString& location, const char* format, va_list args) {
    ++readErrorsPosted;
    SbString message("Ostrel read error: ");
    message += formatMessage(format, args);
    message += "\n";
    message += location;
    SoReadError error;
    error.setDebugString(message);
    error.handleError();
}

void SoReadError::post(const SbString& location, const char* format, ...) {
    va_list args;
    va_start(args, format);
    postAt(location, format, args);
    va_end(args);
}

void SoReadError::post(const SoInput* in, const char* format, ...) {
    SbString location;
    // Without an input there is no position to report, so location stays as constructed.
    if (in != nullptr) in->getLocationString(location);
    va_list args;
    va_start(args, format);
    postAt(location, format, args);
    va_end(args);
}

// Gives text such as: node named "Top" at address 0x1f40. An unnamed object leaves out the name
// part, and a null one also ends in "at address 0".
SbString SoError::describe(const char* what, const SoBase* object) {
    SbString text(what);
    SbName name = object != nullptr ? object->getName() : SbName();
    if (!!name) {
        text += " named \"";
        text += name.getString();
        text += "\"";
    }
    char address[32];
    snprintf(address, sizeof address, " at address %#lx",
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object)));
    text += address;
    return text;
}

SbString SoError::getString(const SoNode* node) { return describe("node", node); }

SbString SoError::getString(const SoPath* path) { return describe("path", path); }

SbString SoError::getString(const SoEngine* engine) { return describe("engine", engine); }
