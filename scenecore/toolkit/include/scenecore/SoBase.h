#pragma once
// Root of every shareable toolkit object (nodes, paths, engines, VRML97 nodes,
// editor objects): reference counting with destruction at zero, an optional
// name found through process-wide dictionaries, and the auditors that hear of
// its changes.

#include <cstdint>

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/SoAuditorList.h>
#include <scenecore/SoType.h>

class SoBaseList;
class SoInput;
class SoOutput;

class SoBase {
public:
    SoBase(const SoBase&) = delete;
    SoBase& operator=(const SoBase&) = delete;

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    bool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    // A new object starts at 0; unref() at 0 destroys it.
    void ref() const { ++refCount_; }
    void unref() const;
    void unrefNoDelete() const { --refCount_; }
    int32_t getRefCount() const { return refCount_; }

    // Starts a change at this object (touch() is the same).
    virtual void startNotify();
    void touch() { startNotify(); }
    // Hands the change on to the auditors; subclasses add their work first.
    virtual void notify(SoNotList* list);
    void addAuditor(void* auditor, SoNotRec::Type type) { auditors_.append(auditor, type); }
    void removeAuditor(void* auditor, SoNotRec::Type type);
    const SoAuditorList& getAuditors() const { return auditors_; }

    virtual SbName getName() const;
    // Stores a corrected name when `name` is not a valid one ("3d" -> "_3d");
    // an empty name removes the name.
    virtual void setName(const SbName& name);
    // Most recently named object of that name derived from `type`, or null.
    static SoBase* getNamedBase(const SbName& name, SoType type);
    // Appends every such object, most recently named first; returns how many.
    static int getNamedBases(const SbName& name, SoBaseList& list, SoType type);

    // The keyword the object is written under: its type's name by default.
    virtual const char* getFileFormatName() const;

    // Write bookkeeping: counting pass, then writing pass.
    virtual void addWriteReference(SoOutput* out, bool isFromField = false);
    bool shouldWrite();
    bool hasMultipleWriteRefs() const { return (state_ & kMultiRefBit) != 0; }
    // Whether another node taking part in the write under way bears this
    // object's name (then the name alone does not tell them apart).
    bool isNameSharedInWrite() const;
    static void incrementCurrentWriteCounter() { ++currentWriteCounter; }
    static void decrementCurrentWriteCounter() { --currentWriteCounter; }
    static uint32_t getCurrentWriteCounter() { return currentWriteCounter; }

    // Reads one object record (a new object, DEF, USE or NULL) that must
    // derive from expectedType; base is null for NULL or at the end of the
    // records. The object comes back with a reference count of 0.
    static SbBool read(SoInput* in, SoBase*& base, SoType expectedType);
    // Reads a record where a value must stand: "NULL" (base null) or an
    // object; anything else, the end of the input included, is a read error.
    static SbBool readRequired(SoInput* in, SoBase*& base, SoType expectedType);
    // Reads the source of a field connection. Only here may a USE name an
    // object whose own record is still being read (a field connected from
    // another field of its node), and only when that is not an engine, which
    // its connections would keep alive.
    static SbBool readConnectionSource(SoInput* in, SoBase*& base, SoType expectedType);
    // Whether the object's own record is being read now (it encloses the
    // record being read).
    static SbBool isBeingRead(const SoBase* object);

    // Text put between a written name and its instance number ("+" at start).
    static void setInstancePrefix(const SbString& prefix) { instancePrefix = prefix; }
    static const SbString& getInstancePrefix() { return instancePrefix; }

protected:
    SoBase();
    virtual ~SoBase();

    // Tells sensors watching the object that it dies, then deletes it.
    virtual void destroy();
    // Reads the body of the object's record in a scene file.
    virtual bool readInstance(SoInput* in, unsigned short flags) = 0;

    static void addName(SoBase* object, const char* name);
    static void removeName(SoBase* object, const char* name);

    // The start of the object's record; TRUE when nothing more is to be
    // written (not written at all, or written as a USE reference).
    SbBool writeHeader(SoOutput* out, SbBool isGroup, SbBool isEngine);
    void writeFooter(SoOutput* out) const;
    // Whether the object was counted already in the current write.
    bool countedInThisWrite() const {
        return (state_ & kWriteCounterMask) == (currentWriteCounter & kWriteCounterMask);
    }

private:
    static constexpr uint32_t kWriteCounterMask = 0x1fffffffu;
    static constexpr uint32_t kHasNameBit = 1u << 29;
    static constexpr uint32_t kMultiRefBit = 1u << 30;
    static constexpr uint32_t kConnectionRefBit = 1u << 31;

    static SbBool readOptional(SoInput* in, SoBase*& base, SoType expectedType,
                               bool connectionSource);
    static SbBool readRecord(SoInput* in, const SbName& className, SoBase*& base,
                             SoType expectedType, bool connectionSource);
    static SbBool readReference(SoInput* in, SoBase*& base, bool connectionSource);
    static SbBool readBase(SoInput* in, SbName& className, SoBase*& base);
    static SbBool readBaseInstance(SoInput* in, const SbName& className, const SbName& refName,
                                   SoBase*& base);
    static SoBase* createInstance(SoInput* in, const SbName& className, unsigned short ioFlags);
    static void flushInput(SoInput* in);
    void writeDef(SoOutput* out, int id) const;
    void writeRef(SoOutput* out, int id) const;
    void writeAnnotation(SoOutput* out) const;

    static SoType classTypeId;
    static uint32_t currentWriteCounter;
    static SbString instancePrefix;

    mutable int32_t refCount_ = 0;
    SoAuditorList auditors_;
    uint32_t state_ = 0;
};
