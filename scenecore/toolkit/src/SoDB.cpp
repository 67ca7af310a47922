/*
 * Sets up the class system and keeps the database-wide tables: file headers, field converters,
 * global fields and the sensor manager. init() registers the classes and built-in headers once.
 * Headers are stored padded; getHeaderData looks for an exact match and then, if allowed, for a
 * record that matches the start of the text. Notifications are counted so that immediate sensors
 * wait until the outermost one ends.
 */
#include <scenecore/SoDB.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoGlobalField.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSensorManager.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

SoSensorManager* sensorManager = nullptr;

struct HeaderRecord {
    SbString header;  // padded
    SbBool isBinary;
    float version;
    SoDBHeaderCB* preCB;
    SoDBHeaderCB* postCB;
    void* userData;
};

std::vector<HeaderRecord>& headerList() {
    static std::vector<HeaderRecord> list;
    return list;
}

SbDict& conversionDict() {
    static SbDict dict(251);
    return dict;
}

SbDict::Key getConversionKey(SoType fromType, SoType toType) {
    // Packs two type keys into one: from 3 and to 5 give 3 * 65536 + 5 = 196613. The mask keeps
    // the second key out of the first one's bits.
    return (static_cast<SbDict::Key>(fromType.getKey()) << 16) | (static_cast<SbDict::Key>(toType.getKey()) & 0x7fff);
}

// The registered text without its padding blanks.
SbString trimmed(const SbString& padded) {
    int end = padded.getLength();
    while (end > 0 && padded.getString()[end - 1] == ' ')
        --end;
    // The end index is inclusive: "#a" padded to four characters leaves end at 2 and copies
    // characters 0 to 1.
    return end > 0 ? SbString(padded.getString(), 0, end - 1) : SbString();
}

}  // namespace

void SoDB::init() {
    if (initialized)
        return;
    // Set before the work below, so a nested call to init() returns at once.
    initialized = true;
    getSensorManager();
    SoType::init();

    // Class registration, in the order type data and method indices rely on.
    SoBase::initClass();
    SoFieldContainer::initClass();
    SoPath::initClass();
    SoGlobalField::initClass();
    SoError::initClasses();
    SoAction::initClasses();
    SoNode::initClasses();
    SoField::initClasses();
    SoEngine::initClasses();

    registerHeader(SoOutput::getDefaultASCIIHeader(), FALSE, 2.1f);
    registerHeader(SoOutput::getDefaultBinaryHeader(), TRUE, 2.1f);
    registerHeader("#Ostrel V2.0 ascii", FALSE, 2.0f);
    registerHeader("#Ostrel V2.0 binary", TRUE, 2.0f);
    registerHeader("#Ostrel V1.0 ascii", FALSE, 1.0f);
    registerHeader("#Ostrel V1.0 binary", TRUE, 1.0f);
    registerHeader("#VRML V1.0 ascii", FALSE, 2.1f);

    setDelaySensorTimeout(SbTime(1.0 / 12.0));
}

void SoDB::endNotify() {
    // An inner notification only lowers the count: going from 2 to 1 runs nothing, going from 1 to
    // 0 runs the immediate sensors.
    if (--notifyCount == 0)
        getSensorManager()->runImmediateSensors();
}

SbBool SoDB::registerHeader(const SbString& header, SbBool isBinary, float version, SoDBHeaderCB* preCB,
                            SoDBHeaderCB* postCB, void* userData) {
    int length = header.getLength();
    // isValidHeader() stops reading at a newline or after 80 characters, so a header that broke
    // these limits could not be matched there.
    if (length < 2 || length > 80 || header.getString()[0] != '#' || std::strchr(header.getString(), '\n') != nullptr)
        return FALSE;
    headerList().push_back(HeaderRecord{SoOutput::padHeader(header), isBinary, version, preCB, postCB, userData});
    return TRUE;
}

SbBool SoDB::getHeaderData(const SbString& header, SbBool& isBinary, float& version, SoDBHeaderCB*& preCB,
                           SoDBHeaderCB*& postCB, void*& userData, SbBool substringOK) {
    SbString padded = SoOutput::padHeader(header);
    const std::vector<HeaderRecord>& list = headerList();
    const HeaderRecord* found = nullptr;
    // Newest first, so a later registration of the same text overrides an earlier one.
    for (auto record = list.rbegin(); record != list.rend() && found == nullptr; ++record) {
        if (record->header == padded)
            found = &*record;
    }
    // Runs only when no exact match was found. Padding is removed before comparing, so "#VRML V1.0
    // ascii" also fits a line that goes on after that text; a record whose padded form is longer
    // than the padded input is skipped.
    for (auto record = list.rbegin(); record != list.rend() && found == nullptr && substringOK; ++record) {
        if (record->header.getLength() > padded.getLength())
            continue;
        SbString start = trimmed(record->header);
        if (std::strncmp(padded.getString(), start.getString(), static_cast<size_t>(start.getLength())) == 0)
            found = &*record;
    }
    if (found == nullptr) {
        // The outputs are set on failure too, with version -1 as the mark.
        isBinary = FALSE;
        version = -1.0f;
        preCB = postCB = nullptr;
        userData = nullptr;
        return FALSE;
    }
    isBinary = found->isBinary;
    version = found->version;
    preCB = found->preCB;
    postCB = found->postCB;
    userData = found->userData;
    return TRUE;
}

int SoDB::getNumHeaders() {
    return static_cast<int>(headerList().size());
}

SbString SoDB::getHeaderString(int i) {
    if (i < 0 || i >= getNumHeaders())
        return SbString();
    return headerList()[static_cast<size_t>(i)].header;
}

SbBool SoDB::isValidHeader(const char* text) {
    if (text == nullptr)
        return FALSE;
    size_t length = 0;
    // Stops at a newline, so the text may run on past its first line. Only exact matches count
    // here, unlike the start match in getHeaderData().
    while (length < 80 && text[length] != '\0' && text[length] != '\n')
        ++length;
    SbString padded = SoOutput::padHeader(std::string(text, length).c_str());
    for (const HeaderRecord& record : headerList())
        if (record.header == padded)
            return TRUE;
    return FALSE;
}

void SoDB::addConverter(SoType fromType, SoType toType, SoType converterType) {
    // The type is stored as an integer in the dictionary's pointer slot, so nothing is allocated
    // and getConverter() casts it back.
    conversionDict().enter(getConversionKey(fromType, toType),
                           reinterpret_cast<void*>(static_cast<uintptr_t>(converterType.getValue())));
}

SoType SoDB::getConverter(SoType fromType, SoType toType) {
    void* type;
    if (!conversionDict().find(getConversionKey(fromType, toType), type))
        return SoType::badType();
    return SoType::fromValue(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(type)));
}

SoField* SoDB::createGlobalField(const SbName& name, SoType type) {
    SbBool alreadyExists;
    SoGlobalField* global = SoGlobalField::create(name, type, alreadyExists);
    return global != nullptr ? global->getMyField() : nullptr;
}

SoField* SoDB::getGlobalField(const SbName& name) {
    SoGlobalField* global = SoGlobalField::find(name);
    return global != nullptr ? global->getMyField() : nullptr;
}

void SoDB::renameGlobalField(const SbName& oldName, const SbName& newName) {
    if (oldName == newName)
        return;
    SoGlobalField* global = SoGlobalField::find(oldName);
    if (global == nullptr)
        return;
    // An empty new name gives the global field up: one reference is dropped, which destroys it if
    // that was the last.
    if (!newName) {
        global->unref();
        return;
    }
    global->changeName(newName);
}

SoSensorManager* SoDB::getSensorManager() {
    // Created on the first request, whether from init() or an earlier caller, and reused
    // afterwards.
    if (sensorManager == nullptr)
        sensorManager = new SoSensorManager;
    return sensorManager;
}

void SoDB::setDelaySensorTimeout(const SbTime& timeout) {
    getSensorManager()->setDelayQueueTimeout(timeout);
}

const SbTime& SoDB::getDelaySensorTimeout() {
    return getSensorManager()->getDelayQueueTimeout();
}

bool SoDB::doWaitMessage(const SbTime* timeout) {
    return getSensorManager()->doWaitMessage(timeout);
}
