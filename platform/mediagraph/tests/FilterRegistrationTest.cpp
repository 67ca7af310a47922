/*
 * Tests that filter records survive a round trip, are replaced and removed as a whole, and are
 * refused when invalid. The fixture makes its own registry object the instance that the
 * registration code uses, so the tests can inspect stored values and damage them directly.
 */
#include <mediagraph/FilterRegistration.h>
#include <mediagraph/MediaType.h>

#include <platform/Registry.h>

#include <gtest/gtest.h>

namespace {

using namespace mediagraph;

constexpr com::Guid kFilter{0x5A1E0100, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB1}};

// The two pins differ on purpose: In has two media types and leaves its flags at their defaults,
// while Out sets two flags and has no types, so an empty list is covered too.
FilterSetup sampleSetup() {
    PinSetup in;
    in.name = "In";
    in.types = {{MEDIATYPE_Audio, com::kNullGuid}, {MEDIATYPE_Video, MEDIASUBTYPE_RGB24}};
    in.connectsToPin = "Output";
    PinSetup out;
    out.name = "Out";
    out.output = true;
    out.many = true;
    return FilterSetup{kFilter, "Sample Filter", MERIT_DO_NOT_USE, {in, out}};
}

class FilterRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Registry::setInstance(&registry_); }
    // Must happen before registry_ is destroyed, or the instance pointer would be left dangling.
    void TearDown() override { plat::Registry::setInstance(nullptr); }
    plat::Registry registry_{""};
};

TEST_F(FilterRegistrationTest, RecordsRoundTripAndAreRemoved) {
    ASSERT_EQ(registerFilter(sampleSetup()), com::S_OK);
    std::string name;
    EXPECT_TRUE(registry_.getString("HKEY_CLASSES_ROOT\\Filter\\" + kFilter.toString(), "", &name));
    EXPECT_EQ(name, "Sample Filter");

    FilterSetup back;
    ASSERT_TRUE(readFilter(kFilter, &back));
    EXPECT_EQ(back.name, "Sample Filter");
    // Written as a number so that the stored value itself is checked, not just the constant
    // against itself.
    EXPECT_EQ(back.merit, 0x200000u);
    ASSERT_EQ(back.pins.size(), 2u);
    // The checks by index count on the registry listing In before Out, and the audio type before
    // the video type.
    const PinSetup& in = back.pins[0];
    EXPECT_EQ(in.name, "In");
    EXPECT_FALSE(in.output || in.rendered || in.zero || in.many);
    EXPECT_EQ(in.connectsToPin, "Output");
    EXPECT_TRUE(in.connectsToFilter.isNull());
    ASSERT_EQ(in.types.size(), 2u);
    EXPECT_EQ(in.types[0].majorType, MEDIATYPE_Audio);
    EXPECT_TRUE(in.types[0].subtype.isNull());
    EXPECT_EQ(in.types[1].subtype, MEDIASUBTYPE_RGB24);
    EXPECT_TRUE(back.pins[1].output && back.pins[1].many);

    // Registering again with fewer pins leaves no stale pin behind.
    FilterSetup fewer = sampleSetup();
    // Takes Out away, so one pin should remain.
    fewer.pins.pop_back();
    ASSERT_EQ(registerFilter(fewer), com::S_OK);
    ASSERT_TRUE(readFilter(kFilter, &back));
    EXPECT_EQ(back.pins.size(), 1u);

    EXPECT_EQ(unregisterFilter(kFilter), com::S_OK);
    EXPECT_FALSE(readFilter(kFilter, &back));
    EXPECT_FALSE(registry_.keyExists("HKEY_CLASSES_ROOT\\Filter\\" + kFilter.toString()));
    // Nothing is left to remove, and that counts as success.
    EXPECT_EQ(unregisterFilter(kFilter), com::S_OK);
}

TEST_F(FilterRegistrationTest, BadPinNamesAndDamagedRecordsAreRefused) {
    FilterSetup setup = sampleSetup();
    setup.pins[0].name = "a\\b";
    EXPECT_EQ(registerFilter(setup), com::E_INVALIDARG);
    setup.pins[0].name = "";
    EXPECT_EQ(registerFilter(setup), com::E_INVALIDARG);
    // Both refusals came before the first write, so not even the filter key exists.
    EXPECT_FALSE(registry_.keyExists("HKEY_CLASSES_ROOT\\Filter\\" + kFilter.toString()));

    ASSERT_EQ(registerFilter(sampleSetup()), com::S_OK);
    const std::string pin = "HKEY_CLASSES_ROOT\\CLSID\\" + kFilter.toString() + "\\Pins\\In";
    registry_.setString(pin, "ConnectsToFilter", "not a guid");
    FilterSetup back;
    EXPECT_FALSE(readFilter(kFilter, &back));
    // The GUID is repaired before the flag is broken, so the second refusal can only come from
    // Direction, where 7 is neither 0 nor 1.
    registry_.setString(pin, "ConnectsToFilter", com::kNullGuid.toString());
    registry_.setDWord(pin, "Direction", 7);
    EXPECT_FALSE(readFilter(kFilter, &back));
}

}  // namespace
