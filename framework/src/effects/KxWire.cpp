/*
 * Connects one effect's output to another effect's input, keeping each end as an effect pointer
 * and an index and copying the link into the scene as a ZvRoute between the two fields. The ends
 * come from the constructor or from readInstance, and both paths also enter the wire in the
 * effects' own wire lists. No field pointer is kept: createRoute and deleteRoute look the fields
 * up again, so the route has to be removed while both ends are still set. write stores effect
 * numbers and tap names, the form readInstance takes from version 6 on.
 */
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxWire.h>
#include <scenecore/ZvRoute.h>

#include <cstdio>
#include <cstdlib>

KX_ELEMENT_SOURCE(KxWire, KxSelectableElement, &KxWire::createInstance);

namespace {
// The effect numbered `token` in the map, or null.
KxEffect* effectNumbered(const QbString& token, KxElementIdMap& idMap) {
    const QbCharString text(token);
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    // Text without a leading number parses as 0 and leaves here along with negatives; 4294967295
    // is the largest number let through.
    if (number <= 0 || number > 0xFFFFFFFFLL) return nullptr;
    const auto key = static_cast<unsigned long>(number);
    if (!idMap.isMember(key)) return nullptr;
    KxElement* element = idMap.get(key);
    if (element == nullptr || !element->isOfType(KxEffect::getClassTypeId())) return nullptr;
    return static_cast<KxEffect*>(element);
}

// Reads a tap: before version 6 an index below `count`, from 6 a name that
// `find` resolves. Without an effect any token is accepted.
template <class Find>
bool readTap(QbString& text, int fileVersion, KxEffect* effect, uint32_t count, Find find,
             uint32_t& index) {
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return false;
    if (fileVersion < 6) {
        const QbCharString digits(token);
        const long long value = std::strtoll(digits, nullptr, 10);
        if (value < 0 || value > 0xFFFFFFFFLL) return false;
        index = static_cast<uint32_t>(value);
        // With a count of 2, tokens 0 and 1 pass and 2 fails.
        return effect == nullptr || index < count;
    }
    // The token is already consumed, so reading can go on after an unknown effect, and index keeps
    // the caller's value.
    if (effect == nullptr) return true;
    const long found = find(token);
    if (found < 0) return false;
    index = static_cast<uint32_t>(found);
    return true;
}
}  // namespace

KxWire::KxWire(KxMetaMgr* mgr) : KxSelectableElement(mgr, KxWire::getClassTypeId()) {}

KxWire::KxWire(KxMetaMgr* mgr, KxEffect* from, uint32_t fromTap, KxEffect* to, uint32_t toTap)
    : KxSelectableElement(mgr, KxWire::getClassTypeId()),
      fromEffect(from),
      toEffect(to),
      fromIndex(fromTap),
      toIndex(toTap) {
    createRoute();
    if (toEffect != nullptr) toEffect->addInputWire(this);
    if (fromEffect != nullptr) fromEffect->addOutputWire(this);
}

// Takes down the route alone; the effects' wire lists are left as they are, so cleanUpConnections
// is a separate call.
KxWire::~KxWire() { deleteRoute(); }

KxElement* KxWire::createInstance(KxMetaMgr* mgr) { return new KxWire(mgr); }

QbString KxWire::getFromName() const {
    KxEffectPolicy* policy = fromEffect != nullptr ? fromEffect->getPolicy() : nullptr;
    const KxEffectPolicy::ConnectionDesc* desc =
        policy != nullptr ? policy->getOutput(fromIndex) : nullptr;
    return desc != nullptr ? desc->name : QbString();
}

QbString KxWire::getToName() const {
    KxEffectPolicy* policy = toEffect != nullptr ? toEffect->getPolicy() : nullptr;
    const KxEffectPolicy::ConnectionDesc* desc =
        policy != nullptr ? policy->getInput(toIndex) : nullptr;
    return desc != nullptr ? desc->name : QbString();
}

SoField* KxWire::getFromField() const {
    return fromEffect != nullptr ? fromEffect->findOutputField(fromIndex) : nullptr;
}

SoField* KxWire::getToField() const {
    return toEffect != nullptr ? toEffect->findInputField(toIndex) : nullptr;
}

void KxWire::createRoute() {
    SoField* from = getFromField();
    SoField* to = getToField();
    // Fields of different types leave the wire without a route.
    if (from != nullptr && to != nullptr) ZvRoute::add(from, to, 1, 1, 1);
}

void KxWire::deleteRoute() {
    SoField* from = getFromField();
    SoField* to = getToField();
    if (from != nullptr && to != nullptr && ZvRoute::routeExists(from, to))
        ZvRoute::remove(from, to);
}

// Takes the wire out of the lists of its effects, passing over beingRemoved. For a wire from A to
// B with A being removed, B alone is told; with null both are.
void KxWire::cleanUpConnections(KxEffect* beingRemoved) {
    // A wire looping back to one effect leaves both of its lists, whichever effect is being
    // removed.
    if (fromEffect != nullptr && fromEffect == toEffect) {
        fromEffect->deleteInputWire(this);
        fromEffect->deleteOutputWire(this);
        return;
    }
    if (toEffect != nullptr && toEffect != beingRemoved) toEffect->deleteInputWire(this);
    if (fromEffect != nullptr && fromEffect != beingRemoved) fromEffect->deleteOutputWire(this);
}

void KxWire::write(QbString& out) {
    if (fromEffect == nullptr || toEffect == nullptr) return;
    KxSelectableElement::write(out);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u ", fromEffect->getId()->getIdNum());
    out += QbString(buffer) + getFromName() + " ";
    std::snprintf(buffer, sizeof buffer, "%u ", toEffect->getId()->getIdNum());
    out += QbString(buffer) + getToName() + "\n";
}

int KxWire::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                         ZvCullingGroup* cullingGroup, int fileVersion) {
    if (KxSelectableElement::readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0)
        return 0;
    QbString token;
    if (!getToken(text, token, 0)) return 0;
    // An unknown number is no failure: the end stays null and its tap token is still read.
    KxEffect* from = effectNumbered(token, idMap);
    KxEffectPolicy* fromPolicy = from != nullptr ? from->getPolicy() : nullptr;
    if (from != nullptr && fromPolicy == nullptr) return 0;
    uint32_t fromTap = 0;
    if (!readTap(
            text, fileVersion, from, from != nullptr ? fromPolicy->getNumOutputs() : 0,
            [from](const QbString& tapName) { return from->findOutputIndex(tapName); }, fromTap))
        return 0;
    if (!getToken(text, token, 0)) return 0;
    KxEffect* to = effectNumbered(token, idMap);
    KxEffectPolicy* toPolicy = to != nullptr ? to->getPolicy() : nullptr;
    if (to != nullptr && toPolicy == nullptr) return 0;
    uint32_t toTap = 0;
    if (!readTap(
            text, fileVersion, to, to != nullptr ? toPolicy->getNumInputs() : 0,
            [to](const QbString& tapName) { return to->findInputIndex(tapName); }, toTap))
        return 0;
    // The ends are stored after both have parsed, so a read that fails on one leaves them as they
    // were.
    fromEffect = from;
    toEffect = to;
    fromIndex = fromTap;
    toIndex = toTap;
    // With one end missing the wire still reads successfully, but gets no route and enters neither
    // effect's list.
    if (fromEffect != nullptr && toEffect != nullptr) {
        createRoute();
        fromEffect->addOutputWire(this);
        toEffect->addInputWire(this);
    }
    return 1;
}

void KxWire::unlinkAfterRead() {
    // Route and lists are found through the two pointers, so those are cleared last; the
    // destructor then finds no fields and does nothing more.
    deleteRoute();
    cleanUpConnections(nullptr);
    fromEffect = nullptr;
    toEffect = nullptr;
}

void KxWire::updateProperties(KxCPropertySheet* sheet, bool notify) {
    KxSelectableElement::updateProperties(sheet, notify);
}
