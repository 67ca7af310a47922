// Switches: the child chosen, the choice inherited from an enclosing
// switch, a choice of all along several paths, and writing every child.

#include "NodeTestSupport.h"

#include <scenecore/SoPathList.h>
#include <scenecore/SoSwitch.h>

#include <string>

namespace {

// Checks which children a switch lets an action reach, and that writing and the question whether
// it affects the state follow their own rules. Visits are read from a log of Callback names in
// traversal order, in the first test together with the switch value in force. The last test needs
// no traversal and asks the node directly.
class SoSwitchTest : public NodeTest {};

const char* const kThree = "DEF C0 Callback {} DEF C1 Callback {} DEF C2 Callback {}";

}  // namespace

TEST_F(SoSwitchTest, TheChoiceDecidesWhichChildrenAreVisited) {
    struct Case {
        const char* name;
        std::string scene;
        const char* visits;
    };
    const std::string three = kThree;
    // The values -3, -2 and -1 mean all, inherit and none, and none is the default. In the
    // inherited row five Info nodes fill places 0 to 4, so the outer choice 5 is the inner switch.
    // That takes 5 modulo 3 = 2 and shows C2, while the value in force stays 5. With no children
    // there is nothing to divide by, and the result must be an empty log.
    const Case cases[] = {
        {"one child", "Switch { whichChild 1 " + three + " }", "C1:1"},
        {"none", "Switch { " + three + " }", ""},
        {"all", "Switch { whichChild -3 " + three + " }", "C0:-3 C1:-3 C2:-3"},
        {"past the last child", "Switch { whichChild 7 " + three + " }", ""},
        {"inherited, taken modulo the children",
         "Switch { whichChild 5 Info {} Info {} Info {} Info {} Info {} "
         "Switch { whichChild -2 " +
             three + " } }",
         "C2:5"},
        {"inherited without children", "Switch { whichChild 1 Info {} Switch { whichChild -2 } }",
         ""},
        {"inherited all", "Switch { whichChild -3 Switch { whichChild -2 " + three + " } }",
         "C0:-3 C1:-3 C2:-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + c.scene + " }");
        ASSERT_NE(root, nullptr);
        VisitLog log(root, VisitLog::switchValue, SoGLRenderAction::getClassTypeId());
        renderRecorded(root);
        EXPECT_EQ(log.text(), c.visits);
        root->unref();
    }
}

TEST_F(SoSwitchTest, AllChildrenAlongTwoPathsAreVisitedUpToEachOfThem) {
    SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { "
                                              "Switch { whichChild -3 ") +
                                  kThree + " DEF C3 Callback {} } }");
    ASSERT_NE(root, nullptr);
    SoPathList paths;
    for (int child : {1, 3}) {
        auto* path = new SoPath(root);
        path->append(0);
        path->append(child);
        paths.append(path);
    }
    VisitLog log(root, nullptr, SoCallbackAction::getClassTypeId());
    SoCallbackAction action;
    // TRUE promises a list that is already sorted, without duplicates or paths running through one
    // another; child 1 before child 3 keeps that promise.
    action.apply(paths, TRUE);
    // The path to child 1 gives C0 C1 and the path to child 3 gives C0 C1 C2 C3. Earlier siblings
    // are visited because their state may matter to the child on the path; later ones are not.
    EXPECT_EQ(log.text(), "C0 C1 C0 C1 C2 C3");
    root->unref();
}

TEST_F(SoSwitchTest, ItAffectsTheStateAsItsChoiceDoesAndWritesEveryChild) {
    auto* node = new SoSwitch;
    node->ref();
    node->addChild(new SoSeparator);
    node->addChild(new SoGroup);
    struct Case {
        int which;
        bool affects;
    };
    // Child 0 is a separator, which keeps its state to itself, and child 1 a group, which does
    // not. All therefore affects the state, inherit might, and -1 or the missing child 2 selects
    // nothing.
    for (Case c : {Case{-3, true}, Case{-2, true}, Case{-1, false}, Case{0, false}, Case{1, true},
                   Case{2, false}}) {
        SCOPED_TRACE(c.which);
        node->whichChild.setValue(c.which);
        EXPECT_EQ(node->affectsState(), c.affects);
    }
    node->whichChild.setIgnored(TRUE);
    node->whichChild.setValue(-3);
    // An ignored field counts as no choice, although -3 would otherwise answer true.
    EXPECT_FALSE(node->affectsState());

    node->whichChild.setIgnored(FALSE);
    node->whichChild.setValue(0);
    std::string text = writeScene(node);
    EXPECT_NE(text.find("Separator"), std::string::npos) << text;
    // The group is not the chosen child, yet it must be written; its indentation shows it inside
    // the switch.
    EXPECT_NE(text.find("  Group {\n  }"), std::string::npos) << text;
    node->unref();
}
