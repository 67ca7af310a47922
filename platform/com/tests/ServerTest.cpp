/*
 * Drives an in-process COM server from outside, through the four entry points it exports. The
 * fixture puts an in-memory registry in place, loads the module and looks the entry points up by
 * name. The tests then follow a server's life: registering, getting a factory, making objects, and
 * asking whether it may unload. The last two go through createInstance, which finds the server by
 * the path in the registry.
 */
#include "TestServer.h"

#include <com/Creation.h>
#include <com/Server.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <memory>

namespace {

// The test server loaded as a module, with the process's registry swapped
// for one in memory.
class ServerTest : public ::testing::Test {
protected:
    // The registry is swapped before the module loads, so registration by the module lands in
    // registry_. A failed assertion here makes GoogleTest skip the test body, so the tests can use
    // the entry points without checking them.
    void SetUp() override {
        plat::Registry::setInstance(&registry_);
        std::string error;
        module_ = plat::Module::open(TEST_SERVER_PATH, &error);
        ASSERT_TRUE(module_) << error;
        registerServer_ = entry<com::DllRegisterServerFn>("DllRegisterServer");
        unregisterServer_ = entry<com::DllUnregisterServerFn>("DllUnregisterServer");
        getClassObject_ = entry<com::DllGetClassObjectFn>("DllGetClassObject");
        canUnloadNow_ = entry<com::DllCanUnloadNowFn>("DllCanUnloadNow");
        ASSERT_TRUE(registerServer_ && unregisterServer_ && getClassObject_ && canUnloadNow_);
    }
    // Runs before the fixture's members are destroyed, so the instance never points at a dead
    // registry_.
    void TearDown() override { plat::Registry::setInstance(nullptr); }

    // The cast is unchecked: F must match the exported function's real signature. SetUp tests the
    // results for null.
    template <typename F>
    F entry(const char* name) {
        return reinterpret_cast<F>(module_->symbol(name));
    }

    // Declared before module_ and so destroyed after it: the registry still exists while the
    // module goes.
    plat::Registry registry_{""};
    std::unique_ptr<plat::Module> module_;
    com::DllRegisterServerFn registerServer_ = nullptr;
    com::DllUnregisterServerFn unregisterServer_ = nullptr;
    com::DllGetClassObjectFn getClassObject_ = nullptr;
    com::DllCanUnloadNowFn canUnloadNow_ = nullptr;
};

TEST_F(ServerTest, RegistersItsFullPathWithThreadingModelBothAndUnregisters) {
    ASSERT_EQ(registerServer_(), com::S_OK);
    const std::string key = com::classKey(CLSID_TestTally);
    EXPECT_EQ(key, "HKEY_CLASSES_ROOT\\CLSID\\{5A1E0001-0000-4000-8000-0000000000A1}");
    std::string name, path, model;
    EXPECT_TRUE(registry_.getString(key, "", &name));
    EXPECT_EQ(name, "Test Tally");
    EXPECT_TRUE(registry_.getString(key + "\\InprocServer32", "", &path));
    // The expected path is found from the address of a function inside the module, the same way
    // the server finds its own path.
    EXPECT_EQ(path, plat::moduleFileName(reinterpret_cast<void*>(registerServer_)));
    // Creation refuses relative paths, so what registration writes has to be absolute.
    EXPECT_EQ(path[0], '/');
    EXPECT_TRUE(registry_.getString(key + "\\InprocServer32", "ThreadingModel", &model));
    EXPECT_EQ(model, "Both");

    EXPECT_EQ(unregisterServer_(), com::S_OK);
    EXPECT_FALSE(registry_.keyExists(key));
    EXPECT_EQ(unregisterServer_(), com::S_OK);  // nothing left to remove is no error
}

// Unloading depends on live factories, live objects and locks together, so the test removes them
// in turn and asks canUnloadNow_ in between.
TEST_F(ServerTest, FactoryMakesObjectsAndCountsThemForUnloading) {
    com::IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject_(&CLSID_TestTally, &com::IID_IClassFactory,
                              reinterpret_cast<void**>(&factory)),
              com::S_OK);
    EXPECT_EQ(canUnloadNow_(), com::S_FALSE);  // the factory itself is alive

    ITally* tally = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITally, reinterpret_cast<void**>(&tally)),
              com::S_OK);
    tally->add(5);
    com::IUnknown* unknown = nullptr;
    ASSERT_EQ(tally->QueryInterface(com::IID_IUnknown, reinterpret_cast<void**>(&unknown)),
              com::S_OK);
    ITally* again = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_ITally, reinterpret_cast<void**>(&again)), com::S_OK);
    // Going to IUnknown and back must reach the same object: the pointer matches and the 5 added
    // earlier is still there.
    EXPECT_EQ(again, tally);
    EXPECT_EQ(again->total(), 5);
    // These two give back the references QueryInterface added, leaving the one from
    // CreateInstance.
    again->Release();
    unknown->Release();

    // Refusals: aggregation, an interface the class lacks, a null output.
    com::IUnknown* outer = tally;
    // Points at itself just to be non-null, so the null check after the refused call proves that
    // the call cleared it.
    void* out = &out;
    EXPECT_EQ(factory->CreateInstance(outer, IID_ITally, &out), com::CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, com::IID_IClassFactory, &out), com::E_NOINTERFACE);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITally, nullptr), com::E_POINTER);

    // Locked before the last references go, so that after both releases the lock alone keeps the
    // server loaded.
    EXPECT_EQ(factory->LockServer(true), com::S_OK);
    factory->Release();
    tally->Release();
    EXPECT_EQ(canUnloadNow_(), com::S_FALSE);  // locked
    // LockServer is a factory method, so unlocking needs a new factory. The pointer is cleared
    // first so that the assertion tests this call and not the released address.
    factory = nullptr;
    getClassObject_(&CLSID_TestTally, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory));
    ASSERT_NE(factory, nullptr);
    factory->LockServer(false);
    // The factory counts as a live object too, so S_OK needs both the unlock and this release.
    factory->Release();
    EXPECT_EQ(canUnloadNow_(), com::S_OK);

    // An interface id passed as the class id stands for a class the server does not have.
    EXPECT_EQ(getClassObject_(&IID_ITally, &com::IID_IClassFactory, &out),
              com::CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ServerTest, CreationByClassIdLoadsTheRegisteredServer) {
    ITally* tally = nullptr;
    // Nothing is registered yet, so the class is unknown even though its module is already loaded.
    EXPECT_EQ(
        com::createInstance(CLSID_TestTally, nullptr, IID_ITally, reinterpret_cast<void**>(&tally)),
        com::REGDB_E_CLASSNOTREG);
    ASSERT_EQ(registerServer_(), com::S_OK);
    ASSERT_EQ(
        com::createInstance(CLSID_TestTally, nullptr, IID_ITally, reinterpret_cast<void**>(&tally)),
        com::S_OK);
    tally->add(2);
    EXPECT_EQ(tally->total(), 2);
    tally->Release();
    // The factory used inside createInstance must be gone as well, or this would still answer
    // S_FALSE.
    EXPECT_EQ(canUnloadNow_(), com::S_OK);
}

TEST_F(ServerTest, CreationRefusesServersThatAreNotAFullPathToAServer) {
    const std::string server = com::classKey(CLSID_TestTally) + "\\InprocServer32";
    struct Case {
        const char* name;
        std::string path;
        com::HRESULT expected;
    } cases[] = {
        // A bare name would be searched for along the loader's paths.
        {"bare name", "libcom_test_server.so", com::CO_E_DLLNOTFOUND},
        {"relative", "tests/libcom_test_server.so", com::CO_E_DLLNOTFOUND},
        {"empty", "", com::CO_E_DLLNOTFOUND},
        {"missing file", "/nonexistent/libserver.so", com::CO_E_DLLNOTFOUND},
        {"not a server", OTHER_MODULE_PATH, com::CO_E_ERRORINDLL},
    };
    // The path is written straight into the registry, bypassing registerServer. The last case
    // names a module that exists but is no server, hence its different error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry_.setString(server, "", c.path);
        // Non-null filler, so that the check below shows a failed creation resets the output.
        void* out = &out;
        EXPECT_EQ(com::createInstance(CLSID_TestTally, nullptr, IID_ITally, &out), c.expected);
        EXPECT_EQ(out, nullptr);
    }
}

}  // namespace
