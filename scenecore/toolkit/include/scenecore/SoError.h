#pragma once
// Error reports of the toolkit. An operation that meets bad input posts an
// error with a complete message to its class's handler and carries on with
// its own failure result. Each error class has its own handler.

#include <cstdarg>

#include <scenecore/SbString.h>
#include <scenecore/SoType.h>

class SoBase;
class SoEngine;
class SoInput;
class SoNode;
class SoPath;
class SoError;

using SoErrorCB = void(const SoError* error, void* data);

// What every error class shares: the message and its delivery.
class SoErrorBase {
public:
    virtual ~SoErrorBase() = default;

    virtual SoType getTypeId() const = 0;
    bool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }
    const SbString& getDebugString() const { return debugString; }

protected:
    // Passes the message to the toolkit log.
    static void defaultHandlerCB(const SoError* error, void* data);
    virtual SoErrorCB* getHandler(void*& data) const = 0;
    void setDebugString(const SbString& string) { debugString = string; }
    // Hands the error to its class's handler.
    void handleError() const;
    static SbString formatMessage(const char* format, va_list args);

    static inline bool wasInitted = false;

private:
    SbString debugString;
};

// The per-class handler, data and type of each error class.
template <class Derived, class Base>
class SoErrorClass : public Base {
public:
    static void setHandlerCallback(SoErrorCB* function, void* data) {
        handlerCB = function;
        cbData = data;
    }
    static SoErrorCB* getHandlerCallback() { return handlerCB; }
    static void* getHandlerData() { return cbData; }
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    static inline SoErrorCB* handlerCB = nullptr;
    static inline void* cbData = nullptr;

protected:
    SoErrorCB* getHandler(void*& data) const override {
        data = cbData;
        return handlerCB;
    }
    // Registers the class and gives it the default handler.
    static void registerClass(const char* name, SoType parent);

    static inline SoType classTypeId = SoType::badType();
};

// General errors.
class SoError : public SoErrorClass<SoError, SoErrorBase> {
public:
    // "Ostrel error: " and the formatted text.
    static void post(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Descriptions for messages: "node named \"x\" at address 0x...".
    static SbString getString(const SoNode* node);
    static SbString getString(const SoPath* path);
    static SbString getString(const SoEngine* engine);

    static void initClass();
    // Registers Error, DebugError, MemoryError and ReadError, in that order.
    static void initClasses();

protected:
    static SbString describe(const char* what, const SoBase* object);
};

// Programming errors, warnings and information, with a severity.
class SoDebugError : public SoErrorClass<SoDebugError, SoError> {
public:
    enum Severity { ERROR = 0, WARNING = 1, INFO = 2 };

    Severity getSeverity() const { return severity; }

    // "Ostrel error in <method>(): ..." (severity ERROR).
    static void post(const char* methodName, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    // "Ostrel warning in <method>(): ..." (severity WARNING).
    static void postWarning(const char* methodName, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    // "Ostrel: in <method>(): ..." (severity INFO).
    static void postInfo(const char* methodName, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    static void initClass();

private:
    static void postWith(Severity severity, const char* prefix, const char* methodName,
                         const char* format, va_list args);
    Severity severity = ERROR;
};

// Allocation failures.
class SoMemoryError : public SoErrorClass<SoMemoryError, SoError> {
public:
    // "Ostrel memory error: couldn't allocate " and what.
    static void post(const char* whatWasAllocated);

    static void initClass();
};

// Problems in scene files; the message ends with the input's location.
class SoReadError : public SoErrorClass<SoReadError, SoError> {
public:
    // "Ostrel read error: ", the text, a newline, then the input's location
    // text (its line and file, as the input stream describes them).
    static void post(const SbString& location, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    // The same, at the input's current location.
    static void post(const SoInput* in, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    static void initClass();

private:
    static void postAt(const SbString& location, const char* format, va_list args);
};
