#pragma once
// Start-up of the publishing library: its string resources, the process-wide
// message manager and, once per process, the scene libraries with the
// animation node classes of libanimnodes.so (taken only from beside this
// library; absent, it is not missed).

#include <string>

class PrResourceMgr;

class PrLibrary {
public:
    // Puts the string resources in place; later calls do nothing.
    static void start();
    static void stop();
    static const PrResourceMgr* getResourceMgr();
    // The string resource, "" when missing (starts the library when needed).
    static std::string loadString(unsigned id);
    // The resource with "%1" and "%2" replaced by the arguments.
    static std::string formatString(unsigned id, const std::string& arg1,
                                    const std::string& arg2 = std::string());
    // Starts the toolkit, node kits, interaction, the VRML97 layer and the
    // animation nodes, once.
    static void initScene();
    // Whether initScene found the animation module's start function.
    static bool animationNodesStarted();
};

// "%1" and "%2" of a template replaced by the arguments.
std::string PrFormat(const std::string& text, const std::string& arg1, const std::string& arg2);
