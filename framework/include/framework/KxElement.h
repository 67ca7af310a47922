#pragma once
// The base of every document element (assets, effects, sub-effects, wires,
// in the framework and in plug-ins): its id, its user name with a numbered
// default, its document, its generic data, the two-phase teardown and the
// base part of its record in the project's element database. Subclasses
// append their parts to the record after the base part.

#include <basics/QbCallbackObj.h>
#include <basics/QbDictionaryOf.h>
#include <basics/QbString.h>
#include <framework/KxElementId.h>
#include <framework/KxElementType.h>

#include <cstdint>

class KxElement;
class KxGenericDataContainer;
class KxMetaMgr;
class SoField;
class SoNode;
class ZvCullingGroup;
class ZvProtoUse;

// Numbers of a record being read, mapped to the elements made from them.
using KxElementIdMap = QbDictionaryOf<unsigned long, KxElement*>;

class KxElement : public QbCallbackObj {
public:
    enum KxWriteKind { SAVE = 0, SAVE_COPY = 1 };

    static const char* const NAME_ID_STRING;

    KxElement(KxMetaMgr* metaMgr, KxElementType type);
    ~KxElement() override;
    KxElement(const KxElement&) = delete;
    KxElement& operator=(const KxElement&) = delete;

    static KxElementType getClassTypeId();
    virtual KxElementType getTypeId() const { return getClassTypeId(); }
    bool isOfType(KxElementType type) const { return getTypeId().isDerivedFrom(type); }

    // First phase of teardown: releases what the element holds in the
    // document; the owner deletes it afterwards.
    void destroy();
    virtual void destroyMe() {}

    const KxElementId* getId() const { return id; }
    virtual void setId(const KxElementId& other) { *id = other; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    virtual void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }

    // Backquotes delimit names in records, so they are stored as apostrophes.
    virtual void setName(const QbString& text);
    virtual QbString getName() const;
    virtual QbString getDefaultName() const { return QbString(); }
    bool isDefaultName() const { return name.getLength() == 0; }
    int32_t getDefaultNameIndex() const { return defaultNameIndex; }
    void setDefaultNameIndex(int32_t index) { defaultNameIndex = index; }

    virtual void preWrite(KxWriteKind) {}
    virtual void postWrite(KxWriteKind) {}
    virtual void write(QbString& out);
    // Consumes the base part from the front of `text`; 1 for success.
    virtual int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                             ZvCullingGroup* cullingGroup, int fileVersion);
    // The element the next record describes, or null: with `success` 1 when
    // the database has ended, 0 when the record is bad.
    static KxElement* createAndReadInstance(QbString& text, KxElementIdMap& idMap, int& success,
                                            KxMetaMgr* mgr, ZvCullingGroup* cullingGroup,
                                            int fileVersion);

    static bool getToken(QbString& text, QbString& token, int quoted);
    static void putBackToken(QbString& text, const QbString& token, int quoted);

    // Generic data: named containers other modules attach (owned).
    void putGenericData(const QbString& dataName, KxGenericDataContainer* container);
    KxGenericDataContainer* getGenericData(const QbString& dataName) const;
    // The caller owns the container handed back.
    KxGenericDataContainer* removeGenericData(const QbString& dataName);
    void writeGenericData(QbString& out) const;
    bool readGenericData(QbString& text, int fileVersion);

    static SoField* findFieldByName(const QbString& fieldName, SoNode* node);
    // Every node field below `root` (through the nodes fields hold, group
    // children too) that holds `old` holds `fresh` after: the reader
    // replaces the instances a file had, which other nodes name.
    static void redirectNode(SoNode* root, SoNode* old, SoNode* fresh);
    // Drops an element about to go from the numbers of a record being read.
    static void forgetElement(KxElementIdMap& idMap, const KxElement* element);
    // Frees an element read but not kept: out of the map, unhooked from the
    // elements its read linked it to, torn down and deleted.
    static void discardRead(KxElementIdMap& idMap, KxElement* element);
    // Undoes the links a successful read made to other elements (a wire
    // registers with the effects at its ends).
    virtual void unlinkAfterRead() {}

protected:
    uint32_t getOrigId() const { return fileNumber; }
    static void copyProtoFields(ZvProtoUse* source, ZvProtoUse* destination);

private:
    static KxElement* createInstance(KxMetaMgr* mgr, const QbString& typeName);

    uint32_t fileNumber = 0;
    QbString name;
    int32_t defaultNameIndex = -1;
    KxElementId* id;
    KxMetaMgr* metaMgr;
    QbDictionaryOf<QbString, KxGenericDataContainer*> genericData;
};
