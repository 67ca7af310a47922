/*
 * Loads libjvm.so at run time, creates the process's one Java VM and hands out JNI environments
 * and a Java script-language factory. The VM pointer is shared by the functions and read or set
 * under one mutex. The language factory first goes through start, which also attaches the calling
 * thread, then binds the plug-in library's natives with that thread's environment. Both libraries
 * are kept loaded on success, because the VM and the returned factory go on using their code.
 */
#include <playerhost/YpJavaVm.h>

#include <platform/Module.h>

#include <jni.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex ypJavaMutex;
JavaVM* ypJavaVm = nullptr;

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// Its address tells which loaded library this code is in, and so which folder to search from.
void ypJavaAnchor() {}

}  // namespace

std::string YpJavaVm::libraryPath() {
    const char* home = std::getenv("JAVA_HOME");
    // An empty JAVA_HOME counts as unset. With /opt/jdk the result is
    // /opt/jdk/lib/server/libjvm.so.
    const std::string root = home && *home ? home : "/usr/lib/jvm/default-java";
    return root + "/lib/server/libjvm.so";
}

std::string YpJavaVm::defaultClassPath() {
    const std::string lib =
        plat::directoryOf(plat::moduleFileName(reinterpret_cast<const void*>(&ypJavaAnchor)));
    return lib + "/../data/java/vrml.jar";
}

bool YpJavaVm::start(const std::string& classPath, std::string* error) {
    // Held through the creation, so two threads cannot both try to make a VM.
    std::lock_guard<std::mutex> lock(ypJavaMutex);
    // With a VM already running, classPath has no effect; the call only attaches this thread.
    if (ypJavaVm) {
        JNIEnv* env = nullptr;
        return ypJavaVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK;
    }
    std::string why;
    // The VM stays loaded for the life of the process: it cannot be made twice.
    std::unique_ptr<plat::Module> module = plat::Module::open(libraryPath(), &why);
    auto create =
        module ? reinterpret_cast<CreateJavaVm>(module->symbol("JNI_CreateJavaVM")) : nullptr;
    if (!create) {
        if (error) *error = module ? "no JNI_CreateJavaVM in " + libraryPath() : why;
        return false;
    }
    // The options point into this string, so it must live until create returns.
    std::string path = "-Djava.class.path=" + classPath;
    // Applets are panels: they are made (never shown) without a display too,
    // whichever class first asks the graphics environment.
    JavaVMOption options[] = {{path.data(), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("-Djava.awt.headless=false"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (create(&ypJavaVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        // A non-null pointer means a running VM to the other functions, so a failed start must
        // leave null.
        ypJavaVm = nullptr;
        if (error) *error = "the Java VM did not start";
        return false;
    }
    static_cast<void>(module.release());
    return true;
}

bool YpJavaVm::running() {
    std::lock_guard<std::mutex> lock(ypJavaMutex);
    return ypJavaVm != nullptr;
}

// GetEnv does not attach: a thread unknown to the VM gets null. The lock covers only the copy of
// the pointer.
void* YpJavaVm::currentEnv() {
    JavaVM* vm;
    {
        std::lock_guard<std::mutex> lock(ypJavaMutex);
        vm = ypJavaVm;
    }
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK)
        return nullptr;
    return env;
}

YpJavaVm::LanguageFactory YpJavaVm::scriptLanguageFactory(const std::string& classPath,
                                                          std::string* error) {
    if (!start(classPath, error)) return {};
    const std::string path =
        plat::directoryOf(plat::moduleFileName(reinterpret_cast<const void*>(&ypJavaAnchor))) +
        "/" + plat::libraryFileName("playerplugin");
    std::string why;
    auto module = plat::Module::open(path, &why);
    using Bind = int (*)(void*);
    using Create = YpScriptLanguage* (*)(const char*, YpNode*, YpExecutionContext*);
    auto bind = module ? reinterpret_cast<Bind>(module->symbol("YpMsJavaBind")) : nullptr;
    auto create =
        module ? reinterpret_cast<Create>(module->symbol("CreateYpMsJavaLanguage")) : nullptr;
    if (!bind || !create) {
        if (error) *error = module ? "no Java language in " + path : why;
        return {};
    }
    // start has attached this thread, so currentEnv has an environment to give here.
    if (!bind(currentEnv())) {
        if (error) *error = "the player's Java classes are missing from " + classPath;
        return {};
    }
    // The VM keeps the library's natives: it stays loaded.
    static_cast<void>(module.release());
    // The factory takes the scene before the script, the library's function the script before the
    // scene.
    return [create](const char* url, YpExecutionContext* scene, YpNode* script) {
        return create(url, script, scene);
    };
}
