#pragma once
// A counted handle on a bevel profile: the polyline that says how far the
// side of an extruded character stands out along its depth. One profile per
// type exists at a time, its points in a TypeProfile PROTO instance, shared
// by every handle of that type. Used by the text formats and the characters.

#include <basics/QbString.h>

class SoMFInt32;
class SoMFVec2f;
class ZvProtoDef;
class ZvProtoUse;

// Any other value stands for an unknown type ("BOGUS"), kept as read.
enum KxProfileType : int {
    PROFILE_NONE = 0,
    PROFILE_FLAT = 1,
    PROFILE_BEVEL = 2,
    PROFILE_CURVED = 3,
    PROFILE_ANGLE = 4,
    PROFILE_IBEAM = 5
};

class KxProfileInfo {
public:
    class KxProfileInfoRep;

    explicit KxProfileInfo(const KxProfileType& type);
    KxProfileInfo(const KxProfileInfo& other);
    KxProfileInfo& operator=(const KxProfileInfo& other);
    virtual ~KxProfileInfo();

    bool operator==(const KxProfileInfo& other) const { return rep == other.rep; }
    bool operator!=(const KxProfileInfo& other) const { return rep != other.rep; }

    void setProfileType(const KxProfileType& type);
    const KxProfileType& getProfileType() const;

    // Null for NONE and when the PROTO could not be loaded.
    const ZvProtoUse* getProtoUse() const;
    const SoMFVec2f* getProfField() const;
    const SoMFInt32* getColorIndexField() const;
    unsigned long getRefCount() const;

    // "KxProfileInfo 1 <type>".
    QbString write() const;
    // Parses a profile record from the front of `text` and removes it.
    void read(QbString& text);

    static bool isCached(const KxProfileType& type);
    static void releaseProtoDef();

private:
    static KxProfileInfoRep* findProfile(const KxProfileType& type);

    KxProfileInfoRep* rep;
};

class KxProfileInfo::KxProfileInfoRep {
public:
    explicit KxProfileInfoRep(const KxProfileType& type);
    ~KxProfileInfoRep();
    KxProfileInfoRep(const KxProfileInfoRep&) = delete;
    KxProfileInfoRep& operator=(const KxProfileInfoRep&) = delete;

    void unref();
    // "NONE", "FLAT", ... and "BOGUS" for any other value.
    static QbString createUniqueID(const KxProfileType& type);
    QbString write() const;

    KxProfileType profileType;
    unsigned long refCount = 1;
    ZvProtoUse* protoUse = nullptr;
    SoMFVec2f* profField = nullptr;
    SoMFInt32* colorIndexField = nullptr;

    static ZvProtoDef* mygProtoDef;
    static const char* const mygImplFile;
    static const char* const mygProtoName;

private:
    void createProfileProto();
};
