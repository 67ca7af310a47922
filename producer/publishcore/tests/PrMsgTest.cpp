/*
 * Builds messages by hand and checks the text each one gives for its type, document and line, then
 * how a manager joins, counts, clears and copies them.
 */
#include <publishcore/PrMsg.h>
#include <publishcore/PrMsgManager.h>

#include <gtest/gtest.h>

TEST(PrMsgTest, HeaderFollowsTypeAndLine) {
    struct Case {
        const char* name;
        int type;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"error with a line", PrMsg::MSG_ERROR, 7, "Error in /a.wrl, line 7: bad"},
        {"error without", PrMsg::MSG_ERROR, -1, "Error in /a.wrl: bad"},
        {"warning with a line", PrMsg::MSG_WARNING, 0, "Warning in /a.wrl, line 0: bad"},
        {"warning, negative line", PrMsg::MSG_WARNING, -5, "Warning in /a.wrl: bad"},
        {"note", PrMsg::MSG_NOTE, 3, "Note on /a.wrl, line 3: bad"},
        {"unknown type", 9, 3, "Error in /a.wrl: bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrMsg(c.type, "bad", "/a.wrl", c.line).GetString(), c.text);
    }
}

TEST(PrMsgTest, ManagerKeepsOrderAndJoinsWithBlankLines) {
    PrMsgManager messages;
    EXPECT_EQ(messages.GetMsgString(), "");
    messages.AddMsg(PrMsg(PrMsg::MSG_ERROR, "first", "/a.wrl", 2));
    messages.AddMsg(PrMsg(PrMsg::MSG_ERROR, "second", "/b.gif", -1));
    // A blank line follows each message, the last one included.
    EXPECT_EQ(messages.GetMsgString(),
              "Error in /a.wrl, line 2: first\n\nError in /b.gif: second\n\n");
    ASSERT_EQ(messages.GetMsgs().size(), 2u);
    EXPECT_EQ(messages.GetMsgs().front().GetText(), "first");
    // The copy has its own list, so clearing the source leaves both messages in it.
    PrMsgManager copy(messages);
    messages.Clear();
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_EQ(copy.GetCount(), 2);
}
