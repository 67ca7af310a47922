/*
 * Represents one file the document uses: whether it is copied to the publish directory or linked,
 * which local files it refers to, and how it is published. discover checks the file on disk and
 * rebuilds the child list, while the file manager counts the uses. Publishing and changing the
 * publish directory each come in pre, exec, undo and cleanup steps that pass their state through
 * fields, so their order matters. write and read must keep the same field order.
 */
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <publishcore/PrDocument.h>
#include <publishcore/PrPackageManager.h>
#include <scenecore/SbString.h>
#include <scenecore/ZvURL.h>

#include <sys/stat.h>

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

constexpr unsigned long kOkCancel = 0x41, kYesNoCancel = 0x23, kStop = 0x10;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6;

// Size and modification time of a file; false when it does not exist.
bool fileStatus(const std::string& path, unsigned long& size, long& time) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
    size = static_cast<unsigned long>(status.st_size);
    time = static_cast<long>(status.st_mtime);
    return true;
}

void reportFileError(unsigned long id, const std::string& argument) {
    KxErrorMgr::postErrorMessage(QbString("file"), id, argument.c_str(), kStop);
}

int askFile(unsigned long id, const std::string& argument, unsigned long type) {
    return KxFileMgr::postQueryMessage(QbString("file"), id, argument.c_str(), type);
}

// Searching for a dot and a slash together keeps a dot in a folder name from counting: "a.b/file"
// has no extension, while "X.JPG" gives "jpg".
std::string lowerExtension(const std::string& path) {
    const std::size_t at = path.find_last_of("./");
    if (at == std::string::npos || path[at] != '.' || at + 1 == path.size()) return {};
    std::string ext = path.substr(at + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

QbString fileString(unsigned int id) {
    QbString text;
    if (id != 0) KxResourceMgr::loadString(QbString("file"), id, text);
    return text;
}

}  // namespace

KxFile::KxFile(KxFileMgr* m, const std::string& path) : mgr(m), localPath(path) {
    document = mgr->addDoc(path);
}

KxFile::KxFile(KxFileMgr* m) : mgr(m), valid(true) {}

KxFile::~KxFile() = default;

// Sets the mode directly, without the discovery that setCopy would start.
void KxFile::init() { copy = isDefaultCopy(); }

void KxFile::releaseChildren() {
    // A child may already have left the manager, hence the lookup before the release.
    for (const std::string& child : children)
        if (mgr->get(child) != nullptr) mgr->unrefChild(child);
    children.clear();
}

void KxFile::destroy() {
    releaseChildren();
    if (!localPath.empty()) mgr->getPackageManager().RemoveDoc(localPath);
    document = nullptr;
    valid = false;
}

std::string KxFile::getUrl() const {
    std::string url;
    KxFileMgr::convertDosToUrl(localPath, url);
    return url;
}

std::string KxFile::getPublishFile() const {
    return document != nullptr ? document->GetOutputName() : std::string();
}

bool KxFile::canCopy(const std::string& dir) const { return KxFileMgr::canCopy(dir, localPath); }
bool KxFile::canLink(const std::string& dir) const { return KxFileMgr::canLink(dir, localPath); }
bool KxFile::canCopy() const { return canCopy(mgr->getPubDir()); }
bool KxFile::canLink() const { return canLink(mgr->getPubDir()); }
bool KxFile::isDefaultCopy() const { return KxFileMgr::isDefaultCopy(mgr->getPubDir(), localPath); }

// 0 is copied and 1 linked where both modes are possible, 2 and 3 the same where they are not, so
// a result of 2 or more means there is no choice.
unsigned long KxFile::getCopyLinkState() const {
    const bool both = canCopy() && canLink();
    if (copy) return both ? 0 : 2;
    return both ? 1 : 3;
}

// size is 0 until discover has seen the file, so the file system is asked then.
unsigned long KxFile::getSize() const {
    if (size != 0) return size;
    unsigned long now = 0;
    long time = 0;
    return fileStatus(localPath, now, time) ? now : 0;
}

QbString KxFile::getType() const {
    const std::string ext = lowerExtension(localPath);
    if (ext == "jpg" || ext == "gif" || ext == "png") return fileString(65013);
    if (ext == "wav" || ext == "mid") return fileString(65015);
    if (ext == "wrl") return fileString(65016);
    return {};
}

QbString KxFile::getSubtype() const {
    const std::string ext = lowerExtension(localPath);
    if (ext == "jpg") return fileString(65018);
    if (ext == "gif") return fileString(65019);
    if (ext == "png") return fileString(65020);
    if (ext == "wav") return fileString(65021);
    if (ext == "mid") return fileString(65022);
    return {};
}

bool KxFile::setCopy(bool toCopy) {
    if (toCopy == copy) return true;
    // Tested against the manager's current publish directory; a refusal leaves the mode and the
    // children as they are.
    if (toCopy ? !canCopy() : !canLink()) return false;
    copy = toCopy;
    // The children depend on the choice: discover again even though the
    // file itself did not change.
    modificationTime = 0;
    discover();
    return true;
}

void KxFile::addElement(KxSelectableElement* element) { elements.push_back(element); }

void KxFile::deleteElement(KxSelectableElement* element) {
    const auto found = std::find(elements.begin(), elements.end(), element);
    if (found != elements.end()) elements.erase(found);
}

void KxFile::updateElementUI() const {
    for (KxSelectableElement* element : elements)
        mgr->callCallbacks(KxFileMgr::ELEMENT_UI_CB, element);
}

bool KxFile::discover() {
    const long before = modificationTime;
    if (fileStatus(localPath, size, modificationTime)) {
        valid = true;
    } else {
        size = 0;
        modificationTime = 0;
        valid = false;
    }
    // An unchanged time means the children still hold, so they are not discovered again. A time of
    // 0 stands for unknown and forces the work.
    if (modificationTime == before && before != 0) return true;
    if (!copy || !valid) {
        // A file that is linked or missing keeps no children; those from an earlier discovery each
        // lose one use.
        releaseChildren();
        return valid;
    }
    std::list<std::string> urls;
    if (document != nullptr) document->Discover(&mgr->getProducerEngine(), urls);
    std::list<std::string> found;
    for (const std::string& url : urls) {
        const ZvURL resolved(SbString(url.c_str()), SbString(getUrl().c_str()));
        std::string path;
        // Only local files become children; other URLs are never registered.
        if (KxFileMgr::convertUrlToDos(resolved.getURLString().getString(), path))
            found.push_back(path);
    }
    // Take the new uses before letting go of the old, so a file that stays
    // a child keeps its record.
    for (const std::string& path : found) mgr->refChild(path);
    releaseChildren();
    children = std::move(found);
    return true;
}

void KxFile::updatePublishName() {
    std::string name = localPath;
    if (copy && document != nullptr) {
        const std::string old = document->GetOutputName();
        // The output name is blank while a new one is generated and put back after, so the
        // document keeps it if publishName turns out unchanged.
        document->SetOutputName("");
        name = mgr->getPackageManager().GenerateOutputName(localPath);
        document->SetOutputName(old);
    }
    if (name != publishName) {
        if (document != nullptr) document->SetOutputName(name);
        // No publish under the new name is on record, so an existing target there makes prePublish
        // ask.
        publishTime = 0;
        publishName = name;
    }
}

bool KxFile::prePublish(const std::string& backupDir) {
    updatePublishName();
    if (!copy) return true;
    // With a missing file the user may still go on; execPublish then leaves it out because valid
    // is false.
    if (!valid) return askFile(17, localPath, kOkCancel) == kIdOk;
    const std::string target = getPublishFile();
    unsigned long targetSize = 0;
    long targetTime = 0;
    const bool exists = fileStatus(target, targetSize, targetTime);
    overwrite = true;
    published = false;
    // Asks before replacing a target this record did not publish, or one changed since: with
    // publishTime 1000, a target time of 1000 passes without a question and 1200 asks. Answering
    // no leaves overwrite false, and execPublish skips the file.
    if (exists && (publishTime == 0 || targetTime > publishTime)) {
        const int answer = askFile(publishTime == 0 ? 18 : 19, target, kYesNoCancel);
        if (answer == kIdCancel) return false;
        overwrite = answer == kIdYes;
    }
    if (exists && overwrite) {
        std::string name;
        KxFileMgr::getDosFileName(target, name);
        // backupDir is joined as it is, so it has to end in a separator.
        const std::string backup = backupDir + name;
        if (!KxFileMgr::copyFile(target, backup)) {
            reportFileError(20, backup);
            return false;
        }
        if (!KxFileMgr::removeFile(target)) {
            KxFileMgr::removeFile(backup);
            // The folder the user chose refused; the backup is ours alone.
            std::string folder;
            if (!KxFileMgr::getDosPath(target, folder)) folder = target;
            reportFileError(36, folder);
            return false;
        }
        // Set just when the backup was made and the target removed; undoPublish and cleanupPublish
        // take a non-empty path as the sign of a backup.
        backupPath = backup;
    }
    return true;
}

bool KxFile::execPublish() {
    if (!copy || !valid || !overwrite) return true;
    if (document == nullptr || !document->Collect(&mgr->getProducerEngine())) {
        // Named as the user chose it: the main world has no file of its own.
        reportFileError(21, getPublishFile());
        return false;
    }
    unsigned long targetSize = 0;
    long targetTime = 0;
    // Success is not taken from Collect alone: the target has to exist, and its time becomes the
    // mark the next prePublish compares with.
    if (!fileStatus(getPublishFile(), targetSize, targetTime)) {
        reportFileError(21, getPublishFile());
        return false;
    }
    publishTime = targetTime;
    published = true;
    return true;
}

bool KxFile::undoPublish() {
    if (!copy || !valid) return true;
    const bool wrote = published;
    published = false;
    // A file this run put where none was goes again, so a failed run leaves
    // the publish directory as it found it.
    if (backupPath.empty()) return !wrote || KxFileMgr::removeFile(getPublishFile());
    // The restored target is not this run's output, so the next prePublish asks again. backupPath
    // is kept, because cleanupPublish still has to delete that file.
    publishTime = 0;
    return KxFileMgr::copyFile(backupPath, getPublishFile());
}

bool KxFile::cleanupPublish() {
    published = false;
    if (!copy || !valid || backupPath.empty()) return true;
    const bool ok = KxFileMgr::removeFile(backupPath);
    backupPath.clear();
    return ok;
}

bool KxFile::preSetPubDir(const std::string& newDir) {
    // Flags of an earlier attempt are cleared first, or execSetPubDir could switch a file that
    // needs no change.
    switchPending = switched = false;
    const bool blocked = copy ? !canCopy(newDir) : !canLink(newDir);
    if (!blocked) return true;
    if (askFile(copy ? 22 : 23, localPath, kOkCancel) != kIdOk) return false;
    switchPending = true;
    return true;
}

bool KxFile::execSetPubDir(const std::string&) {
    if (!switchPending) return true;
    // setCopy tests the manager's publish directory at this moment, not the argument; switched
    // records success for undoSetPubDir.
    const bool ok = setCopy(!copy);
    if (ok) switched = true;
    switchPending = false;
    return ok;
}

bool KxFile::undoSetPubDir(const std::string&) {
    if (!switched) return true;
    switched = false;
    return setCopy(!copy);
}

bool KxFile::cleanupSetPubDir(const std::string&) {
    switchPending = switched = false;
    return true;
}

void KxFile::write(std::ostream& os) const {
    // The path is stored relative and made absolute again by read; an empty one, from a record
    // without a file, is written as it is.
    KxFileMgr::writeString(os, localPath.empty() ? localPath : mgr->toRelative(localPath));
    KxFileMgr::writeString(os, publishName);
    os << totalUses << ' ' << directUses << ' ' << (copy ? 1 : 0) << ' ' << modificationTime << ' '
       << publishTime << ' ' << '\n';
    os << children.size() << ' ';
    for (const std::string& child : children) KxFileMgr::writeString(os, child);
    os << '\n';
}

// A false return leaves the record partly filled. The children are listed without taking a use
// through refChild, unlike in discover.
bool KxFile::read(std::istream& is) {
    std::string path;
    if (!KxFileMgr::readString(is, path)) return false;
    localPath = mgr->toAbsolute(path);
    if (!localPath.empty()) document = mgr->addDoc(localPath);
    if (!KxFileMgr::readString(is, publishName)) return false;
    if (document != nullptr) document->SetOutputName(publishName);
    int copyFlag = 0;
    std::size_t childCount = 0;
    if (!(is >> totalUses >> directUses >> copyFlag >> modificationTime >> publishTime >>
          childCount))
        return false;
    usesToClaim = directUses;
    copy = copyFlag != 0;
    // Nothing is reserved from the count: a count larger than the text
    // fails at the first missing path.
    for (std::size_t i = 0; i < childCount; ++i) {
        std::string child;
        if (!KxFileMgr::readString(is, child)) return false;
        children.push_back(child);
    }
    return true;
}
