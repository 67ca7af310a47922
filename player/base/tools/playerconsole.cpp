// playerconsole: shows the player's console window with the lines of the
// given files ("-" or none: standard input), printed from a second thread
// as the player's log does. Ends with 0 when the console is closed.

#include <playerbase/YpConsoleDialog.h>
#include <playerbase/YpWin32Console.h>

#include <platformui/App.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the console's placement for the run.
struct Owner : YpConsoleOwner {
    int x = -1, y = -1, w = 0, h = 0;
    void notify(int) override {}
    void getPlacement(int* px, int* py, int* pw, int* ph) override {
        *px = x;
        *py = y;
        *pw = w;
        *ph = h;
    }
    void setPlacement(int px, int py, int pw, int ph) override {
        x = px;
        y = py;
        w = pw;
        h = ph;
    }
};

// Ends the program once the console is hidden.
struct Watch : plat::ui::Window {
    explicit Watch(YpConsole& c) : console(c) {}
    YpConsole& console;
    void onTimer(int) override {
        if (!console.isShown()) plat::ui::Backend::current().quit(0);
    }
};

bool readLines(std::istream& in, std::vector<std::string>& lines) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    std::vector<std::string> lines;
    for (int i = 1; i < argc || i == 1; ++i) {
        std::string name = i < argc ? argv[i] : "-";
        if (name == "-") {
            readLines(std::cin, lines);
            continue;
        }
        std::ifstream file(name);
        if (!file || !readLines(file, lines)) {
            std::fprintf(stderr, "playerconsole: cannot read %s\n", name.c_str());
            return 1;
        }
    }
    plat::ui::Backend::setCurrent(&backend);
    Owner owner;
    int code = 1;
    std::unique_ptr<YpWin32Console> console(YpWin32Console::create(&owner));
    if (console) {
        console->show();
        std::thread printer([&] {
            for (const std::string& l : lines) console->print(l.c_str());
        });
        Watch watch(*console);
        watch.setTimer(1, 200);
        plat::ui::App app;
        code = app.run();
        printer.join();
        console.reset();
    } else {
        std::fputs("playerconsole: the console's layout is missing\n", stderr);
    }
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
