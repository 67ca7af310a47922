#include <platformui/AccelTable.h>
#include <platformui/Window.h>

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

class CommandSink : public Window {
public:
    std::vector<ControlId> commands;

protected:
    bool onCommand(ControlId id, int) override {
        commands.push_back(id);
        return true;
    }
};

KeyEvent keyDown(Key key, uint32_t ch, Mods mods) {
    KeyEvent e;
    e.key = key;
    e.ch = ch;
    e.mods = mods;
    return e;
}

Accelerator accel(Key key, uint32_t ch, Mods mods, ControlId command) {
    Accelerator a;
    a.key = key;
    a.ch = ch;
    a.mods = mods;
    a.command = command;
    return a;
}

TEST(AccelTableTest, MatchesKeyLetterAndExactModifiers) {
    const Mods ctrl{false, true, false}, ctrlShift{true, true, false};
    AccelTable table({accel(Key::Char, 'N', ctrl, 57600), accel(Key::Delete, 0, {}, 15041)});
    struct Case {
        const char* name;
        KeyEvent event;
        std::optional<ControlId> command;
    } cases[] = {
        {"ctrl+N", keyDown(Key::Char, 'N', ctrl), 57600},
        {"ctrl+n lower case", keyDown(Key::Char, 'n', ctrl), 57600},
        {"ctrl+shift+N", keyDown(Key::Char, 'N', ctrlShift), std::nullopt},
        {"plain N", keyDown(Key::Char, 'N', {}), std::nullopt},
        {"ctrl+M", keyDown(Key::Char, 'M', ctrl), std::nullopt},
        {"delete", keyDown(Key::Delete, 0, {}), 15041},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.find(c.event), c.command);
    }
    KeyEvent up = keyDown(Key::Delete, 0, {});
    up.kind = KeyEvent::Up;
    EXPECT_FALSE(table.find(up));
}

TEST(AccelTableTest, RouterSendsToTheMainWindowOnlyWhenSet) {
    AccelTable table({accel(Key::Char, 'N', {false, true, false}, 57600)});
    CommandSink main;
    const KeyEvent ctrlN = keyDown(Key::Char, 'N', {false, true, false});
    KeyRouter::setMain(nullptr, nullptr);
    EXPECT_FALSE(KeyRouter::forward(ctrlN));
    KeyRouter::setMain(&main, &table);
    EXPECT_TRUE(KeyRouter::forward(ctrlN));
    EXPECT_FALSE(KeyRouter::forward(keyDown(Key::Char, 'Q', {false, true, false})));
    EXPECT_EQ(main.commands, std::vector<ControlId>{57600});
    KeyRouter::setMain(nullptr, nullptr);
}

}  // namespace
