#pragma once
// A PROTO definition: a node type that a VRML97 file defines itself, under
// its own name, with an interface of declared fields (the definition's own
// field table, whose values are the interface defaults), a body of nodes
// and the IS mappings that tie body fields to interface fields.

#include <scenecore/SoNodeList.h>
#include <scenecore/ZvFieldData.h>
#include <scenecore/ZvNode.h>

#include <vector>

class SbIntList;
class SbStringList;
class ZvProtoDict;
class ZvWriteInfo;

class ZvProtoDef : public ZvNode {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvProtoDef();

    const SbName& getProtoName() const { return name_; }
    void setProtoName(const SbName& name) { name_ = name; }
    ZvFieldData* getInterface() { return &interface_; }
    const ZvFieldData* getInterface() const { return &interface_; }
    const SoFieldData* getFieldData() const override { return &interface_; }
    // The declared kind of an interface field.
    FieldAccess getFieldAccess(const SoField* field) const override;
    FieldAccess getInterfaceAccess(int index) const { return interface_.getFieldAccess(index); }

    // Reads the rest of a PROTO statement after its keyword into the read
    // context's top dictionary.
    static SbBool read(SoInput* in);
    // Reads "IS <name>" after a body field's name, when it is there.
    static SbBool readIS(SoInput* in, const SbName& bodyFieldName, SoField* bodyField, int& error);

    // The top-level nodes of the body, in order.
    const SoNodeList& getBodyNodes() const { return body_; }
    // The type of the first body node; bad for an empty body.
    SoType getType() const;

    int getNumIsMappings() const { return static_cast<int>(isMappings_.size()); }
    void getIsMapping(int i, SoField*& bodyField, int& interfaceIndex) const;
    void addIsMapping(SoField* bodyField, int interfaceIndex);
    // TRUE when the body field has any mapping; appends their names and kinds.
    SbBool isIS(SoField* bodyField, SbStringList& interfaceNames, SbIntList& accessKinds) const;
    // Which ways a mapping to that interface field passes values.
    void getWhichIsMapRoutes(int interfaceIndex, int& in, int& out) const;
    ZvProtoDict* getPrototypeDictionary() const { return ownDictionary_; }
    // For walks that follow routes (the publisher): every mapping becomes a
    // registered route between the interface field and the body field, and
    // back. Change callbacks stay off meanwhile.
    void moveIsMappingsToRoutes();
    void moveRoutesToIsMappings();
    SbBool areIsMappingsRoutes() const { return mappingsAreRoutes_; }

    // Only inside a VRML97 write: counted once per write (saved for the
    // scope being counted, then its interface values, nested definitions
    // and body); written as "PROTO", the interface, then the body with its
    // own definitions and routes.
    void write(SoWriteAction* action) override;
    void markForWriting(int flag) { markedForWriting_ = flag; }
    int isMarkedForWriting() const { return markedForWriting_; }
    // The end of a write: definitions counted but not written lose their
    // marks and lists.
    static void endWrite();

protected:
    ~ZvProtoDef() override;
    // Name, "[", the interface and "]"; values only with readValues.
    SbBool readNameAndInterface(SoInput* in, SbBool readValues);
    // Marks the definition and saves it for the scope being counted; FALSE
    // when it was already counted in this write.
    SbBool countOnce();
    // The keyword, the name and the interface in brackets.
    void writeNameAndInterface(SoOutput* out, const char* keyword, SbBool writeValues);
    void clearWriteState();

private:
    SbBool readContents(SoInput* in);

    static inline SoType classTypeId = SoType::badType();

    SbName name_;
    ZvFieldData interface_;
    SoNodeList body_;
    std::vector<std::pair<SoField*, int>> isMappings_;
    ZvProtoDict* ownDictionary_ = nullptr;
    int markedForWriting_ = 0;
    SbBool mappingsAreRoutes_ = FALSE;
    // This definition's scope while it is counted and written.
    ZvWriteInfo* writeInfo_ = nullptr;
    // The definitions marked in the write under way.
    static inline SoNodeList* marked = nullptr;
};
