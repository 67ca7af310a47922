/*
 * Gives objects reference counting, auditors, names, and their reading and writing. Reading runs
 * from readOptional() or readRequired() to readRecord(), which follows a USE through
 * readReference() or builds an object through readBase(), readBaseInstance() and createInstance().
 * Writing needs a counting pass through addWriteReference() first, since writeHeader() chooses
 * between DEF, USE and a plain record from those counts. Two tables shared by all objects map
 * names to objects and back, and state_ packs the name flag, the write stamp and the reference
 * marks.
 */
#include <scenecore/SoBase.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoBaseList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDataSensor.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGlobalField.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoUnknownEngine.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoVRMLHooks.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SoExpect.h"
#include "SoReadErrorCount.h"

SoType SoBase::classTypeId = SoType::badType();
uint32_t SoBase::currentWriteCounter = 0;
SbString SoBase::instancePrefix("+");

namespace {

// Name text -> list of the objects bearing it, in the order they were named.
// Both tables live to the end of the run: objects kept named until then
// (the draggers' default parts) still find their lists.
SbDict& nameObjDict() {
    static auto* dict = new SbDict(251);
    return *dict;
}

// Object -> its name text.
SbDict& objNameDict() {
    static auto* dict = new SbDict(251);
    return *dict;
}

}  // namespace

void SoBase::initClass() { classTypeId = SoType::createType(SoType::badType(), "Base"); }

SoBase::SoBase() = default;

SoBase::~SoBase() {
    SoInput::forgetObject(this);
    // The name tables hold bare pointers, so a dying object must take itself out of them. The bit
    // spares unnamed objects the lookup.
    if ((state_ & kHasNameBit) != 0) {
        SbName name = getName();
        if (!!name) removeName(this, name.getString());
    }
}

// Destroys the object when the count drops to exactly 0. A new object starts without references,
// so the code below frees an unwanted one with ref() followed by unref().
void SoBase::unref() const {
    if (--refCount_ == 0) const_cast<SoBase*>(this)->destroy();
}

void SoBase::destroy() {
    // Sensors usually detach themselves, so re-clamp to the shrinking list.
    for (int i = auditors_.getLength() - 1; i >= 0; --i) {
        // One dyingReference() may remove several auditors. With 5 auditors, if the call for index
        // 4 leaves 2, the next index 3 is out of range; it is set to 2 and the loop goes on at 1.
        if (i >= auditors_.getLength()) {
            i = auditors_.getLength();
            continue;
        }
        SoNotRec::Type type = auditors_.getType(i);
        if (type == SoNotRec::SENSOR)
            static_cast<SoDataSensor*>(auditors_.getObject(i))->dyingReference();
        else
            SoDebugError::post("(internal) SoBase::destroy", "Got an auditor of type %d",
                               static_cast<int>(type));
    }
    delete this;
}

// The record and the list live on this stack frame, so receivers may use them only during the
// call. The two SoDB calls must stay paired.
void SoBase::startNotify() {
    SoNotList list;
    SoNotRec rec(this);
    SoDB::startNotify();
    list.append(&rec);
    notify(&list);
    SoDB::endNotify();
}

void SoBase::notify(SoNotList* list) { auditors_.notify(list); }

void SoBase::removeAuditor(void* auditor, SoNotRec::Type type) {
    auditors_.remove(auditors_.find(auditor, type));
}

SbName SoBase::getName() const {
    if ((state_ & kHasNameBit) == 0) return SbName();
    void* text;
    if (!objNameDict().find(SbDict::keyOf(this), text)) return SbName();
    return SbName(static_cast<const char*>(text));
}

// An object has one name at a time, so the old one is removed first; an empty new name does no
// more than that.
void SoBase::setName(const SbName& newName) {
    SbName oldName = getName();
    if (!!oldName) removeName(this, oldName.getString());
    if (!newName) return;

    const char* text = newName.getString();
    bool valid = SbName::isBaseNameStartChar(text[0]);
    for (const char* c = text + 1; valid && *c != '\0'; ++c) valid = SbName::isBaseNameChar(*c);
    if (valid) {
        addName(this, text);
        return;
    }
    // Characters not allowed become underscores, and a bad first character also gets one put in
    // front: "3d.box" turns into "_3d_box".
    std::string corrected;
    if (!SbName::isBaseNameStartChar(text[0])) corrected += '_';
    for (const char* c = text; *c != '\0'; ++c) corrected += SbName::isBaseNameChar(*c) ? *c : '_';
    addName(this, SbName(corrected.c_str()).getString());
}

// The object must not bear a name already: its entry in the second table would be replaced while
// it stayed in the list of the old name.
void SoBase::addName(SoBase* object, const char* name) {
    // The interned text is the key, so equal names share one list.
    const char* interned = SbName(name).getString();
    object->state_ |= kHasNameBit;
    void* list;
    if (!nameObjDict().find(SbDict::keyOf(interned), list)) {
        list = new SbPList;
        nameObjDict().enter(SbDict::keyOf(interned), list);
    }
    static_cast<SbPList*>(list)->append(object);
    // The table keeps a pointer to the interned text, which outlives the caller's string.
    objNameDict().enter(SbDict::keyOf(object), const_cast<char*>(interned));
}

void SoBase::removeName(SoBase* object, const char* name) {
    const char* interned = SbName(name).getString();
    object->state_ &= ~kHasNameBit;
    void* list;
    if (nameObjDict().find(SbDict::keyOf(interned), list)) {
        SbPList* objects = static_cast<SbPList*>(list);
        objects->remove(objects->find(object));
        // The last bearer takes the list with it, and addName() makes a new one when the name
        // returns.
        if (objects->getLength() == 0) {
            nameObjDict().remove(SbDict::keyOf(interned));
            delete objects;
        }
    }
    objNameDict().remove(SbDict::keyOf(object));
}

// Searches from the end, so among several objects of that name the one named last wins, provided
// its type fits.
SoBase* SoBase::getNamedBase(const SbName& name, SoType type) {
    void* list;
    if (!nameObjDict().find(SbDict::keyOf(name.getString()), list)) return nullptr;
    SbPList* objects = static_cast<SbPList*>(list);
    for (int i = objects->getLength() - 1; i >= 0; --i) {
        SoBase* object = static_cast<SoBase*>(objects->get(i));
        if (object->isOfType(type)) return object;
    }
    return nullptr;
}

// Appends to the result without emptying it and returns how many were added, the latest named
// first.
int SoBase::getNamedBases(const SbName& name, SoBaseList& result, SoType type) {
    void* list;
    if (!nameObjDict().find(SbDict::keyOf(name.getString()), list)) return 0;
    SbPList* objects = static_cast<SbPList*>(list);
    int count = 0;
    for (int i = objects->getLength() - 1; i >= 0; --i) {
        SoBase* object = static_cast<SoBase*>(objects->get(i));
        if (object->isOfType(type)) {
            result.append(object);
            ++count;
        }
    }
    return count;
}

const char* SoBase::getFileFormatName() const { return getTypeId().getName().getString(); }

// Called in the counting pass, once for each place that refers to the object. A connection leaves
// only a mark, which does not by itself cause the object to be written.
void SoBase::addWriteReference(SoOutput*, bool isFromField) {
    if (isFromField) {
        state_ |= kConnectionRefBit;
        return;
    }
    // The stamp tells whether this write has met the object before. With the counter at 7, the
    // first call stores 7 and clears the old shared mark, and the second finds 7 and sets it.
    // Raising the counter makes all old stamps stale, so nothing has to be cleaned up after a
    // write.
    if (countedInThisWrite()) {
        state_ |= kMultiRefBit;
    } else {
        state_ = (state_ & ~(kWriteCounterMask | kMultiRefBit)) |
                 (currentWriteCounter & kWriteCounterMask);
    }
}

// Tells writeHeader() whether the bare name would be ambiguous in the file.
bool SoBase::isNameSharedInWrite() const {
    const SbName name = getName();
    if (!name) return false;
    // Nodes of other worlds, and copies that are not written (such as the
    // body copies of PROTO instances), leave the name unambiguous.
    SoNodeList named;
    SoNode::getByName(name, named);
    for (int i = 0; i < named.getLength(); ++i)
        if (named[i] != this && named[i]->countedInThisWrite()) return true;
    return false;
}

// An object that is both counted and used by a connection is treated as shared, so it gets a DEF
// that the connection can refer to. The connection mark is used up either way and must be set anew
// for the next write.
bool SoBase::shouldWrite() {
    if (countedInThisWrite()) {
        if ((state_ & kConnectionRefBit) != 0) {
            state_ &= ~kConnectionRefBit;
            state_ |= kMultiRefBit;
        }
        return true;
    }
    state_ &= ~kConnectionRefBit;
    return false;
}

namespace {

// Records nest in records (children, node fields, connections); a file
// nesting them as deep as this, deeper than any scene does, is refused
// before the reader runs out of stack.
constexpr int kReadDepthLimit = 1000;
// Counts the readRecord() calls now on the stack.
int readDepth = 0;

// Objects whose records are being read, innermost last. A USE of one of
// them would make it part of itself: a cycle nothing frees.
std::vector<const SoBase*>& objectsBeingRead() {
    static std::vector<const SoBase*> objects;
    return objects;
}

}  // namespace

// The list is no longer than the nesting of records, so a linear search is enough.
SbBool SoBase::isBeingRead(const SoBase* object) {
    const std::vector<const SoBase*>& objects = objectsBeingRead();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

SbBool SoBase::read(SoInput* in, SoBase*& base, SoType expectedType) {
    return readOptional(in, base, expectedType, false);
}

SbBool SoBase::readConnectionSource(SoInput* in, SoBase*& base, SoType expectedType) {
    return readOptional(in, base, expectedType, true);
}

// Finding no name, or NULL, counts as success with a null base, so callers must test the pointer
// as well as the result. Only a bad file header makes a missing name a failure.
SbBool SoBase::readOptional(SoInput* in, SoBase*& base, SoType expectedType,
                            bool connectionSource) {
    base = nullptr;
    SbName className;
    if (!in->read(className, TRUE)) return in->isValidFile();
    if (!className || className == "NULL") return TRUE;
    return readRecord(in, className, base, expectedType, connectionSource);
}

// Here a null base comes with success only if NULL was written out; a missing name is an error.
SbBool SoBase::readRequired(SoInput* in, SoBase*& base, SoType expectedType) {
    base = nullptr;
    SbName className;
    if (!in->read(className, TRUE) || !className) {
        // A bad header was reported already. Otherwise the character that
        // stands there is consumed, so no caller can loop over it.
        if (!in->isValidFile()) return FALSE;
        const char* what = expectedType.getName().getString();
        char c;
        if (in->isBinary() || !in->get(c))
            SoReadError::post(in, "Expected a %s or NULL; got EOF or bad data", what);
        else
            SoReadError::post(in, "Expected a %s or NULL; got '%c'", what, c);
        return FALSE;
    }
    if (className == "NULL") return TRUE;
    return readRecord(in, className, base, expectedType, false);
}

SbBool SoBase::readRecord(SoInput* in, const SbName& className, SoBase*& base, SoType expectedType,
                          bool connectionSource) {
    // Tested before the counter is raised, so the early return leaves it balanced. At a depth of
    // 999 the next record is refused.
    if (readDepth + 1 >= kReadDepthLimit) {
        SoReadError::post(in, "Objects nested %d deep or more", kReadDepthLimit);
        return FALSE;
    }
    ++readDepth;
    // A copy, because readBase() replaces the keyword DEF with the class name that follows it.
    SbName name = className;
    const bool isUse = name == "USE";
    SbBool ok = isUse ? readReference(in, base, connectionSource) : readBase(in, name, base);
    --readDepth;
    if (ok && base != nullptr && !base->isOfType(expectedType)) {
        SoReadError::post(in, "Expected a %s but got a %s", expectedType.getName().getString(),
                          base->getTypeId().getName().getString());
        // A newly read object that nobody holds is freed here, after its DEF names are withdrawn.
        // One reached by USE belongs to its earlier definition and is left alone.
        if (!isUse && base->getRefCount() == 0) {
            in->removeReferencesTo(base);
            base->ref();
            base->unref();
        }
        base = nullptr;
        return FALSE;
    }
    return ok;
}

SbBool SoBase::readReference(SoInput* in, SoBase*& base, bool connectionSource) {
    SbName refName;
    if (!in->read(refName, FALSE)) {
        SoReadError::post(in, "Premature end of file after USE");
        return FALSE;
    }
    if (!in->isBinary()) {
        const char* text = refName.getString();
        // In text, "USE Clock.timeOut" arrives as one word. The name is cut to "Clock" and
        // ".timeOut" goes back to the input for the caller that reads the connection.
        const char* dot = strchr(text, '.');
        if (dot != nullptr) {
            in->putBack(dot);
            refName = SbName(std::string(text, static_cast<size_t>(dot - text)).c_str());
        }
    }
    base = in->findReference(refName);
    if (base == nullptr) {
        SoReadError::post(in, "Unknown reference \"%s\"", refName.getString());
        return FALSE;
    }
    // A connection may come from a node that is still being read, such as an enclosing one, but
    // not from an engine still being read. An ordinary reference may name neither.
    if (isBeingRead(base) && (!connectionSource || base->isOfType(SoEngine::getClassTypeId()))) {
        SoReadError::post(in, "Reference to \"%s\" inside its own definition", refName.getString());
        base = nullptr;
        return FALSE;
    }
    return TRUE;
}

// On return className holds the real class, even if it came in as DEF. A failure leaves base null.
SbBool SoBase::readBase(SoInput* in, SbName& className, SoBase*& base) {
    SbName refName;
    if (className == "DEF") {
        if (!in->read(refName, FALSE) || !in->read(className, TRUE)) {
            SoReadError::post(in, "Premature end of file after DEF");
            return FALSE;
        }
        if (!refName) {
            SoReadError::post(in, "No name given after DEF");
            return FALSE;
        }
        // A keyword cannot name a class: no text file could say it again.
        if (!className || className == "DEF" || className == "USE" || className == "NULL") {
            SoReadError::post(in, "Invalid definition of %s", refName.getString());
            return FALSE;
        }
    }
    const bool ascii = !in->isBinary();
    if (ascii && !soExpectChar(in, '{')) return FALSE;
    // Taken before the body, so every DEF name added inside can be withdrawn if the closing brace
    // is missing.
    const int mark = in->getReferenceMark();
    if (!readBaseInstance(in, className, refName, base)) {
        // Skips to the end of the broken record, so reading can go on behind it. Binary data has
        // no braces to look for.
        if (ascii) flushInput(in);
        return FALSE;
    }
    if (ascii && !soExpectChar(in, '}')) {
        // The record is broken after all: nobody gets the object.
        in->removeReferencesSince(mark);
        // Frees the object if nobody holds it; one with other references survives.
        base->ref();
        base->unref();
        base = nullptr;
        return FALSE;
    }
    return TRUE;
}

SbBool SoBase::readBaseInstance(SoInput* in, const SbName& className, const SbName& refName,
                                SoBase*& base) {
    // Compared at the end, so that a failure is reported once and never passes in silence.
    const unsigned long errorsBefore = soReadErrorCount();
    auto readBody = [&]() -> SbBool {
        // Bit 1 stands for an engine and bit 2 for a group, as writeHeader() writes them. Text and
        // older binary files carry no flags and get both.
        unsigned short flags = 3;
        if (in->isBinary() && in->getOTVersion() >= 2.1f) {
            uint16_t word;
            if (!in->read(word)) return FALSE;
            flags = word;
        }
        if (className == "GlobalField") {
            SoGlobalField* global = SoGlobalField::read(in);
            if (global == nullptr) return FALSE;
            if (!!refName) in->addReference(refName, global, FALSE);
            base = global;
            return TRUE;
        }
        SoBase* instance = createInstance(in, className, flags);
        if (instance == nullptr) return FALSE;
        // Taken before the object's own name is added, so a failure withdraws that name too.
        int mark = in->getReferenceMark();
        // The name is known before the body is read, so a connection inside can refer to the
        // object, and a forbidden USE is reported as such and not as an unknown name.
        if (!!refName) in->addReference(refName, instance, TRUE);
        // Holds the object while its body is read, since a passing ref() and unref() inside would
        // otherwise destroy it. unrefNoDelete() below hands it on without this reference.
        instance->ref();
        objectsBeingRead().push_back(instance);
        bool ok = instance->readInstance(in, flags);
        objectsBeingRead().pop_back();
        if (!ok) {
            // Nothing keeps a half-read object or what it holds: no DEF name
            // may refer to them any more.
            in->removeReferencesSince(mark);
            instance->unref();
            return FALSE;
        }
        instance->unrefNoDelete();
        base = instance;
        return TRUE;
    };
    if (readBody()) return TRUE;
    // Truncated binary data stops the lower readers without a word.
    if (soReadErrorCount() == errorsBefore)
        SoReadError::post(in, "Couldn't read the contents of %s", className.getString());
    return FALSE;
}

// Returns an object without a reference of its own, or null after reporting an error, unless the
// PROTO hook supplies the object.
SoBase* SoBase::createInstance(SoInput* in, const SbName& className, unsigned short ioFlags) {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    // Asked first, so a PROTO takes precedence over a registered class of the same name.
    if (hooks.createProtoInstance != nullptr) {
        if (SoBase* proto = hooks.createProtoInstance(in, className)) return proto;
    }
    SoType type = SoType::fromName(className);
    SoBase* instance = nullptr;
    if (!type.isBad()) {
        if (!type.isDerivedFrom(SoBase::getClassTypeId())) {
            SoReadError::post(in, "\"%s\" is not an SoBase", className.getString());
            return nullptr;
        }
        instance = static_cast<SoBase*>(type.createInstance());
        if (instance == nullptr) {
            SoReadError::post(in, "Class \"%s\" is an abstract class", className.getString());
            return nullptr;
        }
    } else if (in->isBinary()) {
        // Binary bodies carry no keyword; the record flags tell engines
        // apart (files without flags read as if every flag were set).
        if ((ioFlags & 1) != 0) {
            auto* engine = new SoUnknownEngine;
            engine->setClassName(className.getString());
            instance = engine;
        } else {
            auto* node = new SoUnknownNode;
            node->setClassName(className.getString());
            instance = node;
        }
    } else {
        SbString word;
        // An unknown class in text is accepted only if it describes its own fields: "inputs" makes
        // it an engine and "fields" a node. The word is put back because the reader of the body
        // needs it.
        if (!in->read(word) || (word != "fields" && word != "inputs")) {
            SoReadError::post(in, "Unknown class \"%s\"", className.getString());
            return nullptr;
        }
        in->putBack(word.getString());
        if (word == "inputs") {
            auto* engine = new SoUnknownEngine;
            engine->setClassName(className.getString());
            instance = engine;
        } else {
            auto* node = new SoUnknownNode;
            node->setClassName(className.getString());
            instance = node;
        }
    }
    // The hook is optional, and is told of nodes but not of engines.
    if (hooks.addNodeLocation != nullptr && instance->isOfType(SoNode::getClassTypeId()))
        hooks.addNodeLocation(in, instance);
    return instance;
}

// Starts at 1 because the opening brace has been consumed. For "a { b } }" the depth goes 2, 1, 0
// and reading stops just behind the last brace; the end of the input also ends the loop.
void SoBase::flushInput(SoInput* in) {
    int depth = 1;
    char c;
    while (depth > 0 && in->get(c)) {
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
    }
}

// TRUE means there is nothing more to write, either because the object is not part of this write
// or because a USE was enough. After FALSE the caller writes the body and then calls
// writeFooter().
SbBool SoBase::writeHeader(SoOutput* out, SbBool isGroup, SbBool isEngine) {
    if (!shouldWrite()) return TRUE;
    const bool ascii = !out->isBinary();
    if (ascii) out->indent();
    SbName name = getName();
    bool hasName = !!name;
    bool single = !hasMultipleWriteRefs();
    if (single && hasName) {
        // Used once but named: DEF keeps the name, and no id is needed. An unnamed object used
        // once gets no keyword at all.
        writeDef(out, -1);
    } else if (!single) {
        // An id of -1 means this is the first of several uses, so the full record is written now
        // and later uses become USE.
        int id = out->findReference(this);
        SoVRMLHooks& hooks = SoVRMLHooks::get();
        bool plain = false;
        // A VRML node keeps its bare name where no other node in this write shares it; DEF and USE
        // make the same choice, so they match.
        if (hasName && hooks.isVRMLNode != nullptr && hooks.isVRMLNode(this))
            plain = !isNameSharedInWrite();
        if (id != -1) {
            writeRef(out, plain ? -1 : id);
            return TRUE;
        }
        // Registered even if the id is not shown, since the next use is recognised by it.
        id = out->addReference(this);
        writeDef(out, plain ? -1 : id);
    }
    out->write(getFileFormatName());
    if (ascii) {
        out->write(" {");
        writeAnnotation(out);
        out->incrementIndent();
    } else {
        // The same bits readBaseInstance() takes apart: 0 for a plain node, 2 for a group, 1 for
        // an engine.
        out->write(static_cast<uint16_t>((isEngine ? 1 : 0) + (isGroup ? 2 : 0)));
    }
    return FALSE;
}

namespace {

// "DEF" or "USE" and the object's name in the file: its own name, then
// the instance prefix and the id when it has one.
void writeKeywordAndName(SoOutput* out, const char* keyword, const SbName& name, int id) {
    out->write(keyword);
    if (!out->isBinary()) out->write(' ');
    SbString text(name.getString());
    // With the initial prefix, "Box" and id 3 give "Box+3", and an unnamed object gives "+3". An
    // id of -1 leaves the name bare.
    if (id != -1) {
        text += SoBase::getInstancePrefix();
        text += SbString(id);
    }
    // Names may hold characters that end a name in text ("#", ",", "["):
    // such a name is quoted, which the reader also accepts.
    if (out->isBinary() || SoInput::isReferenceName(text.getString()))
        out->write(text.getString());
    else
        out->write(text);
}

}  // namespace

void SoBase::writeDef(SoOutput* out, int id) const {
    writeKeywordAndName(out, "DEF", getName(), id);
    if (!out->isBinary()) out->write(' ');
}

void SoBase::writeRef(SoOutput* out, int id) const {
    writeKeywordAndName(out, "USE", getName(), id);
    writeAnnotation(out);
}

// Also ends the line in text output, with or without an annotation, and writeHeader() and
// writeRef() rely on that. The extra text follows a "#", which starts a comment in the file, as in
// " # RefCount=2".
void SoBase::writeAnnotation(SoOutput* out) const {
    if (out->isBinary()) return;
    uint32_t bits = out->getAnnotation();
    if (bits != 0) {
        out->write(" #");
        char text[64];
        if (bits & SoOutput::ADDRESSES) {
            snprintf(text, sizeof text, " %#lx",
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
            out->write(text);
        }
        if (bits & SoOutput::REF_COUNTS) {
            snprintf(text, sizeof text, " RefCount=%d", getRefCount());
            out->write(text);
        }
    }
    out->write('\n');
}

// Undoes the indent made by writeHeader(), so it belongs only after a header that returned FALSE.
// Binary records have no end mark.
void SoBase::writeFooter(SoOutput* out) const {
    if (out->isBinary()) return;
    out->decrementIndent();
    out->indent();
    out->write("}\n");
}

// Created on first use, so it can be filled in from static initialisers in any order. The result
// is the one shared table, and changes to it apply to all later reads and writes.
SoVRMLHooks& SoVRMLHooks::get() {
    static SoVRMLHooks hooks;
    return hooks;
}
