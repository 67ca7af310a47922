// The COM server as a host loads it: registration of its classes, browser
// objects made by the class object and around a headless host's scene.

#include <playercom/VrmlExBrowser.h>

#include <playercore/YpScene.h>
#include <playerheadless/YpHeadlessHost.h>

#include <com/Server.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

class VrmlExServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Registry::setInstance(&registry);
        std::string error;
        module = plat::Module::open(PLAYERCOM_PATH, &error);
        ASSERT_NE(module, nullptr) << error;
    }
    void TearDown() override { plat::Registry::setInstance(nullptr); }
    template <class Fn>
    Fn entry(const char* name) {
        return reinterpret_cast<Fn>(module->symbol(name));
    }

    plat::Registry registry{""};
    std::unique_ptr<plat::Module> module;
};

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

    ASSERT_EQ(entry<com::DllUnregisterServerFn>("DllUnregisterServer")(), com::S_OK);
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\CLSID"));
    EXPECT_TRUE(registry.subKeys("HKEY_CLASSES_ROOT\\CLSID").empty());
    EXPECT_FALSE(registry.keyExists("HKEY_CLASSES_ROOT\\VrmlExBrowser.VrmlExBrowser.1"));
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\TypeLib\\" + LIBID_PLAYERCOMLib.toString()));
}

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
    factory->Release();
    com::BSTR name = nullptr;
    EXPECT_EQ(browser->getName(&name), com::E_FAIL);
    EXPECT_EQ(name, nullptr);
    browser->Release();
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

TEST_F(VrmlExServerTest, ABrowserOfASceneAnswersNameAndVersionWithoutAWorld) {
    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    ASSERT_TRUE(host.start());
    auto create = entry<CreateVrmlExBrowserFn>("CreateVrmlExBrowser");
    ASSERT_NE(create, nullptr);
    IVrmlExBrowser* browser = create(host.getSceneManager());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_FALSE);
    com::BSTR name = nullptr, version = nullptr;
    ASSERT_EQ(browser->getName(&name), com::S_OK);
    ASSERT_EQ(browser->getVersion(&version), com::S_OK);
    EXPECT_EQ(com::w2a(name), "Nimbra Player");
    EXPECT_EQ(com::w2a(version), "2.1");
    com::sysFreeString(name);
    com::sysFreeString(version);
    EXPECT_EQ(browser->getName(nullptr), com::E_POINTER);
    EXPECT_EQ(browser->Release(), 0u);
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

TEST_F(VrmlExServerTest, NodesAreOneObjectEachAndOutliveTheirBrowser) {
    testsupport::ScratchDir dir("vrmlex-nodes");
    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(dir.write("w.wrl", "#VRML V2.0 utf8\nDEF T Transform {}\n")));
    ASSERT_TRUE(host.waitForWorld(10000));
    IVrmlExBrowser* browser =
        entry<CreateVrmlExBrowserFn>("CreateVrmlExBrowser")(host.getSceneManager());
    ASSERT_NE(browser, nullptr);

    com::BSTR name = com::bstrFromUtf8("T");
    IVrmlExNode *first = nullptr, *second = nullptr;
    ASSERT_EQ(browser->getNode(name, &first), com::S_OK);
    ASSERT_EQ(browser->getNode(name, &second), com::S_OK);
    EXPECT_EQ(first, second);
    com::sysFreeString(name);
    com::BSTR type = nullptr;
    ASSERT_EQ(first->getType(&type), com::S_OK);
    EXPECT_EQ(com::w2a(type), "Transform");
    com::sysFreeString(type);

    com::BSTR unknown = com::bstrFromUtf8("Nowhere");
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
    void* player = nullptr;
    EXPECT_EQ(first->reserved(&player), com::S_OK);
    EXPECT_NE(player, nullptr);
    first->Release();
    second->Release();
    EXPECT_EQ(entry<com::DllCanUnloadNowFn>("DllCanUnloadNow")(), com::S_OK);
}

}  // namespace
