/*
 * Starts and stops the application and owns its open documents. initInstance() prepares the scene
 * database and file headers, then refuses to start without the prototype and material directories.
 * New and opened documents join the list after they have loaded, and active is a plain pointer
 * into that list. Whatever removes a document therefore has to reset active as well.
 */
#include <app/KxAppImplementation.h>
#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SbString.h>
#include <scenecore/SoDB.h>
#include <scenecore/ZvDB.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {
const char* const kxAppHeader = "#VRML V2.0 utf8 Nimbra Velora v";
const char* const kxAppOldHeader = "#VRML V2.0 utf8 Nimbra Vel Ora v";
const char* const kxAppHeaderNoVersion = "#VRML V2.0 utf8 Nimbra Velora";

// Registering a header takes a callback for before and one for after reading; these files need no
// work at either point.
void kxAppHeaderCallback(void*, SoInput*) {}

// False for a path that does not exist. stat() follows symbolic links, so a link to a directory
// counts as one.
bool kxAppIsDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
}  // namespace

KxAppImplementation::KxAppImplementation()
    : headerBuffer(kxAppHeader + std::to_string(kHeaderVersion)) {}

KxAppImplementation::KxAppImplementation(const std::string& programPath)
    : KxApp(programPath), headerBuffer(kxAppHeader + std::to_string(kHeaderVersion)) {}

// The documents are destroyed here, while the console is still open. The console is closed only if
// openConsole() opened it.
KxAppImplementation::~KxAppImplementation() {
    documents.clear();
    if (ownConsole) std::fclose(console);
}

void KxAppImplementation::registerHeaders() {
    // Versions 1 to 5 were written with the old product name.
    for (int version = 1; version <= kHeaderVersion; ++version) {
        // Version 5 gets the old name with "v5", version 6 the new name with "v6". headerBuffer
        // uses the new name, so it matches a registered header only while kHeaderVersion is above
        // 5.
        const std::string header =
            (version <= 5 ? kxAppOldHeader : kxAppHeader) + std::to_string(version);
        SoDB::registerHeader(SbString(header.c_str()), FALSE, 2.1f, &kxAppHeaderCallback,
                             &kxAppHeaderCallback, nullptr);
    }
}

// Both variables must be set, and the second must name a file, which is appended to. If it cannot
// be opened, the present console stays in use.
void KxAppImplementation::openConsole() {
    if (std::getenv("TARNEL_CONSOLE") == nullptr) return;
    const char* log = std::getenv("TARNEL_CONSOLE_LOG");
    if (log == nullptr || log[0] == '\0') return;
    if (FILE* file = std::fopen(log, "a")) {
        if (ownConsole) std::fclose(console);
        console = file;
        ownConsole = true;
    }
}

bool KxAppImplementation::initInstance() {
    QbTaskRegistrar tasks;
    tasks.runTasks(QB_TASK_STARTUP);
    openConsole();
    // Comes before registerHeaders(), which adds its headers to the scene database set up here.
    ZvDB::init();
    registerHeaders();
    QbString product;
    if (!KxResourceMgr::loadString(QbString("tarnel"), 57344, product)) product = "Nimbra Velora";
    const std::string subHeader = kxUtf8(product) + " V1.0\n";
    ZvDB::setSubHeaderString(SbString(subHeader.c_str()));
    if (!kxAppIsDirectory(getProtoDir())) {
        KxErrorMgr::postErrorMessage(33, nullptr, 0);
        return false;
    }
    if (!kxAppIsDirectory(getMaterialDir())) {
        KxErrorMgr::postErrorMessage(32, nullptr, 0);
        return false;
    }
    return true;
}

// The documents go before the shutdown tasks run, and active is cleared since it would point at a
// destroyed document.
int KxAppImplementation::exitInstance() {
    documents.clear();
    active = nullptr;
    QbTaskRegistrar tasks;
    tasks.runTasks(QB_TASK_SHUTDOWN);
    return 0;
}

KxDocServices* KxAppImplementation::getActiveDoc() { return active; }

KxMetaMgr* KxAppImplementation::getActiveMetaMgr() {
    return active != nullptr ? active->getMetaMgr() : nullptr;
}

void KxAppImplementation::setStatusText(int pane, const char* text) {
    std::fprintf(console, "Status Bar: %s\n", text != nullptr ? text : "");
    // Flushed line by line, so the log is up to date even if the process ends abruptly.
    std::fflush(console);
    if (statusPane) statusPane(pane, text != nullptr ? text : "");
}

// Kind 1 gives the header without a version; any other kind gives the current one. The pointer
// belongs to this object and must not be freed.
const char* KxAppImplementation::getFileHeader(int kind) {
    return kind == 1 ? kxAppHeaderNoVersion : headerBuffer.c_str();
}

bool KxAppImplementation::canOpenAnotherDocument() {
    if (documents.size() < std::size_t(kMaxDocuments)) return true;
    KxErrorMgr::postErrorMessage(61628, nullptr, 0);
    return false;
}

// Listeners hear of the document before it is filled, so a failure has to be announced with
// documentClosing to undo that. The document is then destroyed without ever having been in the
// list.
KxDoc* KxAppImplementation::newDocument() {
    if (!canOpenAnotherDocument()) return nullptr;
    auto doc = std::make_unique<KxDoc>();
    if (documentCreated) documentCreated(doc.get());
    if (!doc->onNewDocument()) {
        if (documentClosing) documentClosing(doc.get());
        return nullptr;
    }
    documents.push_back(std::move(doc));
    active = documents.back().get();
    return active;
}

KxDoc* KxAppImplementation::openDocumentFile(const std::string& path) {
    if (!canOpenAnotherDocument()) return nullptr;
    auto doc = std::make_unique<KxDoc>();
    if (documentCreated) documentCreated(doc.get());
    // A document whose open fails is closed, not left emptied and modified.
    if (!doc->onOpenDocument(path)) {
        if (documentClosing) documentClosing(doc.get());
        return nullptr;
    }
    // The untitled, unmodified start document gives way to the opened one.
    if (documents.size() == 1 && documents.front()->getPathName().empty() &&
        !documents.front()->IsModified())
        closeDocument(documents.front().get());
    // Added after the start document has been closed, which leaves the list empty and active null
    // for a moment; the next line sets it again.
    documents.push_back(std::move(doc));
    active = documents.back().get();
    return active;
}

// A document that is not in the list is ignored. If the active one is closed, the last in the list
// takes over: with A, B, C and B active, closing B activates C, while closing A leaves B active.
void KxAppImplementation::closeDocument(KxDoc* doc) {
    auto it = std::find_if(documents.begin(), documents.end(),
                           [doc](const std::unique_ptr<KxDoc>& d) { return d.get() == doc; });
    if (it == documents.end()) return;
    if (documentClosing) documentClosing(doc);
    (*it)->onCloseDocument();
    // Cleared before the erase, which destroys the document.
    if (active == doc) active = nullptr;
    documents.erase(it);
    if (active == nullptr && !documents.empty()) active = documents.back().get();
    if (active != nullptr) KxErrorMgr::setResourceMgr(active->getResourceMgr());
}
