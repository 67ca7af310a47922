// A project file opened as File > Open opens it, in the program's own
// start-up with every plug-in. A project that opens is saved and opened
// again, and the reopened project writes the same text. The same file is
// also imported into a new project, as Insert > Project does.

#include "support/ScratchFile.h"

#include <app/KxAppImplementation.h>
#include <app/KxClipboardSlots.h>
#include <app/KxDoc.h>
#include <app/KxInsertionFixup.h>
#include <framework/KxElementId.h>
#include <platform/FakeEventSource.h>
#include <platformui/Backend.h>
#include <platformui/HeadlessBackend.h>
#include <platformui/Resources.h>
#include <platformui/Services.h>
#include <scenecore/ZvDB.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Every message is answered as its default button would be.
class Answers : public plat::ui::Prompter {
public:
    int messageBox(const plat::ui::MessageBoxRequest&) override { return plat::ui::IDOK; }
    void beep(unsigned) override {}
};

struct Session {
    Session() {
        plat::ui::Backend::setCurrent(&backend);
        backend.setPrompter(&answers);
        backend.setModalHandler([](plat::ui::Window&) { return plat::ui::IDCANCEL; });
        plat::ui::ResourceStore::instance().setRoots({NIMBRA_DATA_DIR "/resources"});
        ZvDB::init();
        app = std::make_unique<KxAppImplementation>(std::string(NIMBRA_BIN_DIR) + "/velora");
        if (!app->initInstance()) {
            std::fprintf(stderr, "velora does not start\n");
            std::abort();
        }
        if (!kxInsertionSlots().makeImportProject) kxInstallClipboardSlots();
        // Worlds named inside a project are not fetched.
        ZvDB::enableFetching(FALSE);
    }
    plat::FakeEventSource clock{1000.0};
    plat::ui::HeadlessBackend backend{clock};
    Answers answers;
    std::unique_ptr<KxAppImplementation> app;
};

Session& session() {
    static Session* s = new Session;  // lives to the end: plug-ins hold on to it
    return *s;
}

// Saves `doc` to `name` in the scratch folder and closes it; the text.
std::string saveAndClose(KxDoc* doc, const char* name) {
    const std::string path = fuzzscratch::folder() + "/" + name;
    const bool saved = doc->onSaveDocument(path);
    session().app->closeDocument(doc);
    if (!saved) {
        std::fprintf(stderr, "an opened project cannot be saved\n");
        std::abort();
    }
    return fuzzscratch::read(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string path = fuzzscratch::write("project.vlr", data, size);
    // Elements are numbered afresh as they are read: each reading starts
    // from the same number, so two readings of one text number alike.
    KxElementId::mygNextElementId = 1000;
    if (KxDoc* target = session().app->newDocument()) {
        kx_insertion::insertProject(target->getMetaMgr(), path, false);
        session().app->closeDocument(target);
    }
    KxElementId::mygNextElementId = 1000;
    KxDoc* doc = session().app->openDocumentFile(path);
    if (doc == nullptr) return 0;
    const std::string once = saveAndClose(doc, "once.vlr");
    KxElementId::mygNextElementId = 1000;
    KxDoc* reopened = session().app->openDocumentFile(fuzzscratch::folder() + "/once.vlr");
    if (reopened == nullptr) {
        std::fprintf(stderr, "a saved project does not open again\n");
        std::abort();
    }
    const std::string twice = saveAndClose(reopened, "twice.vlr");
    if (once != twice) {
        std::fprintf(stderr, "a reopened project writes other text\n");
        std::abort();
    }
    return 0;
}
