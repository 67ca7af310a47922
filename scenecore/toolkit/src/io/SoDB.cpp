/*
 * Starts the library and keeps its process-wide tables: file headers, field converters, global
 * fields and the clock. init() has to run first, since it registers the classes, then the headers,
 * then the clock field and its sensor. Reading runs from the typed read() overloads and readAll()
 * through readOf(), which calls SoBase::read and checks the type of what came back. SoInput in
 * turn calls getHeaderData() to recognise the first line of a file. The sensor manager is created
 * on first demand, so sensor calls do not depend on init().
 */
#include <scenecore/SoDB.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoDetail.h>
#include <scenecore/SoElement.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoError.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoGlobalField.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFRealTime.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTimerSensor.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

SoSensorManager* sensorManager = nullptr;

// The header is stored as SoOutput::padHeader returns it, so any text compared with it must be
// padded the same way first.
struct HeaderRecord {
    SbString header;  // padded
    SbBool isBinary;
    float version;
    SoDBHeaderCB* preCB;
    SoDBHeaderCB* postCB;
    void* userData;
};

// Created at the first call, so a header can be registered whatever the order of static
// initialisation.
std::vector<HeaderRecord>& headerList() {
    static std::vector<HeaderRecord> list;
    return list;
}

SbDict& conversionDict() {
    static SbDict dict(251);
    return dict;
}

// The source type sits above bit 15 and the target type in the low 15 bits, so the order of the
// pair matters. Keys 3 and 5 give 3 * 65536 + 5 = 196613.
SbDict::Key getConversionKey(SoType fromType, SoType toType) {
    return (static_cast<SbDict::Key>(fromType.getKey()) << 16) |
           (static_cast<SbDict::Key>(toType.getKey()) & 0x7fff);
}

// The registered text without its padding blanks.
SbString trimmed(const SbString& padded) {
    int end = padded.getLength();
    while (end > 0 && padded.getString()[end - 1] == ' ') --end;
    // The last index is inclusive. For "#A" padded with two blanks, end drops from 4 to 2 and
    // characters 0 to 1 are copied. A text of blanks alone gives the empty string.
    return end > 0 ? SbString(padded.getString(), 0, end - 1) : SbString();
}

void updateRealTime(void*, SoSensor*) {
    if (SoSFRealTime* field = SoDB::getRealTime()) field->setValue(SbTime::getTimeOfDay());
}

}  // namespace

const char* SoDB::getVersion() { return "Ostrel version 2.1"; }

void SoDB::init() {
    if (initialized) return;
    // Set before the work starts, so a nested call from one of the class initialisers returns at
    // once instead of registering everything twice.
    initialized = true;
    getSensorManager();
    SoType::init();
    SoInput::init();

    // Class registration, in the order type data and method indices rely on:
    // elements before the actions that enable them, actions before nodes.
    SoElement::initElements();
    SoBase::initClass();
    SoFieldContainer::initClass();
    SoPath::initClass();
    SoGlobalField::initClass();
    SoError::initClasses();
    SoAction::initClasses();
    SoNode::initClasses();
    SoField::initClasses();
    SoEngine::initClasses();
    SoEvent::initClasses();
    SoDetail::initClasses();

    // getHeaderData() searches from the newest record back, so a header registered later by an
    // application takes precedence over an equal one from this list.
    registerHeader(SoOutput::getDefaultASCIIHeader(), FALSE, 2.1f);
    registerHeader(SoOutput::getDefaultBinaryHeader(), TRUE, 2.1f);
    registerHeader("#Ostrel V2.0 ascii", FALSE, 2.0f);
    registerHeader("#Ostrel V2.0 binary", TRUE, 2.0f);
    registerHeader("#Ostrel V1.0 ascii", FALSE, 1.0f);
    registerHeader("#Ostrel V1.0 binary", TRUE, 1.0f);
    // Input with this header reports version 2.1, the same as a current ASCII file, not 1.0.
    registerHeader("#VRML V1.0 ascii", FALSE, 2.1f);

    // The clock field lives as long as the process.
    realTime = new SoSFRealTime;
    // This reference is not given back anywhere in init(), which is what keeps the field alive.
    SoGlobalField::create("realTime", realTime)->ref();
    realTime->setValue(SbTime::getTimeOfDay());
    realTimeSensor = new SoTimerSensor(updateRealTime, nullptr);
    // Twelve updates a second. Only the interval is set here; schedule() is called by
    // setRealTimeInterval() and enableRealTimeSensor().
    realTimeSensor->setInterval(SbTime(1.0 / 12.0));

    setDelaySensorTimeout(SbTime(1.0 / 12.0));
}

void SoDB::setRealTimeInterval(const SbTime& interval) {
    if (realTimeSensor == nullptr) return;
    realTimeSensor->setInterval(interval);
    // A zero interval means the clock stands still. enableRealTimeSensor() honours this too and
    // will not schedule the sensor while the interval is zero.
    if (interval == SbTime::zero())
        realTimeSensor->unschedule();
    else
        realTimeSensor->schedule();
}

const SbTime& SoDB::getRealTimeInterval() {
    // The result is a reference, so the value handed out before init() needs static storage.
    static const SbTime none = SbTime::zero();
    return realTimeSensor != nullptr ? realTimeSensor->getInterval() : none;
}

void SoDB::enableRealTimeSensor(SbBool on) {
    if (realTimeSensor == nullptr) return;
    if (on && realTimeSensor->getInterval() != SbTime::zero()) {
        // The clock is brought up to date silently, so switching it on does not itself notify what
        // is connected to it. The former notification state is put back afterwards.
        SbBool notifying = realTime->enableNotify(FALSE);
        realTime->setValue(SbTime::getTimeOfDay());
        realTime->enableNotify(notifying);
        realTimeSensor->schedule();
    } else {
        realTimeSensor->unschedule();
    }
}

// When this returns TRUE, base is an object of the wanted type, or null because the input has
// ended. The caller must tell these two apart.
SbBool SoDB::readOf(SoInput* in, SoType type, const char* what, SoBase*& base) {
    base = nullptr;
    // Files included by this one are looked for beside it first.
    SbString directory;
    const char* fileName = in->getCurFileName();
    const char* slash = fileName != nullptr ? std::strrchr(fileName, '/') : nullptr;
    if (slash != nullptr) {
        // For "/data/a.iv" this keeps "/data", and for "/a.iv" the slash itself. The text is
        // copied because fileName points into the current file's record, which may be freed when
        // an included file ends, and the same text is needed again for removeDirectory().
        directory =
            std::string(fileName, slash == fileName ? 1 : static_cast<size_t>(slash - fileName))
                .c_str();
        SoInput::addDirectoryFirst(directory.getString());
    }
    SbBool ok = SoBase::read(in, base, SoBase::getClassTypeId());
    // No object although input remains means that something unreadable follows. In ASCII one
    // character is taken to show it in the message.
    if (ok && base == nullptr && !in->eof()) {
        char c = 0;
        if (in->isBinary())
            SoReadError::post(in, "Bad data found in binary input");
        else if (in->get(c))
            SoReadError::post(in, "Extra characters ('%c') found in input", c);
        ok = FALSE;
    }
    if (ok && base != nullptr && !base->isOfType(type)) {
        SoReadError::post(in, "looking for a %s but got %s", what,
                          base->getTypeId().getName().getString());
        // Nothing in the input may refer to the object once it is gone.
        in->removeReferencesTo(base);
        // The ref and unref pair deletes the object if nobody else holds it, since a new object
        // starts with a count of zero.
        base->ref();
        base->unref();
        base = nullptr;
        ok = FALSE;
    }
    // Every path after the directory was added passes here. The first match is removed, so an
    // equal entry that the caller had added earlier stays in the list.
    if (slash != nullptr) SoInput::removeDirectory(directory.getString());
    return ok;
}

SbBool SoDB::read(SoInput* in, SoBase*& base) {
    return readOf(in, SoBase::getClassTypeId(), "base", base);
}

SbBool SoDB::read(SoInput* in, SoNode*& node) {
    SoBase* base;
    SbBool ok = readOf(in, SoNode::getClassTypeId(), "node", base);
    // The cast is sound on success because readOf() refuses an object of another type.
    node = static_cast<SoNode*>(base);
    return ok;
}

SbBool SoDB::read(SoInput* in, SoPath*& path) {
    SoBase* base;
    SbBool ok = readOf(in, SoPath::getClassTypeId(), "path", base);
    path = static_cast<SoPath*>(base);
    return ok;
}

// Returns the scene with a reference count that was lowered without deleting, so the caller must
// ref() it to keep it. Returns null after a read error, and an empty separator for input without
// objects.
SoSeparator* SoDB::readAll(SoInput* in) {
    auto* root = new SoSeparator;
    root->ref();
    // Objects that are not added (paths, top-level engines) are held until
    // the end, as later records may still refer to them.
    SbPList others;
    // Remembers how many names were known before, so a failed read can take back just the ones it
    // added.
    const int mark = in->getReferenceMark();
    SbBool ok = TRUE;
    for (;;) {
        SoBase* base = nullptr;
        if (!read(in, base)) {
            ok = FALSE;
            break;
        }
        if (base == nullptr) break;
        // Held while its kind is decided. For a node the root then owns it and this reference is
        // dropped; for anything else the reference is kept until the loop at the end.
        base->ref();
        if (base->isOfType(SoNode::getClassTypeId())) {
            root->addChild(static_cast<SoNode*>(base));
            base->unref();
        } else {
            if (base->isOfType(SoPath::getClassTypeId())) {
                // The path itself cannot be a child, so its head node joins the scene in its
                // place.
                if (SoNode* head = static_cast<SoPath*>(base)->getHead()) root->addChild(head);
            }
            others.append(base);
        }
    }
    for (int i = 0; i < others.getLength(); ++i) {
        auto* other = static_cast<SoBase*>(others.get(i));
        // A count of one means that only this list holds the object, and the next line destroys
        // it. Its names must leave the dictionary before that.
        if (other->getRefCount() == 1) in->removeReferencesTo(other);
        other->unref();
    }
    if (!ok) {
        // Done before the root is released, because the names lead to objects that are about to
        // die with it.
        in->removeReferencesSince(mark);
        root->unref();
        return nullptr;
    }
    // A file holding one separator returns that separator instead of wrapping it in another. It is
    // referenced first, since releasing the root would otherwise delete it as well.
    if (root->getNumChildren() == 1 && root->getChild(0)->isOfType(SoSeparator::getClassTypeId())) {
        auto* only = static_cast<SoSeparator*>(root->getChild(0));
        only->ref();
        root->unref();
        only->unrefNoDelete();
        return only;
    }
    root->unrefNoDelete();
    return root;
}

void SoDB::endNotify() {
    // Only the outermost of nested notifications runs the sensors. With a count of 2 the first
    // call leaves 1 and does nothing, and the second reaches 0.
    if (--notifyCount == 0) getSensorManager()->runImmediateSensors();
}

SbBool SoDB::registerHeader(const SbString& header, SbBool isBinary, float version,
                            SoDBHeaderCB* preCB, SoDBHeaderCB* postCB, void* userData) {
    int length = header.getLength();
    // A header is one line of 2 to 80 characters starting with '#', because checkHeader() only
    // looks at a first line that starts so. An equal header is not refused; the newer record is
    // found first.
    if (length < 2 || length > 80 || header.getString()[0] != '#' ||
        std::strchr(header.getString(), '\n') != nullptr)
        return FALSE;
    headerList().push_back(
        HeaderRecord{SoOutput::padHeader(header), isBinary, version, preCB, postCB, userData});
    return TRUE;
}

// Looks for an exact match first, then, if substringOK, for a record whose text begins the given
// one. "#Ostrel V2.0 ascii extra" misses the first pass and finds "#Ostrel V2.0 ascii" in the
// second.
SbBool SoDB::getHeaderData(const SbString& header, SbBool& isBinary, float& version,
                           SoDBHeaderCB*& preCB, SoDBHeaderCB*& postCB, void*& userData,
                           SbBool substringOK) {
    SbString padded = SoOutput::padHeader(header);
    const std::vector<HeaderRecord>& list = headerList();
    const HeaderRecord* found = nullptr;
    for (auto record = list.rbegin(); record != list.rend() && found == nullptr; ++record) {
        if (record->header == padded) found = &*record;
    }
    for (auto record = list.rbegin(); record != list.rend() && found == nullptr && substringOK;
         ++record) {
        if (record->header.getLength() > padded.getLength()) continue;
        // Without the trimming, the padding blanks of the record would have to appear in the line
        // too.
        SbString start = trimmed(record->header);
        if (std::strncmp(padded.getString(), start.getString(),
                         static_cast<size_t>(start.getLength())) == 0)
            found = &*record;
    }
    if (found == nullptr) {
        // Every output is set on failure as well, so callers never see stale values. A version of
        // -1 marks an unknown header.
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

int SoDB::getNumHeaders() { return static_cast<int>(headerList().size()); }

// The text comes back with its padding, and an index out of range gives an empty string.
SbString SoDB::getHeaderString(int i) {
    if (i < 0 || i >= getNumHeaders()) return SbString();
    return headerList()[static_cast<size_t>(i)].header;
}

// Only whole headers count here, with no match on a beginning as in getHeaderData(). Scanning
// stops at 80 characters, the longest that registerHeader() takes.
SbBool SoDB::isValidHeader(const char* text) {
    if (text == nullptr) return FALSE;
    size_t length = 0;
    while (length < 80 && text[length] != '\0' && text[length] != '\n') ++length;
    SbString padded = SoOutput::padHeader(std::string(text, length).c_str());
    for (const HeaderRecord& record : headerList())
        if (record.header == padded) return TRUE;
    return FALSE;
}

void SoDB::addConverter(SoType fromType, SoType toType, SoType converterType) {
    // The type's value is stored in the pointer slot itself, so nothing is allocated and
    // getConverter() must not dereference what it finds.
    conversionDict().enter(
        getConversionKey(fromType, toType),
        reinterpret_cast<void*>(static_cast<uintptr_t>(converterType.getValue())));
}

SoType SoDB::getConverter(SoType fromType, SoType toType) {
    void* type;
    // Only the exact pair in this direction is found. A converter from A to B does not answer for
    // B to A.
    if (!conversionDict().find(getConversionKey(fromType, toType), type)) return SoType::badType();
    return SoType::fromValue(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(type)));
}

SoField* SoDB::createGlobalField(const SbName& name, SoType type) {
    SbBool alreadyExists;
    SoGlobalField* global = SoGlobalField::create(name, type, alreadyExists);
    // Null when the global field could not be created. Whether it existed before is not passed on
    // to the caller.
    return global != nullptr ? global->getMyField() : nullptr;
}

SoField* SoDB::getGlobalField(const SbName& name) {
    SoGlobalField* global = SoGlobalField::find(name);
    return global != nullptr ? global->getMyField() : nullptr;
}

void SoDB::renameGlobalField(const SbName& oldName, const SbName& newName) {
    if (oldName == newName) return;
    SoGlobalField* global = SoGlobalField::find(oldName);
    if (global == nullptr) return;
    // An empty new name drops a reference to the global field instead of renaming it.
    if (!newName) {
        global->unref();
        return;
    }
    global->changeName(newName);
}

SoSensorManager* SoDB::getSensorManager() {
    if (sensorManager == nullptr) sensorManager = new SoSensorManager;
    return sensorManager;
}

void SoDB::setDelaySensorTimeout(const SbTime& timeout) {
    getSensorManager()->setDelayQueueTimeout(timeout);
}

const SbTime& SoDB::getDelaySensorTimeout() { return getSensorManager()->getDelayQueueTimeout(); }

bool SoDB::doWaitMessage(const SbTime* timeout) {
    return getSensorManager()->doWaitMessage(timeout);
}
