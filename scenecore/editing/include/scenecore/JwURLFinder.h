#pragma once
// Finds every URL-valued field of a node graph (PROTO and EXTERNPROTO
// definitions included) and lets a callback rewrite each URL, optionally
// with undo. Each node and definition is visited once per run.

#include <scenecore/SbBasic.h>
#include <scenecore/SbDict.h>

#include <vector>

class SbString;
class SoMFString;
class SoNode;
class SoSFString;
class ZvFileContext;
class ZvNode;
class ZvProtoDef;

class JwURLFinder {
public:
    // Returns TRUE when it changed the URL.
    using URLCB = int(void* userData, SbString& url);

    JwURLFinder();

    // TRUE when at least one URL was changed.
    int find(SoNode* node, ZvFileContext* context, URLCB* callback, void* userData, int saveUndo);
    // Moves every URL from one base to another; never fetches.
    int changeBase(SoNode* node, ZvFileContext* context, const SbString& oldBase,
                   const SbString& newBase, int saveUndo);

    // Appends the node's URL fields: single-valued ones to the first list.
    static void findURLFields(ZvNode* node, std::vector<SoSFString*>& single,
                              std::vector<SoMFString*>& multiple);
    static int absolutize(SbString& url, const SbString& base);
    static int relativize(SbString& url, const SbString& base);

private:
    bool firstVisit(const void* item);
    int traverseNode(SoNode* node, URLCB* callback, void* userData);
    int traverseDefinition(ZvProtoDef* definition, URLCB* callback, void* userData);
    int traverseURLs(ZvNode* node, URLCB* callback, void* userData);

    SbDict visited{251};
    int saveUndo = FALSE;
};
