// The program's libraries as the linker left them: every plug-in of the tree
// is loaded and registers at start-up, in the release build as in the test
// build. A plug-in that the linker drops registers nothing, and the commands
// and types it brings are missing from the program without an error.

#include "ShellFixture.h"

#include <app/KxProgramParts.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>

#include <dlfcn.h>
#include <link.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name of the library that holds `address`; empty when none does.
std::string libraryOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    return baseName(info.dli_fname);
}

std::set<std::string> loadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*>(data)->insert(baseName(info->dlpi_name));
            return 0;
        },
        &names);
    return names;
}

std::vector<std::string> pluginNames() {
    std::vector<std::string> names;
    std::ifstream in(NIMBRA_PLUGIN_LIST);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

class VeloraPluginsTest : public ShellFixture {};

TEST_F(VeloraPluginsTest, EveryPluginOfTheTreeIsLoadedAndRegisters) {
    const std::vector<std::string> plugins = pluginNames();
    ASSERT_FALSE(plugins.empty()) << "no plug-in list at " << NIMBRA_PLUGIN_LIST;

    kxInstallProgramParts();
    std::ostringstream log, failures;
    QbTaskRegistrar tasks;
    tasks.setStreams(log, failures);
    ASSERT_TRUE(app.initInstance()) << failures.str();

    std::map<std::string, int> tasksOf, commandsOf;
    for (const QbTaskData& task : tasks.getTasks(QB_TASK_STARTUP))
        ++tasksOf[libraryOf(reinterpret_cast<const void*>(task.function))];
    QbCmdRegistryHandle commands;
    // A prototype's class lives where its virtual table does.
    for (const QbCmd* prototype : commands.getPrototypes())
        ++commandsOf[libraryOf(*reinterpret_cast<const void* const*>(prototype))];

    const std::set<std::string> loaded = loadedLibraries();
    std::set<std::string> declared;
    for (const std::string& name : plugins) {
        SCOPED_TRACE(name);
        const std::string file = "lib" + name + ".so";
        declared.insert(file);
        EXPECT_TRUE(loaded.count(file)) << file << " is not loaded: the link dropped it";
        EXPECT_GT(tasksOf[file], 0) << file << " registered no start-up task";
    }
    // The other way round: a library of the tree that registers at load is
    // declared a plug-in, or a link that calls it by no symbol would drop it.
    for (const auto& [file, count] : tasksOf) {
        if (file.empty() || declared.count(file) || file.rfind("velorastartup_tests", 0) == 0)
            continue;
        ADD_FAILURE() << file << " registers " << count
                      << " start-up tasks but is not declared a plug-in (PLUGIN)";
    }
    // Commands come from the plug-ins: an effect library's creation commands
    // are registered by its own task.
    int pluginCommands = 0;
    for (const auto& [file, count] : commandsOf)
        if (declared.count(file)) pluginCommands += count;
    EXPECT_GT(pluginCommands, 0);
    EXPECT_TRUE(commands.isMember(QbString("KxCreateFadeInCmd")));
}

}  // namespace
