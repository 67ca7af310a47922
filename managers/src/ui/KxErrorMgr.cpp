/*
 * Shows error messages from string resources and decides what happens when an error code is
 * reported. A static registrar hooks startup and shutdown into the task system; between the two, a
 * single manager holds the responses registered by code. respondToError looks up the code and lets
 * its node ask the user, end the program or do nothing. The message functions are separate from
 * that table and work without the manager, and one-shot messages can be switched off by the user
 * for the rest of the run.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxApp.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxOneShotWarningDialog.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Services.h>

#include <cfenv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {
// Keys of the one-shot messages switched off; kept for the run only.
std::set<std::string>& doNotShow() {
    static std::set<std::string> keys;
    return keys;
}

// The system's description of an error code; empty when it has none.
std::string describeErrorCode(unsigned long code) {
    // strerror takes an int, so larger codes are turned away before the conversion could change
    // their value.
    if (code > unsigned(INT32_MAX)) return {};
    const char* text = std::strerror(int(code));
    // Just the first 13 characters are compared, because the number of the code may follow them.
    if (!text || std::strncmp(text, "Unknown error", 13) == 0) return {};
    return text;
}

int showOneShot(KxOneShotWarningDialog& dialog, const std::string& text, const std::string& key) {
    dialog.setMessage(text);
    const int result = dialog.DoModal();
    // The check box counts whichever button closed the dialog, so a cancelled message can be
    // switched off too.
    if (dialog.getCheck()) doNotShow().insert(key);
    return result;
}

struct KxErrorTaskRegistrar {
    KxErrorTaskRegistrar() {
        QbTaskRegistrar().registerTask(QbString(startupName), 1, QB_TASK_STARTUP,
                                       &KxErrorMgr::startup);
        QbTaskRegistrar().registerTask(QbString(shutdownName), 999, QB_TASK_SHUTDOWN,
                                       &KxErrorMgr::shutdown);
    }
    ~KxErrorTaskRegistrar() {
        QbTaskRegistrar().unregisterTask(QbString(startupName));
        QbTaskRegistrar().unregisterTask(QbString(shutdownName));
    }
    KxErrorTaskRegistrar(const KxErrorTaskRegistrar&) = delete;
    KxErrorTaskRegistrar& operator=(const KxErrorTaskRegistrar&) = delete;
    static constexpr const char* startupName = "FuncKxErrorMgr::startup";
    static constexpr const char* shutdownName = "FuncKxErrorMgr::shutdown";
};
// Constructing this object registers both tasks during static initialisation, before main is
// entered, and its destructor takes them out again. It can't be copied, so that happens once.
const KxErrorTaskRegistrar kxErrorTaskRegistrar;
}  // namespace

std::unique_ptr<KxErrorMgr> KxErrorMgr::mygErrorMgr;
KxResourceMgr* KxErrorMgr::mygResourceMgr = nullptr;

void KxErrorNode::activate(unsigned long code, const QbString& text) const {
    // Response 0 asks the user, 3 exits without asking, and other values ignore the error.
    if (response_ == 0) {
        char number[32];
        // The code is padded to eight hex digits, so 5 is shown as 0x00000005.
        std::snprintf(number, sizeof number, "0x%08lx", code);
        plat::ui::MessageBoxRequest box;
        box.text = kxUtf8(text) + "\n" + kxUtf8(name_) + " (" + number + ")";
        if (std::string description = describeErrorCode(code); !description.empty())
            box.text += "\n" + description;
        box.caption = "Error";
        box.style = plat::ui::mb::AbortRetryIgnore | plat::ui::mb::IconError;
        // Abort alone goes on to the exit below. Retry and Ignore both return to the caller, who
        // isn't told which was pressed.
        if (plat::ui::messageBox(box) != plat::ui::IDABORT) return;
    } else if (response_ != 3) {
        return;
    }
    std::exit(int(code));
}

// The default node has response 0, so a code that nobody registered asks the user.
KxErrorMgr::KxErrorMgr() : defaultNode_(0, QbString("UNKNOWN_ERROR_NAME")) {}

std::string KxErrorMgr::formatMessage(const std::string& text, const char* arg) {
    if (!arg) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each %1 is replaced, so "Disk %1 is full" with "C:" gives "Disk C: is full". The
        // argument is copied without being scanned, so a %1 inside it stays, and so does a lone
        // percent sign at the end.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
            out += arg;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

int KxErrorMgr::postErrorMessage(const QbString& module, unsigned long stringId, const char* arg,
                                 unsigned long flags) {
    QbString text;
    KxResourceMgr::loadString(module, unsigned(stringId), text);
    plat::ui::MessageBoxRequest box;
    box.text = formatMessage(kxUtf8(text), arg);
    box.style = unsigned(flags);
    box.source = {kxUtf8(module), int(stringId)};
    return plat::ui::messageBox(box);
}

int KxErrorMgr::postErrorMessage(unsigned long stringId, const char* arg, unsigned long flags) {
    auto current = plat::ui::ResourceStore::current();
    plat::ui::MessageBoxRequest box;
    // This overload reads from whichever resource store is current. Without one the box still
    // appears, but with no text.
    if (current) {
        box.text = formatMessage(current->string(unsigned(stringId)).value_or(""), arg);
        box.source = {current->name(), int(stringId)};
    }
    box.style = unsigned(flags);
    return plat::ui::messageBox(box);
}

int KxErrorMgr::postOneShotErrorMessage(const QbString& module, unsigned long stringId,
                                        const char* arg, unsigned long flags) {
    // Module and string id form the key, such as "assetkit_12", so equal ids in different modules
    // are switched off separately.
    const std::string key = kxUtf8(module) + "_" + std::to_string(stringId);
    // A message that was switched off answers 1, the same as the plain OK variant, even if it had
    // a Cancel button. This comes before the flags are checked.
    if (doNotShow().count(key)) return 1;
    // Other button combinations show nothing and return 2.
    if (flags != kOneShotOk && flags != kOneShotOkCancel) return 2;
    QbString loaded;
    KxResourceMgr::loadString(module, unsigned(stringId), loaded);
    const std::string text = formatMessage(kxUtf8(loaded), arg);
    KxApp* app = KxApp::getApp();
    KxMetaMgr* metaMgr = app ? app->getActiveMetaMgr() : nullptr;
    if (flags == kOneShotOk) {
        KxOneShotWarningDialog dialog(metaMgr, nullptr);
        showOneShot(dialog, text, key);
        // With a single button the dialog's own result is ignored, so closing it in another way
        // also counts as OK.
        return 1;
    }
    KxOneShotWarningDialogWithCancel dialog(metaMgr, nullptr);
    return showOneShot(dialog, text, key);
}

void KxErrorMgr::registerResponse(unsigned long code, const QbString& name,
                                  unsigned long response) {
    if (!mygErrorMgr) {
        std::fprintf(stderr, "KxErrorMgr::registerResponse: the error manager is not started\n");
        return;
    }
    // Registering a code again replaces its earlier response and name.
    mygErrorMgr->responses_.insert_or_assign(code, KxErrorNode(response, name));
}

void KxErrorMgr::respondToError(unsigned long code, const QbString& text) {
    // Before startup and after shutdown an error is just noted on stderr; neither a dialog nor an
    // exit follows.
    if (!mygErrorMgr) {
        std::fprintf(stderr, "KxErrorMgr::respondToError: the error manager is not started\n");
        return;
    }
    auto it = mygErrorMgr->responses_.find(code);
    (it != mygErrorMgr->responses_.end() ? it->second : mygErrorMgr->defaultNode_)
        .activate(code, text);
}

// Starting again builds a fresh manager and drops the responses registered so far. The keys in
// doNotShow are kept elsewhere and survive.
void KxErrorMgr::startup() { mygErrorMgr.reset(new KxErrorMgr()); }

void KxErrorMgr::shutdown() {
    mygErrorMgr.reset();
    // Puts the floating-point environment, including rounding mode and exception flags, back to
    // its default.
    std::fesetenv(FE_DFL_ENV);
}

void KxErrorMgr::clearDoNotShow() { doNotShow().clear(); }
