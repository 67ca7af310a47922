/*
 * Keeps the documents of a package, decides where each goes below the staging directory, and saves
 * and restores the settings. Documents are listed by input name and counted by reference, and
 * AddDoc keeps out paths covered by a trusted entry. setAllOutputNames gives each document its
 * output name, from a mapping or else from its suggested or input name; it must run before
 * GetRelativeUrl, which links documents through these names. Mappings live in two parallel vectors
 * where one index serves both. writePackage and readPackage pass the settings through a
 * PrPackageState node.
 */
#include "PrPackageState.h"

#include <publishcore/PrBlackboxDocument.h>
#include <publishcore/PrDocumentType.h>
#include <publishcore/PrLibrary.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrVrmlDocument.h>

#include <publishutil/PrException.h>
#include <publishutil/PrPathUtil.h>
#include <publishutil/PrPathname.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvURL.h>

#include <sys/stat.h>
#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

// The characters a mapping may not hold besides its separators.
constexpr const char* kPrForbidden = "\\:*?\"<>|";

// Applied to the whole target of a mapping, but only to the folder, name and extension of its
// source, whose drive is not tested.
bool prHasForbidden(const std::string& text) {
    return text.find_first_of(kPrForbidden) != std::string::npos;
}

bool prEndsWithSlash(const std::string& text) { return !text.empty() && text.back() == '/'; }

// Whether `prefix` is `path` or one of its folders.
bool prIsFolderPrefix(const std::string& prefix, const std::string& path) {
    if (prefix.empty() || path.size() < prefix.size() ||
        path.compare(0, prefix.size(), prefix) != 0)
        return false;
    // The match must end at a folder border: "/lib" covers "/lib/a.wrl" but not "/library/a.wrl".
    return path.size() == prefix.size() || prEndsWithSlash(prefix) || path[prefix.size()] == '/';
}

// Leading ".." parts of a relative folder would climb out of the staging
// directory; they are dropped.
std::string prFolderBelowStage(std::string folder) {
    CanonicalizePath(folder);
    while (folder.rfind("/", 0) == 0) folder.erase(0, 1);
    // From "../../a" the loop drops three characters twice and leaves "a"; a bare ".." has only
    // two to drop.
    while (folder == ".." || folder.rfind("../", 0) == 0)
        folder.erase(0, folder.size() > 2 ? 3 : 2);
    if (folder == "." || folder == "./") folder.clear();
    // The result is empty or ends in a slash, so a file name can be put straight after it.
    if (!folder.empty() && !prEndsWithSlash(folder)) folder += '/';
    return folder;
}

// The output-name counter of the whole process, never reset.
std::atomic<int> prOutputNameCounter{0};

}  // namespace

PrPackageManager::PrPackageManager() { PrLibrary::start(); }

PrPackageManager::PrPackageManager(const std::string& stagingDir) : PrPackageManager() {
    stagingDir_ = stagingDir;
}

PrPackageManager::PrPackageManager(const PrPackageManager& other) = default;
PrPackageManager& PrPackageManager::operator=(const PrPackageManager& other) = default;
PrPackageManager::~PrPackageManager() = default;

void PrPackageManager::SetFloatPrecision(int precision) {
    // Values outside -1 to 8 are pulled to the nearer end: 12 becomes 8.
    floatPrecision_ = std::clamp(precision, -1, 8);
}

// Names are compared character by character, so two spellings of one path count as two documents.
int PrPackageManager::findDoc(const std::string& inputName) const {
    for (size_t i = 0; i < docs_.size(); ++i)
        if (docs_[i]->GetInputName() == inputName) return static_cast<int>(i);
    return -1;
}

PrDocument* PrPackageManager::docAt(int position) const {
    if (position < 0 || position >= static_cast<int>(docs_.size())) return nullptr;
    return docs_[static_cast<size_t>(position)].get();
}

// A document already in the package is returned as it is, and root is then ignored. Otherwise a
// new one is made but not added; AddDoc does that.
std::shared_ptr<PrDocument> PrPackageManager::GetDocPtr(const std::string& inputName,
                                                        bool root) const {
    const int found = findDoc(inputName);
    if (found >= 0) return docs_[static_cast<size_t>(found)];
    if (PrDocumentType::IsA(inputName) == PrDocumentType::Vrml)
        return std::make_shared<PrVrmlDocument>(inputName, root);
    return std::make_shared<PrBlackboxDocument>(inputName, root);
}

std::shared_ptr<PrDocument> PrPackageManager::GetDocPtr(int type) {
    if (PrDocumentType::IsA(type) == PrDocumentType::Vrml)
        return std::make_shared<PrVrmlDocument>();
    return std::make_shared<PrBlackboxDocument>();
}

bool PrPackageManager::AddDoc(const std::string& inputName, bool root) {
    // Tested before the lookup, so a document added earlier gets no further reference once a
    // trusted entry covers it.
    if (IsTrustedRef(inputName)) return false;
    const int found = findDoc(inputName);
    if (found >= 0) {
        // The root flag of the first call stays; a later call with another flag only adds a
        // reference.
        docs_[static_cast<size_t>(found)]->AddRef();
        return true;
    }
    docs_.push_back(GetDocPtr(inputName, root));
    ++docCount_;
    return true;
}

// Takes away one reference, and the document leaves the list only when none remain. The result is
// true in both cases; false means that the name is not listed.
bool PrPackageManager::RemoveDoc(const std::string& inputName) {
    const int found = findDoc(inputName);
    if (found < 0) return false;
    PrDocument* document = docs_[static_cast<size_t>(found)].get();
    document->RemoveRef();
    if (document->GetRefCount() < 1) {
        if (currDoc_ == document) currDoc_ = nullptr;
        docs_.erase(docs_.begin() + found);
        // Keeps the iteration in place: with the cursor at 2, removing entry 0 moves it to 1, so
        // GetNextDoc still returns the same next document.
        if (docCursor_ > static_cast<size_t>(found)) --docCursor_;
        --docCount_;
    }
    return true;
}

void PrPackageManager::RemoveAllDocs() {
    docs_.clear();
    docCursor_ = 0;
    currDoc_ = nullptr;
    docCount_ = 0;
}

PrDocument* PrPackageManager::GetFirstDoc() {
    docCursor_ = 0;
    return GetNextDoc();
}

PrDocument* PrPackageManager::GetNextDoc() {
    if (docCursor_ >= docs_.size()) return nullptr;
    currDoc_ = docs_[docCursor_++].get();
    return currDoc_;
}

bool PrPackageManager::hasDocument(const std::string& inputName) const {
    return findDoc(inputName) >= 0;
}

// True means that the path was already listed, false that it has been added now.
bool PrPackageManager::AddTrustedRef(const std::string& path) {
    if (std::find(trusted_.begin(), trusted_.end(), path) != trusted_.end()) return true;
    // The vector may move its strings: the iteration pointer would dangle.
    currTrusted_ = nullptr;
    trusted_.push_back(path);
    ++trustedCount_;
    return false;
}

bool PrPackageManager::RemoveTrustedRef(const std::string& path) {
    auto it = std::find(trusted_.begin(), trusted_.end(), path);
    if (it == trusted_.end()) return false;
    const size_t index = static_cast<size_t>(it - trusted_.begin());
    trusted_.erase(it);
    if (trustedCursor_ > index) --trustedCursor_;
    // Erasing shifts the later strings, so the pointer might name another entry or none.
    currTrusted_ = nullptr;
    --trustedCount_;
    return true;
}

void PrPackageManager::RemoveAllTrustedRefs() {
    trusted_.clear();
    trustedCursor_ = 0;
    currTrusted_ = nullptr;
    trustedCount_ = 0;
}

const std::string* PrPackageManager::GetFirstTrustedRef() {
    trustedCursor_ = 0;
    return GetNextTrustedRef();
}

const std::string* PrPackageManager::GetNextTrustedRef() {
    if (trustedCursor_ >= trusted_.size()) return nullptr;
    currTrusted_ = &trusted_[trustedCursor_++];
    return currTrusted_;
}

bool PrPackageManager::hasTrustedRef(const std::string& path) const {
    return std::find(trusted_.begin(), trusted_.end(), path) != trusted_.end();
}

// Unlike hasTrustedRef, which wants the exact entry, this also accepts a path below an entry.
bool PrPackageManager::IsTrustedRef(const std::string& path) const {
    return std::any_of(trusted_.begin(), trusted_.end(),
                       [&](const std::string& entry) { return prIsFolderPrefix(entry, path); });
}

// Joins the two with one slash: "/out//" and "/a.wrl" give "/out/a.wrl". A staging directory of
// "/" keeps its slash, and without a staging directory the name is returned unchanged.
std::string PrPackageManager::inStage(const std::string& name) const {
    if (stagingDir_.empty()) return name;
    std::string dir = stagingDir_;
    while (dir.size() > 1 && prEndsWithSlash(dir)) dir.pop_back();
    size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    return (dir == "/" ? dir : dir + "/") + name.substr(start);
}

// Looks for a free name but does not reserve it: until a document takes the name as its output
// name, a later call can return it again.
std::string PrPackageManager::GenerateOutputName(const std::string& inputPath) {
    const PrPathname input(inputPath);
    std::string name = input.getFileName();
    if (name.empty()) name = inputPath;
    const PrPathname parts(name);
    for (;;) {
        const std::string candidate = inStage(name);
        if (!NameExists(candidate, Out)) return candidate;
        const int number = ++prOutputNameCounter;
        // Built from the original parts each time, so the numbers do not pile up: with the counter
        // at 0, a taken "a.wrl" leads to "a1.wrl" and, if that is taken too, to "a2.wrl".
        name = parts.dir + parts.fname + std::to_string(number) + parts.ext;
    }
}

bool PrPackageManager::NameExists(const std::string& name, InOut which) const {
    return std::any_of(docs_.begin(), docs_.end(), [&](const std::shared_ptr<PrDocument>& d) {
        return (which == Out ? d->GetOutputName() : d->GetInputName()) == name;
    });
}

void PrPackageManager::setAllOutputNames() {
    // The ascending order matters: isUnique compares only with earlier positions, which have their
    // new names by then, while later ones may still hold names from a former run.
    for (size_t i = 0; i < docs_.size(); ++i) setOutputName(docs_[i].get(), static_cast<int>(i));
}

bool PrPackageManager::isUnique(const std::string& name, int position) const {
    for (int i = 0; i < position && i < static_cast<int>(docs_.size()); ++i)
        if (docs_[static_cast<size_t>(i)]->GetOutputName() == name) return false;
    return true;
}

void PrPackageManager::setOutputName(PrDocument* document, int position) {
    std::string input = document->GetInputName();
    // Done on a copy, so the document's own input name, which findDoc compares, stays as it was.
    CanonicalizePath(input);
    const PrPathname inputParts(input);
    const int mapping = findMappingToApply(input);
    std::string relative;
    // A mapping decides the whole relative path and so overrides both the structure and the
    // suggested name.
    if (mapping >= 0) {
        relative = applyMapping(input, mapping);
    } else {
        // Mirrored keeps the input's folders below the staging directory. Otherwise the files go
        // straight into it, where equal names from different folders meet.
        if (structure_ == Mirrored) relative = prFolderBelowStage(inputParts.dir);
        const std::string suggested = document->GetSuggestedBasename();
        relative += suggested.empty() ? inputParts.getFileName() : suggested;
    }
    std::string output = inStage(relative);
    CanonicalizePath(output);
    const PrPathname outputParts(output);
    // Numbers start at 2 and are put after the original name: three inputs called "a.wrl" in a
    // flat package, with no mapping or suggestion, become "a.wrl", "a2.wrl" and "a3.wrl".
    for (int n = 2; !isUnique(output, position); ++n)
        output = outputParts.drive + outputParts.dir + outputParts.fname + std::to_string(n) +
                 outputParts.ext;
    document->SetOutputName(output);
}

// Makes the folders one level at a time from the top, because mkdir makes only the last part of a
// path: "/out/a/b.wrl" needs "/out/" and then "/out/a/". The file itself is not made.
void PrPackageManager::MkDirForDoc(const std::string& outputPath) {
    const PrPathname parts(outputPath);
    std::string prefix = parts.drive;
    size_t start = 0;
    if (!parts.dir.empty() && parts.dir[0] == '/') {
        prefix += '/';
        start = 1;
    }
    while (start < parts.dir.size()) {
        size_t end = parts.dir.find('/', start);
        if (end == std::string::npos) end = parts.dir.size();
        // Doubled slashes give an empty part, which is skipped.
        if (end > start) {
            prefix += parts.dir.substr(start, end - start) + "/";
            struct stat st;
            // EEXIST is accepted, since another process may make the folder between the stat and
            // the mkdir.
            if (::stat(prefix.c_str(), &st) != 0 && ::mkdir(prefix.c_str(), 0777) != 0 &&
                errno != EEXIST)
                throw PrException("could not create dir", "PrPackageManager::MkDirForDoc");
        }
        start = end + 1;
    }
}

// The score is the length of the matching prefix, or -1 for no match, so the most specific mapping
// wins: for "/a/b/c.wrl", "/a/b/" scores 5 and "/a/" scores 3.
int PrPackageManager::scoreMapping(const std::string& from, const std::string& path) {
    if (from.empty() || path.size() < from.size() || path.compare(0, from.size(), from) != 0)
        return -1;
    if (path.size() == from.size()) return static_cast<int>(from.size());
    return prEndsWithSlash(from) || path[from.size()] == '/' ? static_cast<int>(from.size()) : -1;
}

int PrPackageManager::findMappingToApply(const std::string& path) const {
    int best = -1;
    int bestScore = -1;
    for (size_t i = 0; i < mapFroms_.size(); ++i) {
        const int score = scoreMapping(mapFroms_[i], path);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The index must come from findMappingToApply for the same path, since the prefix is cut off by
// length alone. With "/a/" mapped to "x/", "/a/b.wrl" becomes "x/b.wrl".
std::string PrPackageManager::applyMapping(const std::string& path, int i) const {
    const std::string& from = mapFroms_[static_cast<size_t>(i)];
    return mapTos_[static_cast<size_t>(i)] + path.substr(from.size());
}

// The tests run in order and the first one that fails picks the message; error is written only in
// that case.
bool PrPackageManager::isValidMapping(const std::string& from, const std::string& to,
                                      std::string& error) const {
    unsigned id = 0;
    const PrPathname toParts(to);
    const PrPathname fromParts(from);
    // Looks at whole parts between slashes, so "a..b" passes while "a/../b" does not.
    auto hasDotPart = [&] {
        size_t start = 0;
        while (start <= to.size()) {
            size_t end = to.find('/', start);
            if (end == std::string::npos) end = to.size();
            const std::string part = to.substr(start, end - start);
            if (part == "." || part == "..") return true;
            start = end + 1;
        }
        return false;
    };
    // Either both sides end in a slash or neither does, because applyMapping simply joins the
    // strings: "/a/" mapped to "x" would turn "/a/b.wrl" into "xb.wrl". Of the targets with a dot
    // part, only "./" is accepted.
    if (from.empty())
        id = 113;
    else if (to.empty())
        id = 114;
    else if (!toParts.dir.empty() && toParts.dir[0] == '/')
        id = 115;
    else if (prEndsWithSlash(from) && !prEndsWithSlash(to))
        id = 116;
    else if (prEndsWithSlash(to) && !prEndsWithSlash(from))
        id = 117;
    else if (to != "./" && hasDotPart())
        id = 118;
    else if (prHasForbidden(to))
        id = 119;
    else if (prHasForbidden(fromParts.dir) || prHasForbidden(fromParts.fname) ||
             prHasForbidden(fromParts.ext))
        id = 120;
    if (id == 0) return true;
    error = PrLibrary::loadString(id);
    return false;
}

bool PrPackageManager::addMapping(const std::string& from, const std::string& to) {
    std::string error;
    if (!isValidMapping(from, to, error)) return false;
    // A source has one target: adding it again replaces the target and keeps the position.
    const int found = findMappingUsingFrom(from);
    if (found >= 0) {
        mapTos_[static_cast<size_t>(found)] = to;
    } else {
        mapFroms_.push_back(from);
        mapTos_.push_back(to);
    }
    return true;
}

bool PrPackageManager::removeMapping(const std::string& from) {
    const int found = findMappingUsingFrom(from);
    if (found < 0) return false;
    // Both vectors must lose the same index, or the later pairs would no longer match.
    mapFroms_.erase(mapFroms_.begin() + found);
    mapTos_.erase(mapTos_.begin() + found);
    return true;
}

int PrPackageManager::findMappingUsingFrom(const std::string& from) const {
    auto it = std::find(mapFroms_.begin(), mapFroms_.end(), from);
    return it == mapFroms_.end() ? -1 : static_cast<int>(it - mapFroms_.begin());
}

std::string PrPackageManager::getIthFrom(int i) const {
    return i >= 0 && i < getNumMappings() ? mapFroms_[static_cast<size_t>(i)] : std::string();
}

std::string PrPackageManager::getIthTo(int i) const {
    return i >= 0 && i < getNumMappings() ? mapTos_[static_cast<size_t>(i)] : std::string();
}

// Rewrites a link of the document so that it leads from its output file to the target's output
// file. The url comes back unchanged when it is empty, not local, trusted or not in the package.
std::string PrPackageManager::GetRelativeUrl(const PrDocument* document,
                                             const std::string& url) const {
    if (url.empty() || document == nullptr) return url;
    // Resolved against the input name, since the link was written for the place the document was
    // read from.
    const ZvURL resolved(url.c_str(), ("file://" + document->GetInputName()).c_str());
    if (resolved.isEmpty() || !IsLocalUrl(resolved.getURLString().getString())) return url;
    // Decoded because documents are listed under file paths, where a space is not written as
    // "%20".
    std::string path = resolved.getDecodedPath().getString();
    CanonicalizePath(path);
    if (path.empty() || IsTrustedRef(path)) return url;
    const int found = findDoc(path);
    if (found < 0) return url;
    const PrDocument* target = docs_[static_cast<size_t>(found)].get();
    // The extra info of the original link is put back, since the lookup used the path without it.
    const ZvURL targetUrl(
        ("file://" + target->GetOutputName() + resolved.getExtraInfo().getString()).c_str(), "");
    const ZvURL base(("file://" + document->GetOutputName()).c_str(), "");
    return targetUrl.getRelativeURLString(base).getString();
}

bool PrPackageManager::writePackage(const PrPackageManager& manager, const std::string& path) {
    PrPackageState::initClass();
    SoOutput out;
    if (!out.openFile(path.c_str())) return false;
    out.setHeaderString(PrPackageState::header());
    auto* state = new PrPackageState;
    // Held during the write: applying an action refs and unrefs the node, which would delete one
    // whose count is zero.
    state->ref();
    state->stageDir.setValue(manager.stagingDir_.c_str());
    state->isFlat.setValue(manager.structure_ == Flat);
    state->doGzip.setValue(manager.gzip_);
    state->doOptimizeTextures.setValue(manager.optimizeTextures_);
    state->floatPrecision.setValue(manager.floatPrecision_);
    auto fill = [](SoMFString& field, const std::vector<std::string>& values) {
        // The node's constructor gives each list field one empty string, so an empty list has to
        // set the count to zero.
        field.setNum(0);
        for (size_t i = 0; i < values.size(); ++i)
            field.set1Value(static_cast<int>(i), values[i].c_str());
    };
    std::vector<std::string> roots;
    // Only root documents are saved; the others are not in the list that readPackage restores.
    for (const auto& document : manager.docs_)
        if (document->IsRoot()) roots.push_back(document->GetInputName());
    fill(state->rootDocuments, roots);
    fill(state->excludedDocuments, manager.trusted_);
    fill(state->mapFroms, manager.mapFroms_);
    fill(state->mapTos, manager.mapTos_);
    SoWriteAction writer(&out);
    writer.apply(state);
    state->unref();
    out.closeFile();
    return !out.hasWriteError();
}

std::unique_ptr<PrPackageManager> PrPackageManager::readPackage(const std::string& path) {
    // The header has to be registered before SoInput judges the file.
    PrPackageState::initClass();
    SoInput in;
    if (!in.openFile(path.c_str(), TRUE) || !in.isValidFile()) return nullptr;
    std::string header = in.getHeader().getString();
    while (!header.empty() && (header.back() == ' ' || header.back() == '\n')) header.pop_back();
    if (header != PrPackageState::header()) return nullptr;
    SoNode* node = nullptr;
    if (!SoDB::read(&in, node) || node == nullptr) return nullptr;
    node->ref();
    std::unique_ptr<PrPackageManager> manager;
    if (node->isOfType(PrPackageState::getClassTypeId())) {
        auto* state = static_cast<PrPackageState*>(node);
        // A state without a staging directory is not accepted: the manager stays null and the
        // caller gets that.
        if (state->stageDir.getValue().getLength() > 0) {
            manager = std::make_unique<PrPackageManager>();
            manager->stagingDir_ = state->stageDir.getValue().getString();
            manager->structure_ = state->isFlat.getValue() ? Flat : Mirrored;
            manager->gzip_ = state->doGzip.getValue();
            manager->optimizeTextures_ = state->doOptimizeTextures.getValue();
            manager->SetFloatPrecision(state->floatPrecision.getValue());
            // Roots go in before the trusted references. AddDoc refuses a trusted path, so the
            // other order would lose a root that a trusted entry covers.
            for (int i = 0; i < state->rootDocuments.getNum(); ++i)
                if (state->rootDocuments[i].getLength() > 0)
                    manager->AddDoc(state->rootDocuments[i].getString(), true);
            for (int i = 0; i < state->excludedDocuments.getNum(); ++i)
                if (state->excludedDocuments[i].getLength() > 0)
                    manager->AddTrustedRef(state->excludedDocuments[i].getString());
            // Surplus entries of the longer list are dropped, and pairs that isValidMapping
            // rejects are left out without a message.
            const int mappings = std::min(state->mapFroms.getNum(), state->mapTos.getNum());
            for (int i = 0; i < mappings; ++i)
                manager->addMapping(state->mapFroms[i].getString(), state->mapTos[i].getString());
        }
    }
    node->unref();
    return manager;
}

// Reads the whole package just for this one setting; directory is emptied on failure, so no old
// value remains.
bool PrPackageManager::GetDirectoryOfPkg(const std::string& path, std::string& directory) {
    std::unique_ptr<PrPackageManager> manager = readPackage(path);
    if (!manager) {
        directory.clear();
        return false;
    }
    directory = manager->GetStagingDir();
    return true;
}
