// The COM server as a host loads it: registration of its classes, browser
// objects made by the class object and around a headless host's scene.

#include <playercom/VrmlExBrowser.h>

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>

#include <com/Server.h>
#include <com/TaskMemory.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// Loads the COM server module at PLAYERCOM_PATH and drives it through its exported functions, as a
// host program would. The base fixture puts its own registry object behind plat::Registry before
// the module opens; the field fixture adds a headless host, a small world and one browser object
// around that host's scene manager. Tests write through eventIn objects, then read back through
// eventOut objects or look at the player's field on the manager thread. Results are judged by
// HRESULT, by out parameters and by reference counts. Several tests end by asking whether the
// module can unload, which needs every object they took to be released first.
class VrmlExServerTest : public ::testing::Test {
protected:
    // The registry instance is set before the module opens, so what the server does through
    // plat::Registry lands in this fixture's object. A failed assertion here makes gtest skip the
    // test body, while TearDown still runs.
    void SetUp() override {
        plat::Registry::setInstance(&registry);
        std::string error;
        module = plat::Module::open(PLAYERCOM_PATH, &error);
        ASSERT_NE(module, nullptr) << error;
    }
    // Runs before the fixture's members are destroyed, so the global pointer does not outlive the
    // registry it points to.
    void TearDown() override { plat::Registry::setInstance(nullptr); }
    template <class Fn>
    Fn entry(const char* name) {
        // The cast is unchecked: Fn has to match the real signature of the export called name.
        // Tests that want a plain failure for an absent export compare the result with null before
        // calling it.
        return reinterpret_cast<Fn>(module->symbol(name));
    }

    plat::Registry registry{""};
    // Declared after registry and so destroyed before it: the module is let go while the registry
    // object still exists. Members of derived fixtures, such as the host, go earlier still.
    std::unique_ptr<plat::Module> module;
};

// Registers, samples the keys of one class in detail, then unregisters and checks what is gone and
// what stays.
TEST_F(VrmlExServerTest, RegistersFortyFourApartmentClassesAndUnregisters) {
    ASSERT_EQ(entry<com::DllRegisterServerFn>("DllRegisterServer")(), com::S_OK);
    const std::vector<std::string> classes = registry.subKeys("HKEY_CLASSES_ROOT\\CLSID");
    EXPECT_EQ(classes.size(), 44u);
    const std::string key = com::classKey(CLSID_VrmlExBrowser);
    EXPECT_EQ(key, "HKEY_CLASSES_ROOT\\CLSID\\{7C93CBA0-6BB3-11D1-A127-00AA00B9D61D}");
    std::string value;
    EXPECT_TRUE(registry.getString(key + "\\ProgID", "", &value));
    EXPECT_EQ(value, "VrmlExBrowser.VrmlExBrowser.1");
    EXPECT_TRUE(registry.getString(key + "\\InprocServer32", "ThreadingModel", &value));
    EXPECT_EQ(value, "Apartment");
    EXPECT_TRUE(registry.getString(key, "", &value));
    EXPECT_EQ(value, "VrmlExBrowser Class");
    // The field base is never registered.
    EXPECT_FALSE(registry.keyExists("HKEY_CLASSES_ROOT\\VrmlExFieldBase.VrmlExFieldBase.1"));

    // Unregistering takes away the class keys and the ProgID, but the CLSID parent key and the
    // type library key must remain. An empty subKeys result alone would not show that the parent
    // survived, hence the separate keyExists check.
    ASSERT_EQ(entry<com::DllUnregisterServerFn>("DllUnregisterServer")(), com::S_OK);
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\CLSID"));
    EXPECT_TRUE(registry.subKeys("HKEY_CLASSES_ROOT\\CLSID").empty());
    EXPECT_FALSE(registry.keyExists("HKEY_CLASSES_ROOT\\VrmlExBrowser.VrmlExBrowser.1"));
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\TypeLib\\" + LIBID_PLAYERCOMLib.toString()));
}

// Creation through the class factory succeeds although no scene is attached; the lack of one shows
// up only when a method is called.
TEST_F(VrmlExServerTest, ABrowserOfTheClassObjectHasNoSceneAndFails) {
    com::IClassFactory* factory = nullptr;
    ASSERT_EQ(
        entry<com::DllGetClassObjectFn>("DllGetClassObject")(
            &CLSID_VrmlExBrowser, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
        com::S_OK);
    IVrmlExBrowser* browser = nullptr;
    ASSERT_EQ(
        factory->CreateInstance(nullptr, IID_IVrmlExBrowser, reinterpret_cast<void**>(&browser)),
        com::S_OK);
    // The browser holds its own reference, so the factory can go before the browser is used.
    factory->Release();
    com::BSTR name = nullptr;
    EXPECT_EQ(browser->getName(&name), com::E_FAIL);
    EXPECT_EQ(name, nullptr);
    browser->Release();
    // Asked last, after both factory and browser were released; an object still alive would make
    // the answer S_FALSE, as the next test shows.
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

// The host is started but loads no world, so name and version have to come from something other
// than world content.
TEST_F(VrmlExServerTest, ABrowserOfASceneAnswersNameAndVersionWithoutAWorld) {
    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    ASSERT_TRUE(host.start());
    auto create = entry<CreateVrmlExBrowserFn>("CreateVrmlExBrowser");
    ASSERT_NE(create, nullptr);
    IVrmlExBrowser* browser = create(host.getSceneManager());
    ASSERT_NE(browser, nullptr);
    // One live browser is enough to keep the module loaded. The same question after its last
    // Release below must give S_OK.
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_FALSE);
    com::BSTR name = nullptr, version = nullptr;
    ASSERT_EQ(browser->getName(&name), com::S_OK);
    ASSERT_EQ(browser->getVersion(&version), com::S_OK);
    EXPECT_EQ(com::w2a(name), "Nimbra Player");
    EXPECT_EQ(com::w2a(version), "2.1");
    com::sysFreeString(name);
    com::sysFreeString(version);
    // A null out pointer is reported as E_POINTER, which keeps it apart from E_FAIL, the answer
    // when there is no scene.
    EXPECT_EQ(browser->getName(nullptr), com::E_POINTER);
    // A count of zero shows that the browser returned by the export carried exactly one reference,
    // owned by the caller.
    EXPECT_EQ(browser->Release(), 0u);
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

// Covers node identity, failed lookups, a stopped scene and the lifetime link between nodes and
// browser, in that order; shutdownWorld cannot be undone here, so the lookups that must succeed
// come first.
TEST_F(VrmlExServerTest, NodesAreOneObjectEachAndOutliveTheirBrowser) {
    testsupport::ScratchDir dir("vrmlex-nodes");
    // The mutex guards log because the sink may run on another thread. Both are declared before
    // host, so they still exist while the host is being destroyed.
    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(dir.write("w.wrl", "#VRML V2.0 utf8\nDEF T Transform {}\n")));
    // Named nodes can be looked up only once the world is in place, so the test waits here before
    // it makes a browser.
    ASSERT_TRUE(host.waitForWorld(10000));
    IVrmlExBrowser* browser =
        entry<CreateVrmlExBrowserFn>("CreateVrmlExBrowser")(host.getSceneManager());
    ASSERT_NE(browser, nullptr);

    com::BSTR name = com::bstrFromUtf8("T");
    IVrmlExNode *first = nullptr, *second = nullptr;
    ASSERT_EQ(browser->getNode(name, &first), com::S_OK);
    ASSERT_EQ(browser->getNode(name, &second), com::S_OK);
    // Both lookups give the same pointer, yet each added a reference of its own. That is why first
    // and second are both released at the end.
    EXPECT_EQ(first, second);
    com::sysFreeString(name);
    com::BSTR type = nullptr;
    ASSERT_EQ(first->getType(&type), com::S_OK);
    EXPECT_EQ(com::w2a(type), "Transform");
    com::sysFreeString(type);

    com::BSTR unknown = com::bstrFromUtf8("Nowhere");
    // The out pointer starts as a non-null dummy, so the null check below proves that the failing
    // call cleared it and did not merely leave it alone.
    IVrmlExNode* missing = reinterpret_cast<IVrmlExNode*>(1);
    EXPECT_EQ(browser->getNode(unknown, &missing), com::E_FAIL);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(browser->getNode(unknown, nullptr), com::E_POINTER);
    com::sysFreeString(unknown);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(log.find("Node Nowhere not found"), std::string::npos) << log;
    }

    // A scene whose manager stopped runs nothing: no empty success.
    host.getScene()->shutdownWorld();
    name = com::bstrFromUtf8("T");
    missing = reinterpret_cast<IVrmlExNode*>(1);
    EXPECT_EQ(browser->getNode(name, &missing), com::E_FAIL);
    EXPECT_EQ(missing, nullptr);
    com::sysFreeString(name);

    // The browser goes first; its nodes still work and then let it go.
    browser->Release();
    // Called after the test's browser reference is gone: the node must still reach its player node
    // by itself.
    void* player = nullptr;
    EXPECT_EQ(first->reserved(&player), com::S_OK);
    EXPECT_NE(player, nullptr);
    first->Release();
    second->Release();
    // S_OK here means that the browser went away too, after the last node that held it was
    // released.
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

// A world with a field of each single-value type, through one browser.
class VrmlExFieldTest : public VrmlExServerTest {
protected:
    // The order matters: the module must be open before entry is used, and the host started and
    // its world loaded before the browser is created, so that the tests can look up nodes at once.
    void SetUp() override {
        VrmlExServerTest::SetUp();
        host.setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        ASSERT_TRUE(host.start());
        ASSERT_TRUE(host.loadWorld(dir.write("w.wrl", kWorld)));
        ASSERT_TRUE(host.waitForWorld(10000));
        browser = entry<CreateVrmlExBrowserFn>("CreateVrmlExBrowser")(host.getSceneManager());
        ASSERT_NE(browser, nullptr);
    }
    // Releases what the fixture still owns while the module is loaded, then hands over to the
    // base. The browser may be null when SetUp stopped early.
    void TearDown() override {
        for (IVrmlExNode* n : nodes) n->Release();
        if (browser) browser->Release();
        VrmlExServerTest::TearDown();
    }
    // The returned pointer is borrowed: its reference sits in nodes and is dropped by TearDown, so
    // callers must not release it. Asking twice for the same name stores two entries, one for each
    // reference received.
    IVrmlExNode* node(const char* name) {
        com::BSTR text = com::bstrFromUtf8(name);
        IVrmlExNode* found = nullptr;
        EXPECT_EQ(browser->getNode(text, &found), com::S_OK) << name;
        com::sysFreeString(text);
        if (found) nodes.push_back(found);
        return found;
    }
    // The typed eventIn (in) or eventOut of a node's field, or null.
    template <class I>
    I* field(const char* nodeName, const char* fieldName, bool in, const com::Guid& iid) {
        // The node reached on the way stays in the fixture's list; only the field object is handed
        // to the caller, who must release it.
        IVrmlExNode* n = node(nodeName);
        if (!n) return nullptr;
        com::BSTR text = com::bstrFromUtf8(fieldName);
        com::IUnknown* unknown = nullptr;
        const com::HRESULT hr = in ? n->getEventIn(text, &unknown) : n->getEventOut(text, &unknown);
        com::sysFreeString(text);
        // Both parts are needed: a name that is unknown or has the wrong direction gives S_OK with
        // a null object, so the HRESULT alone does not tell.
        if (hr != com::S_OK || !unknown) return nullptr;
        I* typed = nullptr;
        unknown->QueryInterface(iid, reinterpret_cast<void**>(&typed));
        // Drops the first reference. What remains is the one QueryInterface added, or none if the
        // interface was refused, in which case typed is still null.
        unknown->Release();
        return typed;
    }
    // The player's field, read on the manager thread.
    template <class F, class Fn>
    void inspect(const char* nodeName, const char* fieldName, Fn fn) {
        YpSceneManager* scene = host.getSceneManager();
        // The lambda captures locals by reference, so this relies on onManagerThread returning
        // only after it has run. The ASSERT inside leaves just the lambda, not the calling test.
        scene->onManagerThread([&] {
            YpNode* n = scene->getNamedNode(nodeName);
            ASSERT_NE(n, nullptr);
            const uint16_t i = n->getNodeType()->findField(fieldName, true, false, false);
            // F must be the field's actual class, because the result of the cast is dereferenced
            // directly.
            fn(*dynamic_cast<F*>(n->getFieldBlock()->getField(i)));
        });
    }

    // The tests depend on these contents: SI starts with two keys, CO has three colours, SH has no
    // appearance, and G has no children. TS is disabled and stays quiet, while RUN loops and keeps
    // producing events. M and P sit inside an Appearance because that is where VRML allows
    // materials and textures.
    static constexpr const char* kWorld =
        "#VRML V2.0 utf8\n"
        "DEF T Transform {}\n"
        "DEF TS TimeSensor { enabled FALSE }\n"
        "DEF RUN TimeSensor { loop TRUE }\n"
        "DEF SH Shape {}\n"
        "DEF G Group {}\n"
        "DEF SW Switch {}\n"
        "DEF A Anchor {}\n"
        "DEF TT TextureTransform {}\n"
        "DEF SI ScalarInterpolator { key [ 1 2 ] }\n"
        "DEF CO Color { color [ 1 0 0, 0 1 0, 0 0 1 ] }\n"
        "DEF C Coordinate {}\n"
        "Shape { appearance Appearance { material DEF M Material {} "
        "texture DEF P PixelTexture {} } }\n";
    // The order of these members counts: host is declared after dir, mutex and log, so it is
    // destroyed before the world file and before the state its log sink writes to.
    testsupport::ScratchDir dir{"vrmlex-fields"};
    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    IVrmlExBrowser* browser = nullptr;
    // One owned reference per entry. A test that releases them itself must also clear the list, or
    // TearDown would release them a second time.
    std::vector<IVrmlExNode*> nodes;
};

// An exposedField is reached here by its plain name for the eventIn and by the _changed name for
// the eventOut; both must lead to the same stored value.
TEST_F(VrmlExFieldTest, TranslationIsAVec3fEventInAndReadsBack) {
    auto* in = field<IVrmlExEventInSFVec3f>("T", "translation", true, IID_IVrmlExEventInSFVec3f);
    ASSERT_NE(in, nullptr);
    // Starts as UnknownType so that the comparison with SFVEC3F can pass only if getType wrote the
    // result.
    VrmlExFieldTypes type = UnknownType;
    EXPECT_EQ(in->getType(&type), com::S_OK);
    EXPECT_EQ(type, SFVEC3F);
    // A typed object answers its own interface only.
    void* other = nullptr;
    EXPECT_EQ(in->QueryInterface(IID_IVrmlExEventIn, &other), com::E_NOINTERFACE);
    float v[3] = {1, 2, 3};
    EXPECT_EQ(in->setValue(v), com::S_OK);
    // A null value fails and must leave the stored vector alone: the read below still expects 1
    // and 3 from the call before.
    EXPECT_EQ(in->setValue(nullptr), com::E_FAIL);
    in->Release();
    auto* out = field<IVrmlExEventOutSFVec3f>("T", "translation_changed", false,
                                              IID_IVrmlExEventOutSFVec3f);
    ASSERT_NE(out, nullptr);
    float back[3] = {};
    // There is no wait between write and read, so setValue has to have taken effect by the time it
    // returns.
    EXPECT_EQ(out->getValue(back), com::S_OK);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[2], 3);
    out->Release();
}

TEST_F(VrmlExFieldTest, UnknownNamesAndWrongDirectionsGiveNoObject) {
    struct Case {
        const char* node;
        const char* name;
        bool in;
        const char* logged;
    };
    // One case for each way to miss: isActive exists only as an eventOut, addChildren only as an
    // eventIn, bboxSize is a plain field with no events, and nothing does not exist at all.
    for (const Case& c :
         {Case{"TS", "isActive", true, "EventIn isActive could not be found."},
          Case{"T", "addChildren", false, "EventOut addChildren could not be found."},
          Case{"T", "bboxSize", true, "EventIn bboxSize could not be found."},
          Case{"T", "nothing", false, "EventOut nothing could not be found."}}) {
        SCOPED_TRACE(c.name);
        IVrmlExNode* n = node(c.node);
        ASSERT_NE(n, nullptr);
        com::BSTR text = com::bstrFromUtf8(c.name);
        com::IUnknown* unknown = reinterpret_cast<com::IUnknown*>(1);
        // A failed lookup still answers S_OK; only the null object and the log line report it.
        // Clients therefore have to test the pointer as well as the HRESULT.
        EXPECT_EQ(c.in ? n->getEventIn(text, &unknown) : n->getEventOut(text, &unknown), com::S_OK);
        EXPECT_EQ(unknown, nullptr);
        com::sysFreeString(text);
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    IVrmlExNode* t = node("T");
    com::IUnknown* unknown = reinterpret_cast<com::IUnknown*>(1);
    // No name at all is an error, unlike a name that is merely not found, and the out pointer is
    // cleared in this case too.
    EXPECT_EQ(t->getEventIn(nullptr, &unknown), com::E_FAIL);
    EXPECT_EQ(unknown, nullptr);
    // A scene whose manager stopped runs nothing: no empty success.
    host.getScene()->shutdownWorld();
    com::BSTR text = com::bstrFromUtf8("translation");
    // The name is valid here, so E_FAIL can only come from the stopped scene. That lets a client
    // tell a stopped scene from an unknown name, which would give S_OK and null.
    EXPECT_EQ(t->getEventIn(text, &unknown), com::E_FAIL);
    com::sysFreeString(text);
}

TEST_F(VrmlExFieldTest, TimeIsStoredInThePlayersUnits) {
    auto* in = field<IVrmlExEventInSFTime>("TS", "startTime", true, IID_IVrmlExEventInSFTime);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->setValue(1.5), com::S_OK);
    in->Release();
    // The interface takes seconds, the player stores whole units: 1.5 becomes 150000000, which is
    // 100000000 units to the second. Reading the field directly catches a scaling error that a
    // round trip would cancel out.
    inspect<YpSFTime>("TS", "startTime", [](YpSFTime& f) {
        EXPECT_EQ(f.value.high, 0);
        EXPECT_EQ(f.value.low, 150000000u);
    });
    // The eventOut is asked for by the plain field name here, without _changed, and must be found
    // as well.
    auto* out = field<IVrmlExEventOutSFTime>("TS", "startTime", false, IID_IVrmlExEventOutSFTime);
    ASSERT_NE(out, nullptr);
    double back = 0;
    EXPECT_EQ(out->getValue(&back), com::S_OK);
    EXPECT_DOUBLE_EQ(back, 1.5);
    VrmlExFieldTypes type = UnknownType;
    out->getType(&type);
    EXPECT_EQ(type, SFTIME);
    out->Release();
}

// A COM true (-1) was stored as -1, which other readers of the field took as
// false.
TEST_F(VrmlExFieldTest, AnyNonZeroBoolIsStoredAsTrue) {
    auto* in = field<IVrmlExEventInSFBool>("TS", "loop", true, IID_IVrmlExEventInSFBool);
    ASSERT_NE(in, nullptr);
    // Expected results in the field are 1, 0 and 1: the sign and size of a non-zero value are
    // dropped. The zero in the middle makes sure that the last case does write, since the field
    // already held 1 after the first.
    for (int16_t v : {int16_t(-1), int16_t(0), int16_t(2)}) {
        SCOPED_TRACE(v);
        ASSERT_EQ(in->setValue(v), com::S_OK);
        inspect<YpSFBool>("TS", "loop", [v](YpSFBool& f) { EXPECT_EQ(f.value, v ? 1 : 0); });
    }
    in->Release();
}

// Writes one value of each remaining simple type and reads it back through a separate eventOut
// object, so the value has to pass through the player's field.
TEST_F(VrmlExFieldTest, SingleValuesRoundTrip) {
    auto* colour =
        field<IVrmlExEventInSFColor>("M", "diffuseColor", true, IID_IVrmlExEventInSFColor);
    auto* colourOut =
        field<IVrmlExEventOutSFColor>("M", "diffuseColor", false, IID_IVrmlExEventOutSFColor);
    auto* number =
        field<IVrmlExEventInSFFloat>("M", "transparency", true, IID_IVrmlExEventInSFFloat);
    auto* numberOut =
        field<IVrmlExEventOutSFFloat>("M", "transparency", false, IID_IVrmlExEventOutSFFloat);
    auto* choice =
        field<IVrmlExEventInSFInt32>("SW", "whichChoice", true, IID_IVrmlExEventInSFInt32);
    auto* choiceOut =
        field<IVrmlExEventOutSFInt32>("SW", "whichChoice", false, IID_IVrmlExEventOutSFInt32);
    auto* text =
        field<IVrmlExEventInSFString>("A", "description", true, IID_IVrmlExEventInSFString);
    auto* textOut =
        field<IVrmlExEventOutSFString>("A", "description", false, IID_IVrmlExEventOutSFString);
    auto* spin =
        field<IVrmlExEventInSFRotation>("T", "rotation", true, IID_IVrmlExEventInSFRotation);
    auto* spinOut =
        field<IVrmlExEventOutSFRotation>("T", "rotation", false, IID_IVrmlExEventOutSFRotation);
    auto* centre = field<IVrmlExEventInSFVec2f>("TT", "center", true, IID_IVrmlExEventInSFVec2f);
    auto* centreOut =
        field<IVrmlExEventOutSFVec2f>("TT", "center", false, IID_IVrmlExEventOutSFVec2f);
    // All twelve pointers are checked before any is used, as a refused interface or a wrong field
    // name gives null.
    ASSERT_TRUE(colour && colourOut && number && numberOut && choice && choiceOut && text &&
                textOut && spin && spinOut && centre && centreOut);

    // got is shared by the colour, rotation and vector reads, so it has room for the longest, four
    // floats. Its contents carry over: after the rotation got[1] is 1, so the later check for -1
    // proves that the vector was really read.
    float rgb[3] = {0.25f, 0.5f, 0.75f}, got[4] = {};
    EXPECT_EQ(colour->setValue(rgb), com::S_OK);
    EXPECT_EQ(colourOut->getValue(got), com::S_OK);
    EXPECT_EQ(got[1], 0.5f);
    EXPECT_EQ(number->setValue(0.0f), com::S_OK);  // zero is a value like any other
    // Starts at 1 so that reading back 0 cannot be mistaken for a call that wrote nothing.
    float f = 1;
    EXPECT_EQ(numberOut->getValue(&f), com::S_OK);
    EXPECT_EQ(f, 0.0f);
    uint32_t which = 0;
    EXPECT_EQ(choice->setValue(2), com::S_OK);
    EXPECT_EQ(choiceOut->getValue(&which), com::S_OK);
    EXPECT_EQ(which, 2u);
    // The last letter takes two bytes in UTF-8, so the text survives only if both directions
    // convert the encoding instead of copying bytes.
    com::BSTR words = com::bstrFromUtf8("caf\xc3\xa9"), back = nullptr;
    EXPECT_EQ(text->setValue(words), com::S_OK);
    // A null string is refused and must not clear the field: the read that follows still expects
    // the earlier text.
    EXPECT_EQ(text->setValue(nullptr), com::E_FAIL);
    EXPECT_EQ(textOut->getValue(&back), com::S_OK);
    EXPECT_EQ(com::w2a(back), "caf\xc3\xa9");
    com::sysFreeString(words);
    com::sysFreeString(back);
    // Three floats of axis and an angle in radians: 1.5 about the y axis.
    float axis[4] = {0, 1, 0, 1.5f};
    EXPECT_EQ(spin->setValue(axis), com::S_OK);
    EXPECT_EQ(spinOut->getValue(got), com::S_OK);
    EXPECT_EQ(got[3], 1.5f);
    float xy[2] = {0.5f, -1};
    EXPECT_EQ(centre->setValue(xy), com::S_OK);
    EXPECT_EQ(centreOut->getValue(got), com::S_OK);
    EXPECT_EQ(got[1], -1.0f);
    EXPECT_EQ(centreOut->getValue(nullptr), com::E_POINTER);
    // The explicit list type converts each interface pointer to IUnknown, so one loop can give
    // back the caller's reference on all twelve.
    for (com::IUnknown* u : std::initializer_list<com::IUnknown*>{
             colour, colourOut, number, numberOut, choice, choiceOut, text, textOut, spin, spinOut,
             centre, centreOut})
        u->Release();
}

// Pixels were read one byte each but handed out as the player's own buffer
// of every component, with a count of pixels.
TEST_F(VrmlExFieldTest, ImagesCarryEveryComponentBothWays) {
    auto* in = field<IVrmlExEventInSFImage>("P", "image", true, IID_IVrmlExEventInSFImage);
    auto* out = field<IVrmlExEventOutSFImage>("P", "image", false, IID_IVrmlExEventOutSFImage);
    ASSERT_TRUE(in && out);
    char pixels[] = {1, 2, 3, 4, 5, 6};  // two RGB pixels
    // The arguments are width, height, components and pixels: 2 * 1 * 3 makes the 6 bytes of the
    // array.
    ASSERT_EQ(in->setValue(2, 1, 3, pixels), com::S_OK);
    int32_t width = 0, components = 0, num = 0;
    EXPECT_EQ(out->getWidth(&width), com::S_OK);
    EXPECT_EQ(out->getNumComponents(&components), com::S_OK);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(components, 3);
    char* copy = nullptr;
    ASSERT_EQ(out->getPixels(&num, &copy), com::S_OK);
    // The count is in bytes of all components, so two pixels of three components give 6, not 2.
    ASSERT_EQ(num, 6);
    // The length is passed explicitly because pixel bytes have no terminating zero and may contain
    // zeros themselves.
    EXPECT_EQ(std::string(copy, 6), std::string(pixels, 6));
    // The pixels come as a block allocated for the caller, who frees it with coTaskMemFree.
    com::coTaskMemFree(copy);

    struct Bad {
        int32_t w, h, n;
        com::HRESULT hr;
    };
    // Sides that are zero or negative give E_FAIL; a size or component count out of range gives
    // E_INVALIDARG. The last case would need 16384 * 16384 * 4 = 1073741824 bytes. As pixels holds
    // only 6, the large sizes have to be refused before the buffer is read.
    for (const Bad& b :
         {Bad{0, 1, 3, com::E_FAIL}, Bad{2, -1, 3, com::E_FAIL}, Bad{2, 1, 5, com::E_INVALIDARG},
          Bad{16385, 1, 1, com::E_INVALIDARG}, Bad{16384, 16384, 4, com::E_INVALIDARG}}) {
        SCOPED_TRACE(b.w);
        EXPECT_EQ(in->setValue(b.w, b.h, b.n, pixels), b.hr);
    }
    EXPECT_EQ(in->setValue(2, 1, 3, nullptr), com::E_FAIL);
    // The refused sizes left the image as it was.
    EXPECT_EQ(out->getWidth(&width), com::S_OK);
    EXPECT_EQ(width, 2);
    in->Release();
    out->Release();
}

TEST_F(VrmlExFieldTest, BrowserCallsReachTheSceneAndFailWhenItStopped) {
    com::BSTR url = nullptr;
    ASSERT_EQ(browser->getWorldURL(&url), com::S_OK);
    EXPECT_NE(com::w2a(url).find("w.wrl"), std::string::npos) << com::w2a(url);
    com::sysFreeString(url);
    float speed = -1;
    EXPECT_EQ(browser->getCurrentSpeed(&speed), com::S_OK);
    EXPECT_EQ(browser->getCurrentFrameRate(nullptr), com::E_POINTER);

    // Two top-level nodes, so two objects in text order: made[0] is the Transform and made[1] the
    // Group.
    com::BSTR syntax = com::bstrFromUtf8("Transform {} Group {}");
    int32_t count = 0;
    IVrmlExNode** made = nullptr;
    ASSERT_EQ(browser->createVrmlFromString(syntax, &count, &made), com::S_OK);
    com::sysFreeString(syntax);
    ASSERT_EQ(count, 2);
    com::BSTR type = nullptr;
    made[1]->getType(&type);
    EXPECT_EQ(com::w2a(type), "Group");
    com::sysFreeString(type);
    syntax = com::bstrFromUtf8("");
    int32_t none = 0;
    // Starts as a valid array pointer, so the null check below shows that the failing call cleared
    // it. The array itself is still owned through made.
    IVrmlExNode** empty = made;
    EXPECT_EQ(browser->createVrmlFromString(syntax, &none, &empty), com::E_FAIL);
    EXPECT_EQ(empty, nullptr);
    com::sysFreeString(syntax);

    // Routes: made and removed; a name the node lacks, or no node, fails.
    IVrmlExNode* t = node("T");
    struct Route {
        bool add;
        const char* from;
        const char* to;
        IVrmlExNode* target;
        com::HRESULT hr;
    };
    // The rows build on each other: the first adds a route that the third removes, and the second
    // fails on a name that T does not have. The last one routes T to itself, which is accepted.
    for (const Route& r :
         {Route{true, "translation_changed", "set_translation", nullptr, com::S_OK},
          Route{true, "nothing", "set_translation", nullptr, com::E_FAIL},
          Route{false, "translation_changed", "set_translation", nullptr, com::S_OK},
          Route{true, "translation_changed", "set_translation", t, com::S_OK}}) {
        SCOPED_TRACE(r.from);
        com::BSTR from = com::bstrFromUtf8(r.from), to = com::bstrFromUtf8(r.to);
        // A null target in the table stands for made[0], the Transform created above.
        IVrmlExNode* target = r.target ? r.target : made[0];
        EXPECT_EQ(r.add ? browser->addRoute(t, from, target, to)
                        : browser->deleteRoute(t, from, target, to),
                  r.hr);
        com::sysFreeString(from);
        com::sysFreeString(to);
    }
    com::BSTR name = com::bstrFromUtf8("translation");
    // Here both names are good and only the target node is null, so the failure has to come from
    // the node.
    EXPECT_EQ(browser->addRoute(t, name, nullptr, name), com::E_FAIL);
    EXPECT_EQ(browser->loadURL(0, &name, 0, nullptr), com::E_FAIL);
    com::sysFreeString(name);
    // Each node in the array carries its own reference and the array is a separate allocation, so
    // the nodes are released one by one before the block is freed.
    made[0]->Release();
    made[1]->Release();
    com::coTaskMemFree(made);

    // Nothing runs once the scene stopped: no empty success.
    for (IVrmlExNode* n : nodes) n->Release();
    // Emptied because the references were just given back; TearDown walks this list again. The
    // browser stays alive for the two calls below.
    nodes.clear();
    host.getScene()->shutdownWorld();
    EXPECT_EQ(browser->getCurrentSpeed(&speed), com::E_FAIL);
    EXPECT_EQ(browser->getWorldURL(&url), com::E_FAIL);
    // url still held the string freed earlier, so null here means that the failing call reset it
    // and the caller has nothing to free.
    EXPECT_EQ(url, nullptr);
}

// get1Value of an index outside the list answered S_OK with nothing read.
TEST_F(VrmlExFieldTest, ListsAreSentWholeOrByElementAndReadInRange) {
    auto* in = field<IVrmlExEventInMFVec3f>("C", "point", true, IID_IVrmlExEventInMFVec3f);
    auto* out = field<IVrmlExEventOutMFVec3f>("C", "point", false, IID_IVrmlExEventOutMFVec3f);
    ASSERT_TRUE(in && out);
    float points[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // The failed call comes before the real one, so the size of 3 read below can only come from
    // the second setValue.
    EXPECT_EQ(in->setValue(0, points), com::E_FAIL);  // a list cannot be emptied here
    ASSERT_EQ(in->setValue(3, points), com::S_OK);
    int32_t size = 0;
    EXPECT_EQ(out->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 3);
    int32_t num = 0;
    float(*values)[3] = nullptr;
    // The call allocates a block of three-float rows for the caller, and values[2][1] is the y of
    // the third point, 8.
    ASSERT_EQ(out->getValue(&num, &values), com::S_OK);
    ASSERT_EQ(num, 3);
    EXPECT_EQ(values[2][1], 8);
    // Takes the address of the pointer, so that it can both give back the block and set the
    // caller's pointer to null.
    EXPECT_EQ(out->free(&values), com::S_OK);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(out->free(nullptr), com::E_FAIL);

    float one[3] = {-1, -1, -1};
    EXPECT_EQ(out->get1Value(1, one), com::S_OK);
    EXPECT_EQ(one[0], 4);
    // The valid indexes are 0 to 2. So 3 is the first one past the end, -1 lies below the range,
    // and 1 << 30 is large enough that multiplying it by three floats overflows 32 bits.
    for (int32_t bad : {3, -1, 1 << 30}) {
        SCOPED_TRACE(bad);
        float untouched[3] = {-1, -1, -1};
        EXPECT_EQ(out->get1Value(bad, untouched), com::E_FAIL);
        // A refused read leaves the caller's buffer as it was, so the -1 put there must still be
        // in place.
        EXPECT_EQ(untouched[0], -1);
    }
    EXPECT_EQ(in->set1Value(-1, one), com::E_INVALIDARG);
    // The list had three points, so writing index 4 makes five: index 3 comes into being as well
    // without having been set.
    EXPECT_EQ(in->set1Value(4, one), com::S_OK);  // grows the list
    EXPECT_EQ(out->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 5);
    in->Release();
    out->Release();

    auto* key = field<IVrmlExEventInMFFloat>("SI", "key", true, IID_IVrmlExEventInMFFloat);
    auto* keyOut = field<IVrmlExEventOutMFFloat>("SI", "key", false, IID_IVrmlExEventOutMFFloat);
    ASSERT_TRUE(key && keyOut);
    // Replaces the first key, which the world file set to 1, and zero has to be stored like any
    // other number.
    EXPECT_EQ(key->set1Value(0, 0.0f), com::S_OK);
    float first = -1;
    EXPECT_EQ(keyOut->get1Value(0, &first), com::S_OK);
    EXPECT_EQ(first, 0.0f);
    key->Release();
    keyOut->Release();

    auto* colours = field<IVrmlExEventOutMFColor>("CO", "color", false, IID_IVrmlExEventOutMFColor);
    ASSERT_NE(colours, nullptr);
    VrmlExFieldTypes type = UnknownType;
    colours->getType(&type);
    EXPECT_EQ(type, MFCOLOR);
    EXPECT_EQ(colours->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 3);
    colours->Release();
}

TEST_F(VrmlExServerTest, FireThreadCallsTheObserverWithTimeZero) {
    // Lives on the stack, so its reference counting is a fixed 1 and nothing is ever deleted
    // through Release.
    struct Observer : IVrmlExEventOutObserver {
        com::HRESULT QueryInterface(const com::Guid&, void**) override { return com::E_NOTIMPL; }
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        com::HRESULT Callback(IVrmlExEventOut* value, double timeStamp, void* userData) override {
            seen = value;
            stamp = timeStamp;
            data = userData;
            return com::S_OK;
        }
        IVrmlExEventOut* seen = nullptr;
        double stamp = -1;
        void* data = nullptr;
    } observer;
    auto fire = entry<YPComFireThreadFn>("YPComFireThread");
    ASSERT_NE(fire, nullptr);
    int marker = 0;
    // The address of an int, not a real object. This works because Callback only stores the
    // pointer; the exported function must likewise pass it on without calling it.
    auto* eventOut = reinterpret_cast<IVrmlExEventOut*>(&marker);
    fire(&observer, eventOut, &marker);
    // Checked right after the call with no wait, so the callback has to run before fire returns.
    EXPECT_EQ(observer.seen, eventOut);
    EXPECT_EQ(observer.stamp, 0.0);
    EXPECT_EQ(observer.data, &marker);
    fire(nullptr, eventOut, &marker);  // no observer: nothing to call
}

TEST_F(VrmlExServerTest, FieldObjectsOfTheClassObjectHaveNoSceneAndFail) {
    com::IClassFactory* factory = nullptr;
    const com::Guid clsid = vrmlExGuid(0xC7);  // VrmlExEventInSFTime
    ASSERT_EQ(entry<com::DllGetClassObjectFn>("DllGetClassObject")(
                  &clsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              com::S_OK);
    IVrmlExEventInSFTime* time = nullptr;
    ASSERT_EQ(
        factory->CreateInstance(nullptr, IID_IVrmlExEventInSFTime, reinterpret_cast<void**>(&time)),
        com::S_OK);
    factory->Release();
    VrmlExFieldTypes type = UnknownType;
    // The type belongs to the class and is known without a scene, whereas setValue needs a field
    // to write to and fails.
    EXPECT_EQ(time->getType(&type), com::S_OK);
    EXPECT_EQ(type, SFTIME);
    EXPECT_EQ(time->setValue(1.5), com::E_FAIL);
    EXPECT_EQ(time->Release(), 0u);
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

// A client's observer: counts its references and what its calls saw.
class VrmlExTestObserver : public IVrmlExEventOutObserver {
public:
    // The server gets no further interface from the observer and has to work with the pointer
    // given to advise.
    com::HRESULT QueryInterface(const com::Guid&, void**) override { return com::E_NOINTERFACE; }
    // The count starts at 1 for the test itself, so anything above 1 is held by the server.
    // Release deletes nothing because the tests keep the observer on the stack.
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    com::HRESULT Callback(IVrmlExEventOut* value, double timeStamp, void* userData) override {
        IVrmlExEventOutSFVec3f* typed = nullptr;
        float v[3] = {};
        // Reads the value back through the object passed in, from inside the callback. With a null
        // value or an eventOut of another type, such as a float, v stays zero and 0 is recorded.
        if (value && value->QueryInterface(IID_IVrmlExEventOutSFVec3f,
                                           reinterpret_cast<void**>(&typed)) == com::S_OK) {
            typed->getValue(v);
            typed->Release();
        }
        // Taken only after the value was read, so the server is not called back for it under this
        // lock. It is still held when onCall runs, so onCall must not use calls() or lock mutex
        // itself: std::mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(mutex);
        // The three lists grow together under the lock, so the same index in each belongs to the
        // same call.
        stamps.push_back(timeStamp);
        data.push_back(userData);
        xs.push_back(v[0]);
        if (onCall) onCall(value);
        return com::S_OK;
    }
    size_t calls() {
        std::lock_guard<std::mutex> lock(mutex);
        return stamps.size();
    }

    // Atomic because the server may drop its reference on one thread while the test compares the
    // count on another.
    std::atomic<uint32_t> refs{1};
    std::mutex mutex;
    std::vector<double> stamps;
    std::vector<void*> data;
    std::vector<float> xs;
    // Set this before advise, since it is read during callbacks without any protection against a
    // change at the same time.
    std::function<void(IVrmlExEventOut*)> onCall;
};

TEST_F(VrmlExFieldTest, AdvisedObserversAreCalledAfterEachChangeUntilTheEventOutGoes) {
    auto* in =
        field<IVrmlExEventInSFVec3f>("T", "set_translation", true, IID_IVrmlExEventInSFVec3f);
    auto* out = field<IVrmlExEventOutSFVec3f>("T", "translation_changed", false,
                                              IID_IVrmlExEventOutSFVec3f);
    ASSERT_TRUE(in && out);
    VrmlExTestObserver observer;
    int marker = 0;
    EXPECT_EQ(out->advise(nullptr, &marker), com::E_FAIL);
    ASSERT_EQ(out->advise(&observer, &marker), com::S_OK);
    EXPECT_EQ(observer.refs, 2u);  // held while it may be called
    float v[3] = {4, 5, 6};
    ASSERT_EQ(in->setValue(v), com::S_OK);
    // The callback may arrive on another thread, so the test polls for it, for ten seconds at
    // most.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return observer.calls() == 1; }, std::chrono::seconds(10)));
    {
        std::lock_guard<std::mutex> lock(observer.mutex);
        EXPECT_EQ(observer.stamps[0], 0.0);
        EXPECT_EQ(observer.data[0], &marker);
        EXPECT_EQ(observer.xs[0], 4);  // read back from inside the call
    }
    // Once the client lets go of the eventOut, its observer is let go too
    // and later changes call nothing.
    EXPECT_EQ(out->Release(), 0u);
    EXPECT_EQ(observer.refs, 1u);
    v[0] = 7;
    ASSERT_EQ(in->setValue(v), com::S_OK);
    // Goes through the manager thread once before counting, to give a call still pending there the
    // chance to show up.
    host.getSceneManager()->onManagerThread([] {});
    EXPECT_EQ(observer.calls(), 1u);
    in->Release();
}

TEST_F(VrmlExFieldTest, AnEventOutReleasedInsideItsOwnCallIsRemovedThere) {
    auto* in =
        field<IVrmlExEventInSFVec3f>("T", "set_translation", true, IID_IVrmlExEventInSFVec3f);
    auto* out = field<IVrmlExEventOutSFVec3f>("T", "translation_changed", false,
                                              IID_IVrmlExEventOutSFVec3f);
    ASSERT_TRUE(in && out);
    VrmlExTestObserver observer;
    // The exchange hands the pointer to the first callback only, so a second one would find null
    // and not release the object again.
    std::atomic<IVrmlExEventOutSFVec3f*> held{out};
    observer.onCall = [&](IVrmlExEventOut*) {
        if (IVrmlExEventOutSFVec3f* last = held.exchange(nullptr)) last->Release();
    };
    ASSERT_EQ(out->advise(&observer, nullptr), com::S_OK);
    float v[3] = {1, 0, 0};
    ASSERT_EQ(in->setValue(v), com::S_OK);
    // Waits for the reference count and not for the call, because the call is recorded before
    // onCall releases the eventOut. Only the dropped reference shows that the removal is complete.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return observer.refs == 1u; }, std::chrono::seconds(10)));
    ASSERT_EQ(in->setValue(v), com::S_OK);
    host.getSceneManager()->onManagerThread([] {});
    EXPECT_EQ(observer.calls(), 1u);
    in->Release();
}

// A client may hold nodes and field objects, advised or not, across the
// scene's shutdown: their releases reach nothing the shutdown freed.
TEST_F(VrmlExFieldTest, NodesAndAdvisedEventOutsHeldAcrossShutdownReleaseSafely) {
    // Taken only so that the fixture holds a node reference of its own across the shutdown.
    ASSERT_NE(node("TS"), nullptr);
    // RUN is a looping sensor, so fraction_changed may be firing while the world is being shut
    // down, unlike translation_changed, which nobody triggers here.
    auto* running =
        field<IVrmlExEventInSFBool>("RUN", "set_enabled", true, IID_IVrmlExEventInSFBool);
    auto* fraction =
        field<IVrmlExEventOutSFFloat>("RUN", "fraction_changed", false, IID_IVrmlExEventOutSFFloat);
    auto* out = field<IVrmlExEventOutSFVec3f>("T", "translation_changed", false,
                                              IID_IVrmlExEventOutSFVec3f);
    ASSERT_TRUE(running && fraction && out);
    VrmlExTestObserver observer;
    ASSERT_EQ(out->advise(&observer, nullptr), com::S_OK);
    ASSERT_EQ(fraction->advise(&observer, nullptr), com::S_OK);
    // One reference for the test and one for each of the two advise calls, although both name the
    // same observer.
    EXPECT_EQ(observer.refs, 3u);
    host.getScene()->shutdownWorld();
    EXPECT_EQ(observer.refs, 1u);  // the scene's records went with it
    float value = 0;
    EXPECT_EQ(fraction->getValue(&value), com::E_FAIL);
    EXPECT_EQ(out->advise(&observer, nullptr), com::E_FAIL);
    // The point of the test: field objects and nodes are released after the scene's own data is
    // gone, and doing so must not touch that data.
    running->Release();
    fraction->Release();
    out->Release();
    for (IVrmlExNode* n : nodes) n->Release();
    nodes.clear();
}

// Nodes made through the browser, one reference each for the test.
std::vector<IVrmlExNode*> vrmlExMade(IVrmlExBrowser* browser, const char* text) {
    com::BSTR syntax = com::bstrFromUtf8(text);
    int32_t count = 0;
    IVrmlExNode** made = nullptr;
    EXPECT_EQ(browser->createVrmlFromString(syntax, &count, &made), com::S_OK);
    com::sysFreeString(syntax);
    // Copies the pointers, then frees only the array. The references move to the vector, and the
    // caller has to release each node.
    std::vector<IVrmlExNode*> nodes(made, made + count);
    com::coTaskMemFree(made);
    return nodes;
}

TEST_F(VrmlExFieldTest, NodeFieldsTakeAndGiveTheBrowsersNodeObjects) {
    auto* in = field<IVrmlExEventInSFNode>("SH", "appearance", true, IID_IVrmlExEventInSFNode);
    auto* out = field<IVrmlExEventOutSFNode>("SH", "appearance", false, IID_IVrmlExEventOutSFNode);
    ASSERT_TRUE(in && out);
    VrmlExFieldTypes type = UnknownType;
    out->getType(&type);
    EXPECT_EQ(type, SFNODE);
    // An empty field reads as an object without a player node.
    IVrmlExNode* none = nullptr;
    ASSERT_EQ(out->getValue(&none), com::S_OK);
    // Clients cannot detect an empty field by a null pointer; getType or reserved failing on the
    // object is what tells them. Such an object cannot be stored into a field either, as the
    // setValue below shows.
    ASSERT_NE(none, nullptr);
    com::BSTR name = nullptr;
    void* player = nullptr;
    EXPECT_EQ(none->getType(&name), com::E_FAIL);
    EXPECT_EQ(none->reserved(&player), com::E_FAIL);
    EXPECT_EQ(in->setValue(none), com::E_FAIL);
    EXPECT_EQ(in->setValue(nullptr), com::E_FAIL);

    const std::vector<IVrmlExNode*> made =
        vrmlExMade(browser, "Appearance {} Transform {} Group {}");
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(in->setValue(made[0]), com::S_OK);
    inspect<YpSFNode>("SH", "appearance", [](YpSFNode& f) {
        ASSERT_NE(f.getValue(), nullptr);
        EXPECT_STREQ(f.getValue()->getTypeName(), "Appearance");
    });
    IVrmlExNode *first = nullptr, *second = nullptr;
    ASSERT_EQ(out->getValue(&first), com::S_OK);
    ASSERT_EQ(out->getValue(&second), com::S_OK);
    // Pointer identity again: the field gives back the very object that was put in, not a new
    // wrapper around the same player node.
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(second, first);
    first->Release();
    second->Release();

    auto* list = field<IVrmlExEventInMFNode>("G", "children", true, IID_IVrmlExEventInMFNode);
    auto* listOut = field<IVrmlExEventOutMFNode>("G", "children", false, IID_IVrmlExEventOutMFNode);
    ASSERT_TRUE(list && listOut);
    IVrmlExNode* children[2] = {made[1], made[2]};
    EXPECT_EQ(list->setValue(0, children), com::E_FAIL);
    // One element without a player node makes the whole list fail, even though the first element
    // is good.
    IVrmlExNode* withEmpty[2] = {made[1], none};
    EXPECT_EQ(list->setValue(2, withEmpty), com::E_FAIL);
    EXPECT_EQ(list->set1Value(-1, made[1]), com::E_INVALIDARG);
    EXPECT_EQ(list->set1Value(0, none), com::E_FAIL);
    ASSERT_EQ(list->setValue(2, children), com::S_OK);
    int32_t size = 0;
    EXPECT_EQ(listOut->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 2);
    int32_t num = 0;
    IVrmlExNode** values = nullptr;
    ASSERT_EQ(listOut->getValue(&num, &values), com::S_OK);
    ASSERT_EQ(num, 2);
    EXPECT_EQ(values[0], made[1]);
    EXPECT_EQ(values[1], made[2]);
    // Each element came with a reference of its own, apart from the array, so both have to be
    // given back.
    for (int i = 0; i < num; ++i) values[i]->Release();
    com::coTaskMemFree(values);
    IVrmlExNode* one = nullptr;
    ASSERT_EQ(listOut->get1Value(1, &one), com::S_OK);
    EXPECT_EQ(one, made[2]);
    one->Release();
    for (int32_t bad : {2, -1}) {
        EXPECT_EQ(listOut->get1Value(bad, &one), com::E_FAIL) << bad;
        // one still held the node released above, so null proves that the failing read cleared it
        // and left no stale pointer.
        EXPECT_EQ(one, nullptr);
    }
    // Index 2 is just past the two children, so the list becomes three long and made[1] is in it
    // twice.
    ASSERT_EQ(list->set1Value(2, made[1]), com::S_OK);  // grows the list
    EXPECT_EQ(listOut->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 3);

    none->Release();
    for (IVrmlExNode* n : made) n->Release();
    in->Release();
    out->Release();
    list->Release();
    listOut->Release();
}

TEST_F(VrmlExFieldTest, StringListsAreSentAndReadAsNewStrings) {
    auto* in = field<IVrmlExEventInMFString>("A", "url", true, IID_IVrmlExEventInMFString);
    auto* out = field<IVrmlExEventOutMFString>("A", "url", false, IID_IVrmlExEventOutMFString);
    ASSERT_TRUE(in && out);
    VrmlExFieldTypes type = UnknownType;
    in->getType(&type);
    EXPECT_EQ(type, MFSTRING);
    // The second text begins and ends its first word with a two-byte UTF-8 letter, to show that
    // list elements are converted like single strings.
    com::BSTR texts[2] = {com::bstrFromUtf8("a.wrl"), com::bstrFromUtf8("\xc3\xa9t\xc3\xa9.wrl")};
    EXPECT_EQ(in->setValue(0, texts), com::E_FAIL);
    ASSERT_EQ(in->setValue(2, texts), com::S_OK);
    // Looks at the player's side as well, where the text has to be stored as UTF-8 again.
    inspect<YpMFString>("A", "url", [](YpMFString& f) {
        ASSERT_EQ(f.getCount(), 2);
        EXPECT_STREQ(f.getValues()[1].getString(), "\xc3\xa9t\xc3\xa9.wrl");
    });
    int32_t num = 0;
    com::BSTR* values = nullptr;
    ASSERT_EQ(out->getValue(&num, &values), com::S_OK);
    ASSERT_EQ(num, 2);
    EXPECT_EQ(com::w2a(values[0]), "a.wrl");
    EXPECT_EQ(com::w2a(values[1]), "\xc3\xa9t\xc3\xa9.wrl");
    // The strings are freed first, one by one, because free is then left with just the array that
    // held them.
    for (int i = 0; i < num; ++i) com::sysFreeString(values[i]);
    EXPECT_EQ(out->free(&values), com::S_OK);
    EXPECT_EQ(values, nullptr);

    com::BSTR one = nullptr;
    ASSERT_EQ(out->get1Value(1, &one), com::S_OK);
    EXPECT_EQ(com::w2a(one), "\xc3\xa9t\xc3\xa9.wrl");
    com::sysFreeString(one);
    for (int32_t bad : {2, -1}) {
        EXPECT_EQ(out->get1Value(bad, &one), com::E_FAIL) << bad;
        EXPECT_EQ(one, nullptr);
    }
    EXPECT_EQ(in->set1Value(-1, texts[0]), com::E_INVALIDARG);
    // A null element is refused, as it is for a single string, and the list keeps its two entries,
    // so the write to index 2 that follows makes three.
    EXPECT_EQ(in->set1Value(0, nullptr), com::E_FAIL);
    ASSERT_EQ(in->set1Value(2, texts[0]), com::S_OK);  // grows the list
    int32_t size = 0;
    EXPECT_EQ(out->getSize(&size), com::S_OK);
    EXPECT_EQ(size, 3);
    for (com::BSTR t : texts) com::sysFreeString(t);
    in->Release();
    out->Release();
}

TEST_F(VrmlExServerTest, PlainClassesCarryNoValue) {
    // Makes an object of the class with the given id through its factory and returns it as iid.
    // The result is an untyped pointer, so the cast at each call must name the interface that
    // matches iid.
    auto make = [&](uint8_t id, const com::Guid& iid) {
        com::IClassFactory* factory = nullptr;
        const com::Guid clsid = vrmlExGuid(id);
        EXPECT_EQ(entry<com::DllGetClassObjectFn>("DllGetClassObject")(
                      &clsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  com::S_OK);
        void* made = nullptr;
        // The EXPECT above does not stop the test, so a missing factory is skipped here and the
        // caller gets null.
        if (factory) {
            EXPECT_EQ(factory->CreateInstance(nullptr, iid, &made), com::S_OK);
            factory->Release();
        }
        return made;
    };
    VrmlExTestObserver observer;
    auto* mfield = static_cast<IVrmlExEventOutMField*>(make(0xD1, IID_IVrmlExEventOutMField));
    ASSERT_NE(mfield, nullptr);
    // Starts as a real type so that UnknownType must have been written by the call.
    VrmlExFieldTypes type = SFBOOL;
    EXPECT_EQ(mfield->getType(&type), com::S_OK);
    EXPECT_EQ(type, UnknownType);
    int32_t size = 0;
    EXPECT_EQ(mfield->getSize(&size), com::E_FAIL);
    // On failure the size is set to -1, not left at the 0 it started with, so it cannot be taken
    // for an empty list.
    EXPECT_EQ(size, -1);
    EXPECT_EQ(mfield->advise(&observer, nullptr), com::E_FAIL);
    EXPECT_EQ(mfield->Release(), 0u);
    auto* out = static_cast<IVrmlExEventOut*>(make(0xCD, IID_IVrmlExEventOut));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->advise(&observer, nullptr), com::E_FAIL);
    // Both refused advise calls must have left the observer's count alone; otherwise the server
    // would hold on to an observer that lives on this stack.
    EXPECT_EQ(observer.refs, 1u);
    out->Release();
    auto* callback = static_cast<IVrmlExEventOutObserver*>(make(0xCF, IID_IVrmlExEventOutObserver));
    ASSERT_NE(callback, nullptr);
    // The server's own observer class accepts a call without any value and simply answers S_OK.
    EXPECT_EQ(callback->Callback(nullptr, 0.0, nullptr), com::S_OK);
    callback->Release();
    auto* in = static_cast<IVrmlExEventIn*>(make(0xA5, IID_IVrmlExEventIn));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getType(&type), com::S_OK);
    in->Release();
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

}  // namespace
