// Registration with ProgIDs, a class's own threading model and a type
// library, into a registry that lives in memory.

#include <com/Server.h>

#include <platform/Registry.h>

#include <gtest/gtest.h>

namespace {

// The three ids differ in the first field alone, so a mix-up between class and library keys shows
// up in the lookups below.
constexpr com::Guid kProgIdClass{0x5A1E0101, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB1}};
constexpr com::Guid kPlainClass{0x5A1E0102, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB1}};
constexpr com::Guid kLibrary{0x5A1E0103, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB1}};

// A trailing number is dropped only when two parts remain before it: Widget.Widget.1 loses its 1,
// Widget.1 keeps it, and a bare trailing dot is no version.
TEST(ProgIdTest, VersionIndependentNames) {
    EXPECT_EQ(com::versionIndependentProgId("Widget.Widget.1"), "Widget.Widget");
    EXPECT_EQ(com::versionIndependentProgId("Widget.Widget"), "Widget.Widget");
    EXPECT_EQ(com::versionIndependentProgId("Widget.1"), "Widget.1");
    EXPECT_EQ(com::versionIndependentProgId("Widget.Widget."), "Widget.Widget.");
}

TEST(ProgIdTest, RegistersProgIdsModelAndLibraryAndUnregistersTheClassesOnly) {
    plat::Registry registry("");
    // The server writes through the process-wide instance, so this must point at the local
    // registry before registerServer runs.
    plat::Registry::setInstance(&registry);
    // The second entry leaves out the ProgID and the model, which is why it is expected to read
    // Both and to have no ProgID key.
    const com::FactoryTemplate templates[] = {
        {"Widget Class", &kProgIdClass, nullptr, "Widget.Widget.1", "Apartment"},
        {"Plain Class", &kPlainClass, nullptr}};
    const com::TypeLibrary library{&kLibrary, "1.0", "widget 1.0 Type Library"};
    com::Server server(templates, 2);
    server.setTypeLibrary(&library);
    ASSERT_EQ(server.registerServer("/opt/widget/libwidget.so"), com::S_OK);

    const std::string key = com::classKey(kProgIdClass);
    const std::string clsid = kProgIdClass.toString();
    struct Value {
        std::string key, name, expected;
    } values[] = {
        {key + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {key + "\\ProgID", "", "Widget.Widget.1"},
        {key + "\\VersionIndependentProgID", "", "Widget.Widget"},
        {"HKEY_CLASSES_ROOT\\Widget.Widget.1", "", "Widget Class"},
        {"HKEY_CLASSES_ROOT\\Widget.Widget.1\\CLSID", "", clsid},
        {"HKEY_CLASSES_ROOT\\Widget.Widget\\CurVer", "", "Widget.Widget.1"},
        {"HKEY_CLASSES_ROOT\\Widget.Widget\\CLSID", "", clsid},
        {com::classKey(kPlainClass) + "\\InprocServer32", "ThreadingModel", "Both"},
        {"HKEY_CLASSES_ROOT\\TypeLib\\" + kLibrary.toString() + "\\1.0", "",
         "widget 1.0 Type Library"},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.key + " " + v.name);
        // Declared inside the loop so that a failed read cannot pass with the text of the value
        // before.
        std::string got;
        EXPECT_TRUE(registry.getString(v.key, v.name, &got));
        EXPECT_EQ(got, v.expected);
    }
    EXPECT_FALSE(registry.keyExists(com::classKey(kPlainClass) + "\\ProgID"));

    // Unregistering removes the class key and both ProgID keys, but the CLSID parent, which other
    // classes share, and the type library stay.
    ASSERT_EQ(server.unregisterServer(), com::S_OK);
    EXPECT_FALSE(registry.keyExists(key));
    EXPECT_FALSE(registry.keyExists("HKEY_CLASSES_ROOT\\Widget.Widget.1"));
    EXPECT_FALSE(registry.keyExists("HKEY_CLASSES_ROOT\\Widget.Widget"));
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\CLSID"));
    EXPECT_TRUE(registry.keyExists("HKEY_CLASSES_ROOT\\TypeLib\\" + kLibrary.toString()));
    // The registry is a local object, so the instance is cleared before it goes out of scope.
    plat::Registry::setInstance(nullptr);
}

}  // namespace
