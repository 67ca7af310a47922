#pragma once
// The process-wide registry of the per-language resource modules of the
// program ("tarnel") and its plug-ins: each module registers its name once,
// and any code then loads texts, layouts, images, menus and accelerators by
// module name and id from the module loaded for the current language. All
// state is static; a document's meta manager hands out an empty instance.

#include <basics/QbString.h>
#include <framework/KxMgr.h>
#include <framework/KxResourceMgrServices.h>
#include <platformui/Resources.h>

#include <memory>

namespace plat::ui {
class Image;
}

class KxResourceMgr : public KxMgr, public KxResourceMgrServices {
public:
    using Handle = std::shared_ptr<const plat::ui::ResourceModule>;
    static const char* const gMyName;

    explicit KxResourceMgr(KxMetaMgr* mgr = nullptr);
    const char* getName() const override { return gMyName; }

    // The start-up task: the language becomes "ENU".
    static void startup();
    // Drops every module, the language and the default (the library's
    // unload; tests start from it).
    static void reset();

    // True when the module is known or its files for the current language
    // exist; a known module is not loaded again.
    static bool Register(const QbString& module);
    // The module's resources for the current language; null when unknown.
    static Handle GetHandle(const QbString& module);
    // Makes the module the one resources are taken from when none is named
    // (null when unknown). Always true.
    static bool SetDefault(const QbString& module);
    static QbString GetDefault();
    // Switches every module or none: false, changing nothing, when any
    // module lacks the language.
    static bool SetLanguage(const QbString& language);
    static QbString GetLanguage();

    // The text form: true when the module is known (an absent string gives
    // ""), the text cut to 255 characters; false leaves `text` alone.
    static bool loadString(const QbString& module, unsigned int id, QbString& text);
    bool LoadStringA(const QbString& module, unsigned int id, QbString& text) override {
        return loadString(module, id, text);
    }
    // The buffer form: copies at most size - 1 bytes and a terminator;
    // answers the count copied, 0 for an unknown module or string.
    static int LoadStringA(const QbString& module, unsigned int id, char* buffer, int size);

    // Integer ids keep their low 16 bits. Each answers null for an unknown
    // module or a missing resource.
    static std::unique_ptr<plat::ui::Image> LoadBitmapA(const QbString& module, unsigned int id);
    static std::unique_ptr<plat::ui::Image> LoadBitmapA(const QbString& module,
                                                        const QbString& name);
    static const plat::ui::ImageEntry* LoadIconA(const QbString& module, unsigned int id);
    static const plat::ui::ImageEntry* LoadIconA(const QbString& module, const QbString& name);
    static const plat::ui::ImageEntry* LoadCursorA(const QbString& module, unsigned int id);
    static const plat::ui::MenuItem* LoadMenuA(const QbString& module, unsigned int id);
    static const std::vector<plat::ui::Accelerator>* LoadAcceleratorsA(const QbString& module,
                                                                       unsigned int id);
    static std::shared_ptr<const plat::ui::DialogTemplate> FindDialog(const QbString& module,
                                                                      unsigned int id);
};

// UTF-8 text of a QbString, for the layer's calls.
std::string kxUtf8(const QbString& text);

// Makes a module's resources current while it lives, when the module is
// registered, and restores the previous ones; an unknown or empty module
// leaves the current resources in force.
class KxResourceSwitch {
public:
    explicit KxResourceSwitch(const QbString& module);
    ~KxResourceSwitch();
    KxResourceSwitch(const KxResourceSwitch&) = delete;
    KxResourceSwitch& operator=(const KxResourceSwitch&) = delete;

private:
    std::unique_ptr<plat::ui::ResourceScope> scope_;
};
