/*
 * Holds the prototype definitions known to a file as a stack of scopes. Each scope is a
 * reference-counted dictionary that finds a definition by name and also lists the definitions in
 * the order they came. A PROTO scope additionally pushes the open definition and a reference
 * dictionary, so enterScope and leaveScope must be paired. Lookups go from the innermost scope
 * outwards, while adding, clearing and merging touch the top scope only.
 */
#include <scenecore/ZvFileContext.h>

#include <scenecore/SbDict.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>

// ---- one scope's definitions ----

ZvProtoDict::ZvProtoDict(Purpose purpose) : purpose_(purpose), byName_(new SbDict(251)) {}

ZvProtoDict::~ZvProtoDict() { delete byName_; }

void ZvProtoDict::unref() {
    if (--refCount_ <= 0) delete this;
}

void ZvProtoDict::add(ZvProtoDef* definition) {
    if (definition == nullptr) return;
    byName_->enter(SbDict::keyOf(definition->getProtoName().getString()), definition);
    inOrder_.append(definition);
}

void ZvProtoDict::remove(ZvProtoDef* definition) {
    if (definition == nullptr) return;
    // Kept alive while its entries go.
    definition->ref();
    const SbDict::Key key = SbDict::keyOf(definition->getProtoName().getString());
    void* entered;
    // The name may be entered for another definition by now; comparing pointers leaves that entry
    // alone.
    if (byName_->find(key, entered) && entered == definition) byName_->remove(key);
    for (int i = inOrder_.getLength() - 1; i >= 0; --i) {
        if (inOrder_[i] == definition) {
            inOrder_.remove(i);
            break;
        }
    }
    definition->unref();
}

ZvProtoDef* ZvProtoDict::find(const SbName& name) const {
    void* entered;
    if (!byName_->find(SbDict::keyOf(name.getString()), entered)) return nullptr;
    return static_cast<ZvProtoDef*>(entered);
}

ZvProtoDef* ZvProtoDict::getFirstDefinition() const {
    for (int i = 0; i < inOrder_.getLength(); ++i) {
        SoNode* definition = inOrder_[i];
        // External prototypes are passed over; a scope that holds nothing else gives null.
        if (!definition->isOfType(ZvExternProtoDef::getClassTypeId()))
            return static_cast<ZvProtoDef*>(definition);
    }
    return nullptr;
}

void ZvProtoDict::getAllDefinitions(SoNodeList& list) const {
    for (int i = 0; i < inOrder_.getLength(); ++i) list.append(inOrder_[i]);
}

void ZvProtoDict::clear() {
    byName_->clear();
    inOrder_.truncate(0);
}

// ---- the scopes of one file ----

ZvFileContext::ZvFileContext() { enterScope(ZvProtoDict::FILE_SCOPE, nullptr); }

ZvFileContext::ZvFileContext(ZvProtoDict* dict) {
    if (dict == nullptr) dict = new ZvProtoDict(ZvProtoDict::FILE_SCOPE);
    // The context takes its own reference, so a dictionary whose caller also holds one outlives
    // the context.
    dict->ref();
    scopes_.push_back(dict);
}

ZvFileContext::~ZvFileContext() {
    while (scopes_.size() > 1) leaveScope();
    if (!scopes_.empty()) scopes_.back()->unref();
    for (SbDict* dict : referenceDicts_) delete dict;
}

ZvProtoDict* ZvFileContext::enterScope(ZvProtoDict::Purpose purpose, ZvNode* definition) {
    auto* dict = new ZvProtoDict(purpose);
    dict->ref();
    scopes_.push_back(dict);
    if (purpose == ZvProtoDict::PROTO_SCOPE) {
        openDefinitions_.append(definition);
        referenceDicts_.push_back(new SbDict(251));
    }
    return dict;
}

void ZvFileContext::leaveScope() {
    if (scopes_.empty()) return;
    ZvProtoDict* top = scopes_.back();
    // Only PROTO scopes pushed onto these two stacks, so only they pop. Popping for another
    // purpose would drop the entry of an enclosing PROTO.
    if (top->getPurpose() == ZvProtoDict::PROTO_SCOPE) {
        if (openDefinitions_.getLength() > 0)
            openDefinitions_.remove(openDefinitions_.getLength() - 1);
        if (!referenceDicts_.empty()) {
            delete referenceDicts_.back();
            referenceDicts_.pop_back();
        }
    }
    scopes_.pop_back();
    // Comes last because it may delete top, whose purpose is read above.
    top->unref();
}

ZvProtoDict* ZvFileContext::getTopDictionary() const {
    return scopes_.empty() ? nullptr : scopes_.back();
}

ZvNode* ZvFileContext::getTopOpenPrototypeDefinition() const {
    const int n = openDefinitions_.getLength();
    return n > 0 ? static_cast<ZvNode*>(openDefinitions_[n - 1]) : nullptr;
}

SbDict* ZvFileContext::getReferenceDictionary() const {
    return referenceDicts_.empty() ? nullptr : referenceDicts_.back();
}

void ZvFileContext::addProtoDefinition(ZvProtoDef* definition) {
    if (ZvProtoDict* top = getTopDictionary()) top->add(definition);
}

void ZvFileContext::clearProtoDefinitions() {
    if (ZvProtoDict* top = getTopDictionary()) top->clear();
}

ZvProtoDef* ZvFileContext::findProtoDefinition(const SbName& name) const {
    // With scopes FILE, EXTERNAL and PROTO from bottom to top, a name is sought in PROTO and then
    // in EXTERNAL. The break comes after the external scope itself has been searched, so FILE is
    // not reached.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        if (ZvProtoDef* found = (*scope)->find(name)) return found;
        // A fetched file never sees the definitions of the file that fetched it.
        if ((*scope)->getPurpose() == ZvProtoDict::EXTERNAL_SCOPE) break;
    }
    return nullptr;
}

ZvWriteInfo* ZvFileContext::pushWriteInfo(ZvProtoDef* definition) {
    auto* info = new ZvWriteInfo{definition};
    writeInfos_.push_back(info);
    return info;
}

void ZvFileContext::pushWriteInfo(ZvWriteInfo* info) { writeInfos_.push_back(info); }

void ZvFileContext::popWriteInfo(int deleteIt) {
    if (writeInfos_.empty()) return;
    ZvWriteInfo* info = writeInfos_.back();
    writeInfos_.pop_back();
    // deleteIt must be zero for an info that its caller still owns, as can be the case after the
    // overload that takes a pointer.
    if (deleteIt) delete info;
}

ZvWriteInfo* ZvFileContext::getTopWriteInfo() const {
    return writeInfos_.empty() ? nullptr : writeInfos_.back();
}

void ZvFileContext::merge(const ZvFileContext& other, SoNodeList& added, SoNodeList& replaced) {
    ZvProtoDict* mine = getTopDictionary();
    ZvProtoDict* theirs = other.getTopDictionary();
    if (mine == nullptr || theirs == nullptr) return;
    SoNodeList incoming;
    theirs->getAllDefinitions(incoming);
    for (int i = 0; i < incoming.getLength(); ++i) {
        auto* definition = static_cast<ZvProtoDef*>(incoming[i]);
        ZvProtoDef* present = mine->find(definition->getProtoName());
        if (present == definition) continue;
        // The two lists grow together, so replaced[i] is what added[i] took the place of, and null
        // there means the name was new. The earlier definition is not taken out of the scope's
        // ordered list.
        added.append(definition);
        replaced.append(present);
        mine->add(definition);
    }
}
