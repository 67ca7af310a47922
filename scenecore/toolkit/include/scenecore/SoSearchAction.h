#pragma once
// Action that finds nodes by identity, type and name and answers paths to
// them: the first match, the last one, or all of them.

#include <scenecore/SbName.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSubAction.h>

class SoSearchAction : public SoAction {
    SO_ACTION_HEADER(SoSearchAction)
    // Criteria, as bits of setFind().
    enum LookFor { FIND_NODE = 1, FIND_TYPE = 2, FIND_NAME = 4 };
    enum Interest { SEARCH_FIRST = 0, SEARCH_LAST = 1, SEARCH_ALL = 2 };

    static void initClass();

    SoSearchAction();
    ~SoSearchAction() override;

    // Back to no criteria, interest first, no results.
    void reset();

    // A null node clears the criterion.
    void setNode(SoNode* node);
    SoNode* getNode() const { return node; }
    // The bad type clears the criterion.
    void setType(SoType type, SbBool derivedIsOk = TRUE);
    SoType getType(SbBool& derivedIsOk) const {
        derivedIsOk = derivedToo;
        return type;
    }
    void setName(const SbName& searchName);
    const SbName& getName() const { return name; }
    void setFind(int what) { lookingFor = what; }
    int getFind() const { return lookingFor; }
    void setInterest(Interest what) { interest = what; }
    Interest getInterest() const { return interest; }
    // Switching nodes visit all their children while this is on.
    void setSearchingAll(SbBool flag) { searchingAll = flag; }
    SbBool isSearchingAll() const { return searchingAll; }

    // The result of a search for the first or last match.
    SoPath* getPath() const { return retPath; }
    // The results of a search for all matches.
    SoPathList& getPaths() { return retPaths; }
    SbBool isFound() const { return hasTerminated(); }
    void setFound() { setTerminated(true); }
    // Keeps a result: appended for interest all, else replacing the last.
    void addPath(SoPath* path);

    // TRUE while a search with searchingAll set traverses.
    static inline SbBool duringSearchAll = FALSE;

protected:
    void beginTraversal(SoNode* node) override;

private:
    SoType type = SoType::badType();
    SbBool derivedToo = TRUE;
    SoNode* node = nullptr;
    SbName name;
    int lookingFor = 0;
    Interest interest = SEARCH_FIRST;
    SbBool searchingAll = FALSE;
    SoPath* retPath = nullptr;
    SoPathList retPaths;
};
