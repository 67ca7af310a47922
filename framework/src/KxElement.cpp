/*
 * Gives elements their identity, name, attached data containers and text record, and offers
 * helpers that work on the fields of scene nodes. createAndReadInstance takes the type name from
 * the front of the text, creates the element through the type table and lets readInstance consume
 * the rest; getToken shortens the text as it goes, so the reads must follow the order of the
 * writes. Elements that were read enter an id map under their number in the file. A read that
 * fails midway is undone by discardRead.
 */
#include <basics/QbHashOnString.h>
#include <framework/KxElement.h>
#include <framework/KxGenericDataContainer.h>
#include <framework/KxHashOnUint32_t.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <set>
#include <vector>

const char* const KxElement::NAME_ID_STRING = "name";

KxElementType KxElement::getClassTypeId() {
    // Registered on the first call, so other types can name it as parent during static
    // initialisation. It has no create function, so a record of this type cannot be instantiated.
    static KxElementType type =
        KxElementType::createType(KxElementType::badType(), "KxElement", nullptr);
    return type;
}

namespace {
void KxElementForceInitOfTypeID() { KxElement::getClassTypeId(); }
// Registers the type at startup even when nothing else has asked for it by then.
KxStartupTaskRegistrar QbStartupTaskRegistrarForKxElementForceInitOfTypeID(
    "FuncKxElementForceInitOfTypeID", &KxElementForceInitOfTypeID);

constexpr uint32_t kBackquote = '`';

QbString decimal(long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%ld", value);
    return QbString(buffer);
}

// The leading decimal number of a token as atoi reads it, 0 when there is
// none; a number too large for 32 bits reads as 0 too, so it fails as such.
long leadingNumber(const QbString& token) {
    const QbCharString text(token);
    char* end = nullptr;
    // strtoll clamps on overflow, so a number too large even for 64 bits still fails the range
    // test below: 4294967295 and a string of thirty nines both give 0.
    const long long value = std::strtoll(text, &end, 10);
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<long>(value);
}
}  // namespace

KxElement::KxElement(KxMetaMgr* mgr, KxElementType type)
    : id(new KxElementId), metaMgr(mgr), genericData(QbHashOnString()) {
    id->setType(type);
}

KxElement::~KxElement() {
    // The element owns the containers left in the dictionary. One that must outlive it has to be
    // taken out with removeGenericData first.
    QbIteratorOnDictionaryOf<QbString, KxGenericDataContainer*> it(genericData);
    for (; !it.isDone(); it.next()) delete it.get();
    genericData.removeAll();
    delete id;
}

void KxElement::destroy() {
    // The element's own clean-up runs first, while its manager and containers are still in place.
    // The containers are only told here; the destructor deletes them.
    destroyMe();
    QbIteratorOnDictionaryOf<QbString, KxGenericDataContainer*> it(genericData);
    for (; !it.isDone(); it.next()) it.get()->destroyMe();
    metaMgr = nullptr;
}

void KxElement::setName(const QbString& text) {
    name = text;
    // The backquote delimits the name in the written record, so one inside the name would end it
    // early on reading. A name a`b is kept as a'b.
    for (uint32_t i = 0; i < name.getLength(); ++i)
        if (name.get(i) == kBackquote) name.set(i, '\'');
}

QbString KxElement::getName() const {
    if (name.getLength() != 0) return name;
    // A negative index means that no number is appended; index 2 gives the default name followed
    // by " 2".
    if (defaultNameIndex < 0) return getDefaultName();
    return getDefaultName() + QbString(" ") + decimal(defaultNameIndex);
}

void KxElement::write(QbString& out) {
    out += getTypeId().getName();
    // The keyword and the quoted name are left out for an unnamed element. readInstance tells the
    // two forms apart by whether the next token is the keyword or a number.
    if (name.getLength() != 0) out += QbString(" ") + NAME_ID_STRING + " `" + name + "`";
    // The doubled blanks this leaves between the numbers do no harm, because getToken skips
    // leading white space.
    out += QbString(" ") + decimal(static_cast<long>(id->getIdNum())) + " ";
    out += QbString(" ") + decimal(defaultNameIndex) + " ";
}

int KxElement::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr*, ZvCullingGroup*,
                            int fileVersion) {
    QbString token;
    // The type name is already consumed here, so this token is either the name keyword or the
    // element number.
    if (!getToken(text, token, 0)) return 0;
    if (token == QbString(NAME_ID_STRING)) {
        QbString quoted;
        if (!getToken(text, quoted, 1)) return 0;
        setName(quoted);
        if (!getToken(text, token, 0)) return 0;
    }
    // A bad number makes the result 0, yet reading goes on, so the default name index behind it is
    // consumed as well.
    int result = 1;
    const long number = leadingNumber(token);
    // Numbers are written unsigned; anything at or below 0 is no element number.
    if (number <= 0) result = 0;
    fileNumber = number > 0 ? static_cast<uint32_t>(number) : 0;
    // The element is in the map before the rest of its record is read, which is why a failed read
    // has to take it out again.
    if (number > 0) idMap.insert(static_cast<unsigned long>(number), this);
    // Records before version 16 carry no default name index; -1 makes getName leave the number
    // off.
    if (fileVersion >= 16) {
        if (!getToken(text, token, 0)) return 0;
        defaultNameIndex = static_cast<int32_t>(leadingNumber(token));
    } else {
        defaultNameIndex = -1;
    }
    return result;
}

KxElement* KxElement::createInstance(KxMetaMgr* mgr, const QbString& typeName) {
    const KxElementType type = KxElementType::fromName(typeName);
    if (type.isBad()) return nullptr;
    return type.createInstance(mgr);
}

KxElement* KxElement::createAndReadInstance(QbString& text, KxElementIdMap& idMap, int& success,
                                            KxMetaMgr* mgr, ZvCullingGroup* cullingGroup,
                                            int fileVersion) {
    // A null result with success 1 means that the text held no further token; null with success 0
    // means an unknown type or a bad record.
    success = 1;
    QbString typeName;
    if (!getToken(text, typeName, 0)) return nullptr;
    // The create function gets a null manager here, so a constructor must cope without one. The
    // real manager is set before the record is read.
    KxElement* element = createInstance(nullptr, typeName);
    if (element == nullptr) {
        success = 0;
        return nullptr;
    }
    element->setMetaMgr(mgr);
    if (element->readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0) {
        success = 0;
        discardRead(idMap, element);
        return nullptr;
    }
    return element;
}

void KxElement::forgetElement(KxElementIdMap& idMap, const KxElement* element) {
    // The map must not keep a pointer to an element about to go.
    QbIteratorOnDictionaryOf<unsigned long, KxElement*> it(idMap);
    // The search goes by value, because the caller holds the element and not its key.
    for (; !it.isDone(); it.next())
        if (it.get() == element) {
            // The loop ends right after the removal, so the iterator does not step on through a
            // changed dictionary.
            idMap.remove(it.getKey());
            break;
        }
}

void KxElement::discardRead(KxElementIdMap& idMap, KxElement* element) {
    // The order matters: the map lets go of the element first, then its links to others are
    // undone, then it is destroyed, and the memory goes last.
    forgetElement(idMap, element);
    element->unlinkAfterRead();
    element->destroy();
    delete element;
}

// With quoted 0 the token runs to the next white space, otherwise it is the text between two
// backquotes. From " 12 abc" the plain form takes "12" and leaves " abc". A failed quoted read
// leaves the text untouched; a failed plain read leaves it empty.
bool KxElement::getToken(QbString& text, QbString& token, int quoted) {
    const uint32_t length = text.getLength();
    uint32_t start = 0;
    while (start < length && std::iswspace(static_cast<wint_t>(text.get(start)))) ++start;
    if (quoted == 0) {
        uint32_t end = start;
        while (end < length && !std::iswspace(static_cast<wint_t>(text.get(end)))) ++end;
        token = text(start, end - start);
        text = text(end, length - end);
        return token.getLength() != 0;
    }
    if (start >= length || text.get(start) != kBackquote) return false;
    uint32_t close = start + 1;
    while (close < length && text.get(close) != kBackquote) ++close;
    if (close >= length) return false;
    token = text(start + 1, close - start - 1);
    // Both backquotes are dropped, so putBackToken has to add them again.
    text = text(close + 1, length - close - 1);
    return true;
}

void KxElement::putBackToken(QbString& text, const QbString& token, int quoted) {
    // A plain token is put back without a separator. That works for text as getToken left it,
    // since the white space after the token is still there: "12" before " abc" gives "12 abc".
    if (quoted != 0)
        text = QbString("`") + token + QbString("`") + text;
    else
        text = token + text;
}

void KxElement::putGenericData(const QbString& dataName, KxGenericDataContainer* container) {
    // From here on the element's destructor deletes the container.
    genericData.insert(dataName, container);
}

KxGenericDataContainer* KxElement::getGenericData(const QbString& dataName) const {
    return genericData.isMember(dataName) ? genericData.get(dataName) : nullptr;
}

KxGenericDataContainer* KxElement::removeGenericData(const QbString& dataName) {
    if (!genericData.isMember(dataName)) return nullptr;
    KxGenericDataContainer* container = genericData.get(dataName);
    genericData.remove(dataName);
    // Ownership passes to the caller, because the destructor no longer finds the container.
    return container;
}

void KxElement::writeGenericData(QbString& out) const {
    // The count comes first, since readGenericData uses it to know how many containers follow.
    out += QbString("\n\t") + decimal(static_cast<long>(genericData.getSize())) + "\n";
    QbIteratorOnDictionaryOf<QbString, KxGenericDataContainer*> it(genericData);
    for (; !it.isDone(); it.next()) {
        out += QbString("\t") + it.get()->getTypeName();
        it.get()->write(out);
        out += QbString("\n");
    }
}

bool KxElement::readGenericData(QbString& text, int fileVersion) {
    QbString token;
    // Files before version 4 carry one more token in front of the count.
    if (fileVersion <= 3) getToken(text, token, 0);
    if (!getToken(text, token, 0)) return false;
    const long count = leadingNumber(token);
    if (count < 0) return false;
    for (long i = 0; i < count; ++i) {
        QbString typeName;
        if (!getToken(text, typeName, 0)) return false;
        // A container built with this element as owner enters itself in genericData through its
        // base constructor, so one whose read fails is still deleted with the element.
        KxGenericDataContainer* container = KxGenericDataContainer::createType(typeName, this);
        if (container == nullptr || !container->read(text, fileVersion)) return false;
    }
    return true;
}

void KxElement::redirectNode(SoNode* root, SoNode* old, SoNode* fresh) {
    std::vector<SoNode*> todo{root};
    std::set<SoNode*> seen;
    while (!todo.empty()) {
        SoNode* node = todo.back();
        todo.pop_back();
        // The set of visited nodes keeps shared nodes from being walked twice and ends the walk on
        // cycles. The old node is not entered, so its own fields stay as they are.
        if (node == nullptr || node == old || !seen.insert(node).second) continue;
        SoFieldList fields;
        node->getFields(fields);
        for (int i = 0; i < fields.getLength(); ++i) {
            SoField* field = fields[i];
            if (field->isOfType(SoSFNode::getClassTypeId())) {
                auto* single = static_cast<SoSFNode*>(field);
                if (single->getValue() == old) single->setValue(fresh);
                // The value is read again after the replacement, so the walk goes on into the
                // fresh node and not into the old one.
                todo.push_back(single->getValue());
            } else if (field->isOfType(SoMFNode::getClassTypeId())) {
                auto* list = static_cast<SoMFNode*>(field);
                for (int k = 0; k < list->getNum(); ++k) {
                    if ((*list)[k] == old) list->set1Value(k, fresh);
                    todo.push_back((*list)[k]);
                }
            }
        }
    }
}

SoField* KxElement::findFieldByName(const QbString& fieldName, SoNode* node) {
    if (node == nullptr) return nullptr;
    const SoFieldData* data = node->getFieldData();
    if (data == nullptr) return nullptr;
    const QbCharString wanted(fieldName);
    for (int i = 0; i < data->getNumFields(); ++i)
        if (std::strcmp(data->getFieldName(i).getString(), wanted) == 0)
            return data->getField(node, i);
    return nullptr;
}

void KxElement::copyProtoFields(ZvProtoUse* source, ZvProtoUse* destination) {
    if (source == nullptr || destination == nullptr) return;
    // enableNotify returns the former state, which is put back at the end, so the destination
    // stays quiet while its fields change one by one.
    const SbBool notifyWas = destination->enableNotify(FALSE);
    const SoFieldData* data = source->getFieldData();
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* from = data->getField(source, i);
        // Fields are paired by name, not by index, since the two instances may declare different
        // fields. A field without a partner of a fitting type is skipped.
        SoField* to = findFieldByName(QbString(data->getFieldName(i).getString()), destination);
        if (from == nullptr || to == nullptr || !to->isOfType(from->getTypeId())) continue;
        if (!from->isDefault()) to->copyFrom(*from);
        // The flags are set after the value, so they end up as in the source whatever the copying
        // did to them.
        to->setIgnored(from->isIgnored());
        to->setDefault(from->isDefault());
        to->enableNotify(from->isNotifyEnabled());
        to->fixCopy(FALSE);
    }
    destination->enableNotify(notifyWas);
}
