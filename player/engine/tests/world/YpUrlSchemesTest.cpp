// The schemes that never reach the host (data:, urn:), the MIME decision for
// host streams and the content signatures of a transfer's first bytes.

#include "WorldTestSupport.h"

#include <playercore/YpUrlSchemes.h>

#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

namespace {

class YpUrlSchemesTest : public WorldTest {
protected:
    // What an auditor hears of one request that never goes to the host.
    RecordingAuditor fetchNow(const std::string& url) {
        // The list gets the address of a local, so this works only for URLs answered before
        // request returns. A URL that went to the host would report to an auditor that no longer
        // exists.
        RecordingAuditor a;
        app->getFetchList().request(url.c_str(), "", &host, &a);
        return a;
    }
};

TEST_F(YpUrlSchemesTest, MimeTypeOfAHostStream) {
    struct Case {
        const char* name;
        const char* announced;  // null: none
        const char* url;
        const char* decided;
    } cases[] = {
        {"gzip world untyped", nullptr, "http://h/w.wrl.gz", "model/vrml"},
        {"jpeg untyped is no jpg", nullptr, "http://h/a.jpeg", "model/vrml"},
        {"jpg untyped", nullptr, "http://h/a.jpg", "image/jpeg"},
        {"script untyped", nullptr, "http://h/a.js", "application/x-javascript"},
        {"unknown extension", nullptr, "http://h/page", "model/vrml"},
        {"old world type", "x-world/x-vrml", "http://h/w", "model/vrml"},
        {"text world", "text/plain", "http://h/w.wrl", "model/vrml"},
        {"html error page", "text/html", "http://h/missing", "model/vrml"},
        {"text script keeps its type", "text/plain", "http://h/a.js", "text/plain"},
        {"bmp stays", "image/bmp", "http://h/a.bmp", "image/bmp"},
        {"alias", "audio/x-wav", "http://h/a", "audio/wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ypschemes::decideMimeType(c.announced, c.url), c.decided);
    }
}

TEST_F(YpUrlSchemesTest, ContentSignatures) {
    // The second argument in the calls below is the number of bytes at hand, as the first piece of
    // a transfer may be short.
    const unsigned char gz[] = {0x1F, 0x8B, 8}, z[] = {0x1F, 0x9D}, zip[] = {'P', 'K', 3, 4};
    EXPECT_EQ(ypschemes::compressionOf(gz, 3), ypschemes::Signature::Gzip);
    EXPECT_EQ(ypschemes::compressionOf(z, 2), ypschemes::Signature::OtherCompressor);
    EXPECT_EQ(ypschemes::compressionOf(zip, 4), ypschemes::Signature::OtherCompressor);
    // One byte settles nothing: 0x1F begins both the gz and the z signature.
    EXPECT_EQ(ypschemes::compressionOf(gz, 1), ypschemes::Signature::None);
    const auto header = [](const char* t) {
        return ypschemes::vrmlHeaderOf(reinterpret_cast<const unsigned char*>(t),
                                       int(std::strlen(t)));
    };
    EXPECT_EQ(header("#VRML V1.0 ascii"), 1);
    EXPECT_EQ(header("#VRML V2.0 utf8"), 2);
    EXPECT_EQ(header("<html>"), 0);
    // The text stops before the version is complete, so it does not count as a version 2 header.
    EXPECT_EQ(header("#VRML V2"), 0);
}

TEST_F(YpUrlSchemesTest, DataUrls) {
    struct Case {
        const char* name;
        const char* url;
        bool failed;
        const char* data;
        const char* type;
        const char* message;
    } cases[] = {
        {"plain", "data:,hello", false, "hello", "", nullptr},
        {"base64", "data:text/plain;base64,YWJj", false, "abc", "text/plain", nullptr},
        {"base64 with breaks and padding", "data:text/plain;base64,YW\nJj==", false, "abc",
         "text/plain", nullptr},
        {"empty parameter", "data:text/plain;,x", false, "x", "text/plain", nullptr},
        {"charset", "data:text/plain;charset=x,abc", true, "", nullptr,
         "malformed 'data:' protocol. Missing comma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case with breaks, "YW\nJj==" loses its line break and becomes "YWJj" plus
        // padding. Those four characters already give the three bytes of "abc", and the padding
        // adds none.
        RecordingAuditor a = fetchNow(c.url);
        EXPECT_EQ(a.data, c.data);
        // Must hold before the next line, as back() on an empty vector is undefined.
        ASSERT_FALSE(a.calls.empty());
        EXPECT_EQ(a.calls.back(), c.failed ? "failed" : "done");
        // A null type means that the case leaves the type unchecked, while an empty string demands
        // that none was reported.
        if (c.type) {
            EXPECT_EQ(a.mimeType, c.type);
        }
        if (c.message) {
            EXPECT_EQ(info.count(c.message), 1);
        }
    }
    // None of the requests went to the host, and finished ones, failed or not, leave no entry in
    // the list.
    EXPECT_TRUE(host.taken().empty());
    EXPECT_EQ(app->getFetchList().getCount(), 0);
}

TEST_F(YpUrlSchemesTest, UrnsReadOnlyFilesInsideTheirNamespaceFolders) {
    testsupport::ScratchDir dir;
    // Only folder b is created. The namespace lists a first, so the lookup has to miss there and
    // go on to b.
    dir.write("b/wood/oak.wrl", "#VRML V2.0 utf8\nGroup {}\n");
    // Lies right beside the folders, where "../secret" would lead from either of them, so the case
    // would deliver data if climbing out were possible.
    dir.write("secret", "private");
    plat::Registry registry("");
    // The instance is shared by the whole process and points to a local here. It has to be reset
    // at the end of the test, before the registry goes out of scope.
    plat::Registry::setInstance(&registry);
    registry.setString("HKEY_LOCAL_MACHINE\\SOFTWARE\\vrml-urn", "tex",
                       dir.file("a") + ";" + dir.file("b"));
    struct Case {
        const char* name;
        std::string url;
        bool delivered;
        const char* message;
    } cases[] = {
        {"second folder", "urn:vrml:tex:wood/oak.wrl", true, nullptr},
        // An EXTERNPROTO's fragment names the PROTO, not part of the file.
        {"PROTO fragment", "urn:vrml:tex:wood/oak.wrl#Oak", true, nullptr},
        {"missing everywhere", "urn:vrml:tex:wood/pine.wrl", false, nullptr},
        {"two colons", "urn:isbn:123", false, "malformed urn"},
        {"other namespace", "urn:other:ns:x", false, "unrecognized urn namespace"},
        {"climbs out", "urn:vrml:tex:../secret", false, "malformed urn"},
        {"climbs deeper", "urn:vrml:tex:../../etc/passwd", false, "malformed urn"},
        {"from the root", "urn:vrml:tex:/etc/passwd", false, "malformed urn"},
        {"native class", std::string(kYpNativeUrnPrefix) + "#YpBox", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share the message "malformed urn" and the log is not cleared between them,
        // so each case checks that the count grew by one: from 0 to 1 for "two colons", then from
        // 1 to 2 for "climbs out".
        const int before = c.message ? info.count(c.message) : 0;
        RecordingAuditor a = fetchNow(c.url);
        EXPECT_EQ(a.calls.back(), c.delivered ? "done" : "failed");
        // A refused or missing file must not hand over any bytes, not even before the failure is
        // reported.
        EXPECT_EQ(a.data.empty(), !c.delivered);
        if (c.message) {
            EXPECT_EQ(info.count(c.message), before + 1);
        }
    }
    plat::Registry::setInstance(nullptr);
}

}  // namespace
