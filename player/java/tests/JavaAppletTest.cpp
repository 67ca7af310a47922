// Applets beside a world: their stub, their browser's peer, the ones refused,
// and the player program turning a box through one.

#include "JavaTestSupport.h"

#include <playerhost/YpPlayerHost.h>

#include <platformui/Image.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Starts applets beside an open world and reads back through JNI what they were given, what they
// can reach and when they stop. One test follows an applet from its start to the reset of the
// host, one hands startApplet classes it has to refuse, and one runs the player program as a child
// process and compares pixels of the pictures it writes. The start and stop counters are static
// Java fields that outlive an applet, so a test reads them first and expects a difference of one.
int probeCount(JNIEnv* env, const char* field) {
    jclass c = env->FindClass("ProbeApplet");
    return env->GetStaticIntField(c, env->GetStaticFieldID(c, field, "I"));
}

// A null argument selects the call without arguments, so this helper cannot pass a Java null. An
// exception thrown by the method stays pending, and the caller collects it with takeJavaException.
std::string callText(JNIEnv* env, jobject object, const char* method, const char* signature,
                     jstring argument = nullptr) {
    jclass c = env->GetObjectClass(object);
    jmethodID m = env->GetMethodID(c, method, signature);
    jobject result =
        argument ? env->CallObjectMethod(object, m, argument) : env->CallObjectMethod(object, m);
    return javaText(env, result);
}

TEST(JavaAppletTest, AnAppletHasItsParametersItsWorldAndAPeerUntilTheHostGoes) {
    JavaWorld world;
    ASSERT_TRUE(world.open("DEF T Transform {}\n"));
    JNIEnv* env = JavaWorld::env();
    const int starts = probeCount(env, "starts"), stops = probeCount(env, "stops");
    std::string error;
    jobject applet = startProbeApplet(world, {{"Speed", "3"}, {"label", "a=b"}}, &error);
    ASSERT_NE(applet, nullptr) << error;
    EXPECT_EQ(probeCount(env, "starts"), starts + 1);

    const char* get = "(Ljava/lang/String;)Ljava/lang/String;";
    // Names are found whatever their case: "Speed" was given and "speed" is asked for. The value
    // "a=b" comes back whole, its equals sign included.
    EXPECT_EQ(callText(env, applet, "getParameter", get, env->NewStringUTF("speed")), "3");
    EXPECT_EQ(callText(env, applet, "getParameter", get, env->NewStringUTF("LABEL")), "a=b");
    // A name that was not given yields a Java null, which javaText turns into "(null)".
    EXPECT_EQ(callText(env, applet, "getParameter", get, env->NewStringUTF("none")), "(null)");
    jclass appletClass = env->GetObjectClass(applet);
    // The document base is the world's file, not the folder the applet class came from.
    jobject document = env->CallObjectMethod(
        applet, env->GetMethodID(appletClass, "getDocumentBase", "()Ljava/net/URL;"));
    EXPECT_EQ(callText(env, document, "getProtocol", "()Ljava/lang/String;"), "file");
    EXPECT_EQ(callText(env, document, "getPath", "()Ljava/lang/String;"),
              world.dir.file("world.wrl"));

    jobject browser = externalBrowser(env, applet);
    // A pending exception has to be taken before the next JNI calls, which must not run with one
    // outstanding.
    ASSERT_EQ(takeJavaException(env), "");
    jclass browserClass = env->GetObjectClass(browser);
    jmethodID getPeer = env->GetMethodID(browserClass, "getPeer", "()J");
    // The peer is the host's instance pointer carried in a Java long; going through intptr_t keeps
    // its bits.
    EXPECT_EQ(env->CallLongMethod(browser, getPeer), jlong(intptr_t(world.host->npp())));
    EXPECT_EQ(callText(env, browser, "getName", "()Ljava/lang/String;"), "NimbraPlayer");
    EXPECT_EQ(callText(env, browser, "getVersion", "()Ljava/lang/String;"), "2.1");
    jclass nimbra = env->FindClass("vrml/nimbra/Browser");
    EXPECT_TRUE(env->CallStaticBooleanMethod(
        nimbra, env->GetStaticMethodID(nimbra, "getBrowserType", "(Ljava/applet/Applet;)Z"),
        applet));

    // Resetting the host stops the applet and clears the browser's peer. The Java objects
    // themselves live on through the local references held here, so they can still be asked.
    world.host.reset();
    EXPECT_EQ(probeCount(env, "stops"), stops + 1);
    EXPECT_FALSE(env->CallBooleanMethod(applet, env->GetMethodID(appletClass, "isActive", "()Z")));
    EXPECT_EQ(env->CallLongMethod(browser, getPeer), 0);
    // A browser whose applet stopped reaches no world.
    callText(env, browser, "getNode", "(Ljava/lang/String;)Lvrml/external/Node;",
             env->NewStringUTF("T"));
    EXPECT_EQ(takeJavaException(env),
              "vrml.external.exception.InvalidNodeException: Browser::getNode: plugin is null. "
              "Restart browser.");
    // Without a peer the name is a null string, where getNode above throws.
    EXPECT_EQ(callText(env, browser, "getName", "()Ljava/lang/String;"), "(null)");
}

// Each start has to return false and leave an error that contains the expected reason. Only a part
// of the text is compared, so the words around it may differ.
TEST(JavaAppletTest, AppletsThatCannotRunAreRefusedWithTheReason) {
    JavaWorld world;
    ASSERT_TRUE(world.open("Group {}\n"));
    const std::string probes = NIMBRA_JAVA_PROBE_CLASSES;
    struct Case {
        std::string url;
        std::vector<std::pair<std::string, std::string>> parameters;
        const char* reason;
    };
    // In order: a class that exists but is no applet, a class that does not exist, a file of the
    // wrong kind, a remote address, and a real applet whose parameter makes it fail.
    const Case cases[] = {
        {probes + "/ProbeObserver.class", {}, "ProbeObserver is not an applet"},
        {probes + "/Missing.class", {}, "ClassNotFoundException: Missing"},
        {probes + "/ProbeApplet.java", {}, "not a class file"},
        {"http://example.org/ProbeApplet.class", {}, "local class files only"},
        {probes + "/ProbeApplet.class", {{"fail", "1"}}, "asked to fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        EXPECT_FALSE(world.host->startApplet(c.url, c.parameters, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The refusals are told through the error string alone; no Java exception may stay pending on
    // this thread.
    EXPECT_EQ(takeJavaException(JavaWorld::env()), "");
}

// Runs the player program of the build with a Java VM; its exit status.
int runPlayer(const std::string& arguments) {
    // The settings before the program's name hold for the child only. The Java VM handles SIGSEGV
    // for its own purposes, so the address sanitizer must leave that signal alone, and its leak
    // check is off so that it cannot change the exit status. The arguments pass through a shell,
    // which is why callers put paths in single quotes.
    const std::string command =
        std::string("ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 ") +
        NIMBRA_BIN_DIR + "/player " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A command that did not exit normally gives -1, which matches neither the 0 nor the 1 the
    // test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Red is read from the low byte and green from the one above it. 0x0000FF passes, while white,
// 0xFFFFFF, fails on its green of 255.
bool isRed(plat::ui::Colour c) { return (c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60; }

TEST(JavaAppletTest, TheProgramShowsTheBoxAnAppletTurned) {
    testsupport::ScratchDir dir("java-applet-player");
    // The box glows red and has a black diffuse colour, so its pixels do not depend on the
    // lighting.
    const std::string world =
        dir.write("w.wrl",
                  "#VRML V2.0 utf8\nViewpoint { position 0 0 6 }\n"
                  "DEF T Transform { children Shape {\n"
                  "  appearance Appearance { material Material { emissiveColor 1 0 0 "
                  "diffuseColor 0 0 0 } }\n"
                  "  geometry Box { size 2 0.5 0.5 } } }\n");
    const std::string spin = std::string(NIMBRA_JAVA_TEST_CLASSES) + "/Spin.class";
    const std::string common = "--headless --no-dashboard --size 320x240 ";
    const std::string turned = dir.file("turned.png"), plain = dir.file("plain.png");
    // 0.785398 is a quarter of pi, a turn of 45 degrees.
    ASSERT_EQ(runPlayer(common + "--applet '" + spin + "' --param angle=0.785398 --png '" + turned +
                        "' '" + world + "'"),
              0);
    ASSERT_EQ(runPlayer(common + "--png '" + plain + "' '" + world + "'"), 0);
    auto a = plat::ui::Image::readPng(turned), b = plat::ui::Image::readPng(plain);
    ASSERT_TRUE(a && b);
    // The bar lies along the diagonal once turned, along the x axis before.
    const int cx = 160, cy = 120;
    // With the default field of view, the 240 pixel height and a distance of 6, one unit is about
    // 48 pixels, so the bar reaches some 48 pixels from the centre and is about 12 thick to each
    // side. The centre is red in both pictures.
    EXPECT_TRUE(isRed(a->pixel(cx, cy)) && isRed(b->pixel(cx, cy)));
    // Image rows count downwards, so this point lies up and to the right, about 28 pixels along
    // the turned bar. In the plain picture it is 20 pixels above the axis, outside the bar.
    EXPECT_TRUE(isRed(a->pixel(cx + 20, cy - 20)));
    EXPECT_TRUE(isRed(a->pixel(cx - 20, cy + 20)));
    EXPECT_FALSE(isRed(b->pixel(cx + 20, cy - 20)));
    // 35 pixels along the x axis is inside the plain bar. Once turned, the bar's own axis is about
    // 25 pixels away from this point, more than its half thickness.
    EXPECT_TRUE(isRed(b->pixel(cx + 35, cy)));
    EXPECT_FALSE(isRed(a->pixel(cx + 35, cy)));

    // Each of these must end with status 1: a remote class, a class file that is not there, a
    // parameter without an applet, and a parameter without a name.
    const std::string bad[] = {
        common + "--applet http://example.org/Spin.class '" + world + "'",
        common + "--applet '" + dir.file("Missing.class") + "' '" + world + "'",
        common + "--param angle=1 '" + world + "'",  // parameters need an applet
        common + "--applet '" + spin + "' --param =1 '" + world + "'",
    };
    for (const std::string& arguments : bad) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(runPlayer(arguments), 1);
    }
}

}  // namespace
