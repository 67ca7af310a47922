#pragma once
// The Java VM of the browser host: started once per process with the
// player's Java classes on its class path, from libjvm.so of JAVA_HOME (or
// the system's default Java), loaded at run time. The host answers the
// plug-in's question for a Java environment through it.

#include <functional>
#include <string>

class YpExecutionContext;
class YpNode;
class YpScriptLanguage;

class YpJavaVm {
public:
    // Starts the VM and attaches the calling thread; true when a VM runs
    // (also when an earlier call started it), else false with the reason.
    static bool start(const std::string& classPath, std::string* error = nullptr);
    static bool running();
    // The calling thread's environment (a JNIEnv*) when it is attached to
    // the VM, else null.
    static void* currentEnv();
    // Where libjvm.so is looked for: JAVA_HOME when set, else the default.
    static std::string libraryPath();
    // The player's Java classes: java/vrml.jar of the build's data folder
    // beside this library's folder.
    static std::string defaultClassPath();

    // The Java Script language for hosts that embed the engine without the
    // plug-in: starts the VM, binds the plug-in library's natives to it and
    // answers a factory making its languages; empty, with the reason, when
    // there is no VM or no library.
    using LanguageFactory = std::function<YpScriptLanguage*(
        const char* url, YpExecutionContext* scene, YpNode* script)>;
    static LanguageFactory scriptLanguageFactory(const std::string& classPath,
                                                 std::string* error = nullptr);
};
