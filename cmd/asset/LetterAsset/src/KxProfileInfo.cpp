/*
 * Shares one reference-counted profile representation among the letters that use the same profile
 * type. A KxProfileInfo is a thin handle: findProfile looks the type's name up in a process-wide
 * cache or builds a KxProfileInfoRep, and the last unref removes and deletes it. Building a rep
 * instantiates a prototype, whose definition is loaded on first need and kept in a static, and
 * fills its prof field from a constant table. The cache has no lock, so handles belong on one
 * thread.
 */
#include <LetterAsset/KxProfileInfo.h>
#include <framework/KxElement.h>
#include <framework/KxProtoFile.h>
#include <managers/KxErrorMgr.h>
#include <scenecore/SbName.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr unsigned long kProfileMissingProtoMessage = 4;

// A point pairs a fraction of the extrusion depth, 0 at the front and 1 at the back, with an
// outline offset that is later multiplied by the profile scale. Each table starts and ends with
// offset 0, so the front and back faces keep the plain outline.
const float gFlatProfile[][2] = {{0, 0}, {1, 0}};
const float gBevelProfile[][2] = {{0, 0}, {0.2f, 1}, {0.8f, 1}, {1, 0}};
const float gCurvedProfile[][2] = {{0, 0}, {0.2f, 0.6f}, {0.5f, 1}, {0.8f, 0.6f}, {1, 0}};
const float gAngleProfile[][2] = {{0, 0}, {0.5f, 1}, {1, 0}};
const float gIBeamProfile[][2] = {{0, 0},    {0, 1},    {0.2f, 1}, {0.2f, 0},
                                  {0.8f, 0}, {0.8f, 1}, {1, 1},    {1, 0}};

struct ProfileTable {
    const float (*points)[2];
    int count;
};

// The counts are written by hand and must match the arrays above. NONE and unknown values get an
// empty table, so the filling loop in createProfileProto runs zero times.
ProfileTable tableOf(KxProfileType type) {
    switch (type) {
        case PROFILE_FLAT: return {gFlatProfile, 2};
        case PROFILE_BEVEL: return {gBevelProfile, 4};
        case PROFILE_CURVED: return {gCurvedProfile, 5};
        case PROFILE_ANGLE: return {gAngleProfile, 3};
        case PROFILE_IBEAM: return {gIBeamProfile, 8};
        default: return {nullptr, 0};
    }
}

std::map<std::string, KxProfileInfo::KxProfileInfoRep*>& profileCache() {
    static std::map<std::string, KxProfileInfo::KxProfileInfoRep*> cache;
    return cache;
}

std::string keyOf(const KxProfileType& type) {
    return std::string(static_cast<const char*>(
        QbCharString(KxProfileInfo::KxProfileInfoRep::createUniqueID(type))));
}

}  // namespace

ZvProtoDef* KxProfileInfo::KxProfileInfoRep::mygProtoDef = nullptr;
const char* const KxProfileInfo::KxProfileInfoRep::mygImplFile = "typeProfile.wrl";
const char* const KxProfileInfo::KxProfileInfoRep::mygProtoName = "TypeProfile";

KxProfileInfo::KxProfileInfo(const KxProfileType& type) : rep(findProfile(type)) {}
KxProfileInfo::KxProfileInfo(const KxProfileInfo& other) : rep(other.rep) { ++rep->refCount; }

KxProfileInfo& KxProfileInfo::operator=(const KxProfileInfo& other) {
    // Counting other first makes self-assignment work: with a single handle, dropping first would
    // bring the count to 0 and delete the rep about to be assigned.
    ++other.rep->refCount;
    rep->unref();
    rep = other.rep;
    return *this;
}

KxProfileInfo::~KxProfileInfo() { rep->unref(); }

void KxProfileInfo::setProfileType(const KxProfileType& type) {
    if (type == rep->profileType) return;
    KxProfileInfoRep* old = rep;
    rep = findProfile(type);
    old->unref();
}

const KxProfileType& KxProfileInfo::getProfileType() const { return rep->profileType; }
const ZvProtoUse* KxProfileInfo::getProtoUse() const { return rep->protoUse; }
const SoMFVec2f* KxProfileInfo::getProfField() const { return rep->profField; }
const SoMFInt32* KxProfileInfo::getColorIndexField() const { return rep->colorIndexField; }
unsigned long KxProfileInfo::getRefCount() const { return rep->refCount; }
QbString KxProfileInfo::write() const { return rep->write(); }

void KxProfileInfo::read(QbString& text) {
    QbString token;
    KxElement::getToken(text, token, 0);  // class name
    KxElement::getToken(text, token, 0);  // version
    // Clearing the token keeps the version text from being taken for the type if the next call
    // stores nothing.
    token = QbString();
    KxElement::getToken(text, token, 0);
    // A missing or unreadable type gives NONE.
    const auto type =
        static_cast<KxProfileType>(std::atoi(static_cast<const char*>(QbCharString(token))));
    KxProfileInfoRep* old = rep;
    rep = findProfile(type);
    old->unref();
}

bool KxProfileInfo::isCached(const KxProfileType& type) {
    return profileCache().count(keyOf(type)) != 0;
}

void KxProfileInfo::releaseProtoDef() {
    if (KxProfileInfoRep::mygProtoDef != nullptr) KxProfileInfoRep::mygProtoDef->unref();
    KxProfileInfoRep::mygProtoDef = nullptr;
}

// A hit adds the caller's reference here, while a new rep is returned as built, so its starting
// count must already stand for the first handle. Either way the caller owns one reference and ends
// it with unref.
KxProfileInfo::KxProfileInfoRep* KxProfileInfo::findProfile(const KxProfileType& type) {
    auto it = profileCache().find(keyOf(type));
    if (it != profileCache().end()) {
        ++it->second->refCount;
        return it->second;
    }
    auto* rep = new KxProfileInfoRep(type);
    profileCache()[keyOf(type)] = rep;
    return rep;
}

KxProfileInfo::KxProfileInfoRep::KxProfileInfoRep(const KxProfileType& type) : profileType(type) {
    createProfileProto();
}

KxProfileInfo::KxProfileInfoRep::~KxProfileInfoRep() {
    if (protoUse != nullptr) protoUse->unref();
}

void KxProfileInfo::KxProfileInfoRep::unref() {
    if (--refCount != 0) return;
    // Only this representation's own entry leaves the cache: an entry that
    // names another one belongs to handles still holding it.
    auto& cache = profileCache();
    auto it = cache.find(keyOf(profileType));
    if (it != cache.end() && it->second == this) cache.erase(it);
    delete this;
}

// The name serves as cache key and as suffix of the node name. Value 2 gives BEVEL, and anything
// outside 0 to 5 shares the single key BOGUS.
QbString KxProfileInfo::KxProfileInfoRep::createUniqueID(const KxProfileType& type) {
    static const char* const names[] = {"NONE", "FLAT", "BEVEL", "CURVED", "ANGLE", "IBEAM"};
    const int value = static_cast<int>(type);
    return QbString(value >= 0 && value <= 5 ? names[value] : "BOGUS");
}

// Type value 2 becomes "KxProfileInfo 1 2", the three tokens that read expects. The enum's number
// is stored, so renumbering the enum would change the meaning of saved text.
QbString KxProfileInfo::KxProfileInfoRep::write() const {
    return QbString(("KxProfileInfo 1 " + std::to_string(static_cast<int>(profileType))).c_str());
}

void KxProfileInfo::KxProfileInfoRep::createProfileProto() {
    protoUse = nullptr;
    profField = nullptr;
    colorIndexField = nullptr;
    if (profileType == PROFILE_NONE) return;
    if (mygProtoDef == nullptr)
        mygProtoDef = KxLoadProtoDef(QbString(mygImplFile), QbString(mygProtoName));
    if (mygProtoDef == nullptr) {
        KxErrorMgr::postErrorMessage(QbString("LetterAsset"), kProfileMissingProtoMessage, nullptr,
                                     0);
        return;
    }
    protoUse = new ZvProtoUse(mygProtoDef);
    protoUse->ref();
    protoUse->setName(SbName((std::string("PROFILE") +
                              static_cast<const char*>(QbCharString(createUniqueID(profileType))))
                                 .c_str()));
    profField = dynamic_cast<SoMFVec2f*>(KxElement::findFieldByName(QbString("prof"), protoUse));
    colorIndexField =
        dynamic_cast<SoMFInt32*>(KxElement::findFieldByName(QbString("profColorIndex"), protoUse));
    // Both fields are kept or neither, so finding one of them non-null is enough for a caller.
    if (profField == nullptr || colorIndexField == nullptr) {
        profField = nullptr;
        colorIndexField = nullptr;
        return;
    }
    profField->setNum(0);
    colorIndexField->setNum(0);
    const ProfileTable table = tableOf(profileType);
    for (int i = 0; i < table.count; ++i)
        profField->set1Value(i, table.points[i][0], table.points[i][1]);
}
