#pragma once
// Records of a change travelling through the scene: one record per object it
// passes, so receivers can tell where it came from and by which route.
// Records live on the stack of the notify calls, valid only during the change.

#include <cstdint>

class SoBase;
class SoField;

class SoNotRec {
public:
    // The route by which the record's object reached its receiver; also the
    // type of an auditor. Sensor and field layers test these numbers.
    enum Type {
        CONTAINER = 0,  // the object holds the changed field (or started the change)
        PARENT = 1,     // a child notified its parent group
        SENSOR = 2,     // a data sensor watches the object
        FIELD = 3,      // a field refers to the object or is connected from it
        ENGINE = 4,     // a field is connected from an output of the engine
    };

    explicit SoNotRec(SoBase* base) : base_(base) {}

    SoBase* getBase() const { return base_; }
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    const SoNotRec* getPrevious() const { return previous_; }
    void setPrevious(const SoNotRec* previous) { previous_ = previous; }

private:
    SoBase* base_;
    Type type_ = CONTAINER;
    const SoNotRec* previous_ = nullptr;
};

class SoNotList {
public:
    // Empty, stamped with the node identity counter's current value.
    SoNotList();
    SoNotList(const SoNotList& other) = default;
    SoNotList& operator=(const SoNotList& other) = default;

    void append(SoNotRec* rec);
    // A field notifying its container: the record becomes first-at-node.
    void appendField(SoNotRec* rec, SoField* field);
    void setLastType(SoNotRec::Type type) { last_->setType(type); }
    void clearFirstAtNode() { firstAtNode_ = nullptr; }

    SoNotRec* getFirstRec() const { return first_; }
    SoNotRec* getLastRec() const { return last_; }
    SoNotRec* getFirstRecAtNode() const { return firstAtNode_; }
    SoField* getLastField() const { return lastField_; }
    uint64_t getTimeStamp() const { return timeStamp_; }

private:
    SoNotRec* first_ = nullptr;
    SoNotRec* last_ = nullptr;
    SoNotRec* firstAtNode_ = nullptr;
    SoField* lastField_ = nullptr;
    uint64_t timeStamp_;
};
