#pragma once
// Base of every field: a typed value held by a field container (node, engine,
// global field, editor command). A field tells its container and its
// auditors when it changes, can be connected from another field or from an
// engine output (values then arrive lazily, when the field is next read), and
// is read from and written to scene files.

#include <cstdint>

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoType.h>

class SoAuditorList;
class SoEngineOutput;
class SoFieldContainer;
class SoFieldList;
class SoInput;
class SoOutput;

class SoField {
public:
    virtual ~SoField();
    SoField(const SoField&) = delete;
    SoField& operator=(const SoField&) = delete;

    static void initClass();
    // Registers the field base, the two list bases and every field type.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    SbBool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    void setIgnored(SbBool ignore);
    SbBool isIgnored() const { return has(kIgnored); }
    // Sets the bit only.
    void setDefault(SbBool def) { setFlag(kDefault, def); }
    SbBool isDefault() const { return has(kDefault); }
    SbBool isConnected() const { return has(kConnected); }
    SbBool isConnectedFromEngine() const { return has(kConnected) && has(kFromEngine); }
    SbBool isConnectedFromField() const { return has(kConnected) && !has(kFromEngine); }
    SbBool isConnectionEnabled() const { return has(kConnectionEnabled); }
    SbBool isNotifyEnabled() const { return has(kNotifyEnabled); }
    SbBool isReadOnly() const { return has(kReadOnly); }

    // Returns the previous state; enabling a stale field evaluates it first.
    SbBool enableNotify(SbBool flag);

    SoFieldContainer* getContainer() const;
    // Adopts the field: marks it default and turns its notification on.
    void setContainer(SoFieldContainer* container);

    // Pulls a pending value from the connection.
    void evaluate() const {
        if (has(kStale)) evaluateConnection();
    }

    // Announces a change without changing the value.
    virtual void touch();
    virtual void startNotify();
    virtual void notify(SoNotList* list);
    // +1 when an auditor is added or a connection from this field re-enabled,
    // -1 when one is removed or disabled.
    virtual void connectionStatusChanged(int numConnections) {}

    virtual SbBool isSame(const SoField& other) const = 0;
    virtual void copyFrom(const SoField& other) = 0;
    // Replaces references by their copies during a graph copy.
    virtual void fixCopy(SbBool copyConnections) {}
    virtual SbBool referencesCopy() const;

    // FALSE when no converter exists between the two types.
    SbBool connectFrom(SoField* field);
    SbBool connectFrom(SoEngineOutput* engineOutput);
    void disconnect();
    SbBool getConnectedEngine(SoEngineOutput*& engineOutput) const;
    SbBool getConnectedField(SoField*& field) const;
    // Appends every field connected from this one; returns how many.
    int getForwardConnections(SoFieldList& list) const;
    void enableConnection(SbBool flag);

    void addAuditor(void* auditor, SoNotRec::Type type);
    void removeAuditor(void* auditor, SoNotRec::Type type);

    // Graph copy: connects like `from`, to the copies of its sources.
    void copyConnection(const SoField* from);

    // The value as text, and setting it from text (the file syntax).
    SbBool set(const char* valueString);
    void get(SbString& valueString);

    // Scene files: what follows the field's name, and the whole entry.
    virtual SbBool read(SoInput* in, const SbName& name);
    virtual void write(SoOutput* out, const SbName& name) const;
    // The value alone, as write() puts it after the name.
    void writeValueOnly(SoOutput* out) const {
        evaluate();
        writeValue(out);
    }
    virtual void countWriteRefs(SoOutput* out) const;
    // Whether the field belongs in a written file.
    SbBool shouldWrite() const;

protected:
    SoField();

    // Disconnects the field and tells its auditors that it dies. Concrete
    // fields call it first in their destructors, while their value is
    // still there for fields that pull it on the way out.
    void prepareForDestruction();

    // Every value setter ends here; reading passes FALSE.
    void valueChanged(SbBool resetDefault = TRUE);

    // For fields that route some changes themselves: whether notify() would
    // drop this one (stale, off, written by an engine, or come through a
    // disabled connection), and handing a change to the auditors alone, the
    // field marked as changed and its container not told (FALSE, and nothing
    // done, when the field has no auditors).
    SbBool ignoresNotification(const SoNotList* list) const;
    SbBool notifyAuditorsOnly(SoNotList* list);

    virtual void evaluateConnection() const;
    virtual SbBool readValue(SoInput* in) = 0;
    virtual SbBool readConnection(SoInput* in);
    virtual void writeValue(SoOutput* out) const = 0;
    virtual void writeConnection(SoOutput* out) const;

private:
    friend class SoEngine;
    friend class SoEngineOutput;

    enum Flag : uint32_t {
        kDefault = 1u << 0,
        kIgnored = 1u << 1,
        kConnected = 1u << 2,
        kConverted = 1u << 3,
        kFromEngine = 1u << 4,
        kConnectionEnabled = 1u << 5,
        kNotifyEnabled = 1u << 6,
        kHasAuditors = 1u << 7,
        kEngineWriting = 1u << 8,
        kReadOnly = 1u << 9,
        kStale = 1u << 10,
    };

    // Created on first need and kept while the field lives.
    struct AuditorInfo;

    SbBool has(uint32_t flag) const { return (flags_ & flag) != 0; }
    void setFlag(uint32_t flag, SbBool on) const {
        if (on)
            flags_ |= flag;
        else
            flags_ &= ~flag;
    }
    AuditorInfo* auditorInfo() const;
    AuditorInfo* createAuditorInfo();
    void setEngineWriting(SbBool on) { setFlag(kEngineWriting, on); }
    // Follows converters back to the first source: its container and the
    // name of the source field or output.
    SbBool getConnectionInfo(SoFieldContainer*& container, SbName& name) const;
    static SoField* converterSourceField(const SoField* converterInput);

    static SoType classTypeId;

    mutable uint32_t flags_;
    // The container, or the auditor record once there is one.
    void* container_ = nullptr;
};
