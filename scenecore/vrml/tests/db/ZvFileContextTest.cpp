/*
 * Checks how ZvFileContext keeps the prototype definitions seen while reading: lookup by name,
 * nested scopes, merging and sharing. Definitions go into the dictionary of the innermost scope,
 * and lookup works outwards from there until an external scope blocks it. Each dictionary serves
 * two purposes, as a map from a name to its current definition and as a list of all definitions
 * added, and several tests show where these two differ. Calls to enterScope and leaveScope must be
 * paired, as must pushWriteInfo and popWriteInfo.
 */
#include <scenecore/SbDict.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>

#include "VrmlTestSupport.h"

namespace {

using ZvFileContextTest = VrmlTest;

// The definition is returned without a reference being taken. Each test here hands it to a context
// straight away and does not unref it.
ZvProtoDef* makeDefinition(const char* name, bool external = false) {
    ZvProtoDef* definition = external ? new ZvExternProtoDef : new ZvProtoDef;
    definition->setProtoName(name);
    return definition;
}

TEST_F(ZvFileContextTest, ALaterDefinitionHidesAnEarlierOneButBothAreKept) {
    ZvFileContext context;
    ZvProtoDef* first = makeDefinition("P");
    ZvProtoDef* second = makeDefinition("P");
    context.addProtoDefinition(first);
    context.addProtoDefinition(second);
    EXPECT_EQ(context.findProtoDefinition("P"), second);
    SoNodeList all;
    context.getTopDictionary()->getAllDefinitions(all);
    // The list keeps the order of addition and includes the hidden definition, which can no longer
    // be found by name.
    EXPECT_EQ(listOf(all), (std::vector<SoNode*>{first, second}));

    // Removing the hiding one leaves the name unbound, the earlier one listed.
    context.getTopDictionary()->remove(second);
    EXPECT_EQ(context.findProtoDefinition("P"), nullptr);
    SoNodeList left;
    context.getTopDictionary()->getAllDefinitions(left);
    EXPECT_EQ(listOf(left), (std::vector<SoNode*>{first}));
}

TEST_F(ZvFileContextTest, ScopesNestAndAFetchedFileSeesOnlyItsOwnNames) {
    ZvFileContext context;
    ZvProtoDef* outer = makeDefinition("Outer");
    context.addProtoDefinition(outer);
    // At file level no prototype body is open, so there is no dictionary for references; entering
    // a prototype scope supplies one.
    EXPECT_EQ(context.getReferenceDictionary(), nullptr);

    context.enterScope(ZvProtoDict::PROTO_SCOPE, outer);
    EXPECT_EQ(context.getTopOpenPrototypeDefinition(), outer);
    EXPECT_NE(context.getReferenceDictionary(), nullptr);
    EXPECT_EQ(context.findProtoDefinition("Outer"), outer);

    context.enterScope(ZvProtoDict::EXTERNAL_SCOPE, nullptr);
    ZvProtoDef* fetched = makeDefinition("Fetched");
    context.addProtoDefinition(fetched);
    EXPECT_EQ(context.findProtoDefinition("Fetched"), fetched);
    // The outer scopes still exist but are not searched from inside an external scope, so a
    // fetched file cannot pick up names of the file that refers to it.
    EXPECT_EQ(context.findProtoDefinition("Outer"), nullptr);
    context.leaveScope();

    context.leaveScope();
    EXPECT_EQ(context.getTopOpenPrototypeDefinition(), nullptr);
    EXPECT_EQ(context.getReferenceDictionary(), nullptr);
    // The names of a scope go away with it, so nothing declared in the fetched file leaks into the
    // outer one.
    EXPECT_EQ(context.findProtoDefinition("Fetched"), nullptr);
}

// What counts as present is the definition itself and not its name. Shared is the same object in
// both contexts and is skipped, while the incoming Q is a different object of the same name and
// takes the old one's place.
TEST_F(ZvFileContextTest, MergeTakesOverOnlyDefinitionsNotPresent) {
    ZvFileContext mine;
    ZvFileContext theirs;
    ZvProtoDef* shared = makeDefinition("Shared");
    ZvProtoDef* old = makeDefinition("Q");
    ZvProtoDef* incoming = makeDefinition("Q");
    ZvProtoDef* fresh = makeDefinition("Fresh");
    mine.addProtoDefinition(shared);
    mine.addProtoDefinition(old);
    theirs.addProtoDefinition(shared);
    theirs.addProtoDefinition(incoming);
    theirs.addProtoDefinition(fresh);

    SoNodeList added;
    SoNodeList replaced;
    mine.merge(theirs, added, replaced);
    EXPECT_EQ(listOf(added), (std::vector<SoNode*>{incoming, fresh}));
    // The two lists run in parallel: the entry at an index is the definition displaced by the one
    // added at that index, or null if the name was new. Here Q displaced old and Fresh displaced
    // nothing.
    EXPECT_EQ(listOf(replaced), (std::vector<SoNode*>{old, nullptr}));
    EXPECT_EQ(mine.findProtoDefinition("Q"), incoming);

    // A second merge finds all definitions present and must leave both lists empty, so merging can
    // be repeated without harm.
    SoNodeList again;
    SoNodeList none;
    mine.merge(theirs, again, none);
    EXPECT_EQ(again.getLength(), 0);
    EXPECT_EQ(none.getLength(), 0);
}

TEST_F(ZvFileContextTest, FirstDefinitionSkipsExternalOnes) {
    ZvFileContext context;
    ZvProtoDef* external = makeDefinition("E", true);
    ZvProtoDef* local = makeDefinition("L");
    context.addProtoDefinition(external);
    // With only an external definition in the dictionary the result is null, so callers have to be
    // ready for it even when the dictionary is not empty.
    EXPECT_EQ(context.getTopDictionary()->getFirstDefinition(), nullptr);
    context.addProtoDefinition(local);
    EXPECT_EQ(context.getTopDictionary()->getFirstDefinition(), local);

    // A context sharing another's definitions sees the same ones.
    ZvFileContext sharing(context.getTopDictionary());
    EXPECT_EQ(sharing.findProtoDefinition("E"), external);
    // The cast gives the null pointer a type, so that the overload for a definition is chosen.
    ZvWriteInfo* top = sharing.pushWriteInfo(static_cast<ZvProtoDef*>(nullptr));
    EXPECT_EQ(sharing.getTopWriteInfo(), top);
    sharing.popWriteInfo(TRUE);
    // The only entry has been popped, so the top is null again.
    EXPECT_EQ(sharing.getTopWriteInfo(), nullptr);
}

}  // namespace
