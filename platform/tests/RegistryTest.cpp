#include <platform/Registry.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* kKey = "HKEY_CURRENT_USER\\SOFTWARE\\NimbraSoftware\\NimbraPlayer\\2.1";

}  // namespace

TEST(RegistryTest, TypedValuesAndCaseInsensitiveNames) {
    plat::Registry reg("");
    EXPECT_TRUE(reg.setString(kKey, "Name", "walk"));
    EXPECT_TRUE(reg.setDWord(kKey, "Speed", 0xDEADBEEF));
    EXPECT_TRUE(reg.setBinary(kKey, "Blob", {0, 1, 255}));

    std::string s;
    uint32_t d = 0;
    std::vector<uint8_t> b;
    EXPECT_TRUE(reg.getString("hkey_current_user\\software\\nimbrasoftware\\nimbraplayer\\2.1",
                              "NAME", &s));
    EXPECT_EQ(s, "walk");
    EXPECT_TRUE(reg.getDWord(kKey, "speed", &d));
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_TRUE(reg.getBinary(kKey, "Blob", &b));
    EXPECT_EQ(b, (std::vector<uint8_t>{0, 1, 255}));
    // A value of another type is not returned as this one.
    EXPECT_FALSE(reg.getDWord(kKey, "Name", &d));
    EXPECT_EQ(reg.valueType(kKey, "Blob"), plat::Registry::Type::Binary);
    EXPECT_EQ(reg.valueType(kKey, "Missing"), plat::Registry::Type::None);
    EXPECT_EQ(reg.valueNames(kKey), (std::vector<std::string>{"Name", "Speed", "Blob"}));
    EXPECT_TRUE(reg.deleteValue(kKey, "speed"));
    EXPECT_FALSE(reg.getDWord(kKey, "Speed", &d));
    EXPECT_FALSE(reg.setString("", "x", "y"));
}

TEST(RegistryTest, KeyTree) {
    plat::Registry reg("");
    EXPECT_TRUE(reg.createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\R\\1.0\\GL"));
    EXPECT_TRUE(reg.createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\R\\1.0\\D3D"));
    EXPECT_EQ(reg.subKeys("HKEY_LOCAL_MACHINE\\SOFTWARE\\R\\1.0"),
              (std::vector<std::string>{"GL", "D3D"}));
    EXPECT_TRUE(reg.keyExists("HKEY_LOCAL_MACHINE\\software\\r"));
    EXPECT_TRUE(reg.deleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\R"));
    EXPECT_FALSE(reg.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\R\\1.0\\GL"));
    EXPECT_FALSE(reg.deleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\R"));
}

TEST(RegistryTest, SavesEveryChangeAndReadsItBack) {
    testsupport::ScratchDir dir("registry");
    const std::string path = dir.file("registry");
    {
        plat::Registry reg(path);
        ASSERT_TRUE(reg.load());  // missing file: empty store
        reg.setString(kKey, "Odd \"name\"", "line1\nline2\t\\ \x01 end");
        reg.setDWord(kKey, "Zero", 0);
        reg.setBinary(kKey, "Empty", {});
    }
    plat::Registry again(path);
    ASSERT_TRUE(again.load());
    std::string s;
    uint32_t d = 1;
    std::vector<uint8_t> b{9};
    EXPECT_TRUE(again.getString(kKey, "Odd \"name\"", &s));
    EXPECT_EQ(s, "line1\nline2\t\\ \x01 end");
    EXPECT_TRUE(again.getDWord(kKey, "Zero", &d));
    EXPECT_EQ(d, 0u);
    EXPECT_TRUE(again.getBinary(kKey, "Empty", &b));
    EXPECT_TRUE(b.empty());
}

TEST(RegistryTest, MalformedFileIsRefusedAndNeverOverwritten) {
    testsupport::ScratchDir dir("registry");
    const std::string broken = "# nimbra registry 1\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:zz\n";
    const std::string path = dir.write("registry", broken);
    plat::Registry reg(path);
    std::string error;
    EXPECT_FALSE(reg.load(&error));
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
    EXPECT_FALSE(reg.keyExists("HKEY_CURRENT_USER\\A"));
    EXPECT_FALSE(reg.setString("HKEY_CURRENT_USER\\A", "y", "z"));  // could not be saved
    EXPECT_FALSE(reg.save(&error));
    EXPECT_EQ(dir.read("registry"), broken);
}

TEST(RegistryTest, InstanceCanBeReplacedForTests) {
    plat::Registry mine("");
    plat::Registry::setInstance(&mine);
    EXPECT_EQ(&plat::Registry::instance(), &mine);
    plat::Registry::setInstance(nullptr);
    EXPECT_NE(&plat::Registry::instance(), &mine);
}
