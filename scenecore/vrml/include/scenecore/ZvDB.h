#pragma once
// The static database of the VRML97 node layer: its one start-up call (which
// registers every class of the VRML97 and world-editing layers in a fixed
// order), the switch that lets toolkit-format files build toolkit classes,
// change callbacks with the deferred child-list and field-change queues,
// identifiers, and services on whole graphs and single fields (traversal,
// copying, field resets, where nodes were read).

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/SoType.h>

class SbDict;
class SbPList;
class SbStringList;
class SoField;
class SoFieldList;
class SoInput;
class SoNode;
class SoNodeList;
class SoOneShotSensor;
class SoSensor;
class SoTypeList;
class ZvFetchedData;
class ZvFileContext;
class ZvNode;
class ZvProtoDef;
namespace webfetch {
class Request;
class RequestManager;
}  // namespace webfetch

// One change of a VRML97 graph, handed to every change callback.
struct ZvDBChangeData {
    enum Type {
        FIELD_CHANGED = 0,
        BEFORE_RENAME = 1,
        AFTER_RENAME = 2,
        OBJECT_SET = 3,
        CHILD_ADDED = 4,
        CHILD_REMOVED = 5,
        CHILD_REPLACED = 6,
        ALL_CHILDREN_REMOVED = 7,
        INTERFACE_FIELD_ADDED = 8,
        INTERFACE_FIELD_REMOVED = 9,
        ROUTE_ADDED = 10,
        ROUTE_REMOVED = 11,
    };

    int type = FIELD_CHANGED;
    const ZvNode* node = nullptr;
    void* secondNode = nullptr;
    int index = -1;
    SoField* field = nullptr;
    SoField* secondField = nullptr;
};

class ZvDB {
public:
    enum TraverseResponse { TRAVERSE_CONTINUE = 0, TRAVERSE_ABORT = 1, TRAVERSE_PRUNE = 2 };
    enum CopyDepth { COPY_SHALLOW = 0, COPY_CHILDREN = 1, COPY_DEEP = 2 };

    using TraverseCB = TraverseResponse(void* userData, const ZvNode* node);
    using ChangeCB = void(void* userData, const ZvDBChangeData* data);
    // Answers non-zero to stop at this URL; a null request ends the list.
    using FetchCB = int(void* userData, const SbString& url, webfetch::Request* request);
    using BaseURLCB = SbString(void* userData, ZvNode* node);
    using RefetchCB = void(void* userData, SoField* field);

    ZvDB() = delete;

    // Starts the layer (and the toolkit first); later calls do nothing.
    static void init();
    static bool isInitialized() { return extensionTypes != nullptr; }

    // The action-method index of a node row of the registration table, also
    // of a row kept for a class that registers later; -1 for no such row.
    static int getNodeRowIndex(const SbName& name);

    // The text written after "#" on the line below a VRML97 file's header.
    static void setSubHeaderString(const SbString& text);
    static const SbString& getSubHeaderString();

    // Between these, the names that toolkit and VRML97 classes share find
    // the toolkit classes. Not nested: end always restores the VRML97 ones.
    static void beginOstrelReading();
    static void endOstrelReading();
    // The two calls above around one scope.
    class OstrelReadingScope {
    public:
        OstrelReadingScope() { beginOstrelReading(); }
        ~OstrelReadingScope() { endOstrelReading(); }
        OstrelReadingScope(const OstrelReadingScope&) = delete;
        OstrelReadingScope& operator=(const OstrelReadingScope&) = delete;
    };

    static void enableFetching(int flag) { fetchingEnabled = flag; }
    static int isFetchingEnabled() { return fetchingEnabled; }
    static void setNumRenderCaches(int count) { numRenderCaches = count; }
    static int getNumRenderCaches() { return numRenderCaches; }
    static void setCurrentViewportIndex(long index) { curVpIndex = index; }
    static long getCurrentViewportIndex() { return curVpIndex; }
    static void enableIndentation(int flag) { indentationEnabled = flag; }
    static int isIndentationEnabled() { return indentationEnabled; }
    static ZvFileContext* getCurrentReadContext() { return readContext; }
    static webfetch::RequestManager* getRequestManager() { return requestManager; }

    // Hands each non-empty URL, resolved against `base` (or the base of the
    // read under way), to the request manager until the callback takes one;
    // the callback always hears "" and a null request at the end of an
    // unsuccessful list, and at once while fetching is off.
    static void fetch(int count, const SbString* urls, const SbString& base, FetchCB* callback,
                      void* userData, int fetchType = 0);
    // The installed callback's base for the node, else "".
    static SbString getBaseURL(ZvNode* node);
    static void setBaseURLCallback(BaseURLCB* callback, void* userData);

    // The fetched-data registry: exact URL matches; it holds no references.
    static void addFetchedData(const SbString& url, ZvFetchedData* data);
    static void removeFetchedData(const SbString& url, ZvFetchedData* data);
    static ZvFetchedData* getFetchedData(const SbString& url);

    // Queues a refetch of a URL field, run later while fetching is on.
    static void addFieldToRefetch(SoField* field, RefetchCB* callback, void* userData);
    // Drops the queued refetches of a dying holder.
    static void removeFieldsToRefetch(void* userData);

    // Pre- and post-read callback of the VRML97 headers.
    static void nullCB(void* userData, SoInput* in) {}

    // Change callbacks, called in registration order while enabled.
    static void addChangeCallback(ChangeCB* callback, void* userData);
    // Removes the first matching pair; a pair never added is ignored.
    static void removeChangeCallback(ChangeCB* callback, void* userData);
    // Answers the previous setting.
    static int enableChangeCallbacks(int flag);
    static int areChangeCallbacksEnabled() { return changeCallbacksEnabled; }
    static void invokeChangeCallbacks(const ZvDBChangeData* data);

    // Deferred work, run from the toolkit's delay queue: a node's child
    // list brought up to date, and a field change announced (type 0).
    static void addNodeToUpdate(ZvNode* node);
    static void addChangedField(const SoField* field);

    // Whether the text is a VRML97 identifier (DEF names, field names).
    static int isIdentifier(const SbString& text);
    // Reads one identifier (at most 1023 characters kept); 0 when the next
    // character cannot start one (it is left in the input).
    static int readIdentifier(SoInput* in, SbName& name);

    // Reads a whole VRML97 input: null for nothing (or nothing valid), the
    // single top node, or a new group holding all of them. Count 0.
    static ZvNode* read(SoInput* in, ZvFileContext* context, const SbString* baseURL = nullptr);
    // Appends every top node; 1 on success, else 0 with the list emptied.
    static int readAll(SoInput* in, ZvFileContext* context, SoNodeList& list,
                       const SbString* baseURL = nullptr);
    // The next top node (ROUTE, PROTO and EXTERNPROTO statements on the
    // way are read); null at the end (error 0) or on an error (error 1).
    static SoNode* readNode(SoInput* in, int isRoot, int& error, int verify);
    // 1 when the graph may be used, else the problems in `problems`.
    static int verifyGraph(SoNode* node, int isRoot, SbString& problems);
    // The base of relative URLs of the read under way ("" before any read).
    static const SbString& getReadBaseURL();
    // The absolute folder of a file name ("." relative to the current one).
    static SbString getDirectory(const char* fileName);

    // Visits every node reachable from the start once (depth first,
    // pre-order, sub-nodes in order).
    static void traverseGraph(const ZvNode* start, TraverseCB* callback, void* userData);
    // Visits every path: a node referenced twice is visited twice. A node
    // met again below itself (a Script field holding the Script or one of
    // its ancestors) is not entered a second time on that path.
    static void traverseFullGraph(const ZvNode* start, TraverseCB* callback, void* userData);
    // Enters each node reachable and not yet in `seen` into it and appends it
    // to `list` (when given); answers how many were entered.
    static int traverseAndSave(const ZvNode* start, SbDict* seen, SoNodeList* list);

    // A copy whose node-valued fields are shared or copied by depth.
    static ZvNode* copyNode(const ZvNode* node, int depth, int copyConnections);

    // Keeps a field alive from outside its node (an interface field of a
    // PROTO definition, a PROTO instance or a Script survives its removal
    // while referenced).
    static void refField(SoField* field);
    static void unrefField(SoField* field);
    // The empty value of the field's type (no values, zeros, identity).
    static void initializeFieldValue(SoField* field);

    // Describes a built-in node type by the first PROTO of the text (its
    // interface is what the writer declares for it); 0 without a PROTO.
    static int registerExtensionNode(SoType type, const SbString& protoText);
    // Node types described by PROTO text (registered by the world reader):
    // types compare by index alone.
    static int isExtensionNodeType(const SoType& type);
    static int isExtensionNodeName(const SbName& name);
    static ZvProtoDef* getExtensionNodeProtoDef(const SoType& type);
    // The bad type for a definition that was never registered.
    static SoType getExtensionNodeTypeForProtoDef(const ZvProtoDef* definition);

    // Where in an input each node was read, kept for messages.
    static void saveNodeLocations();
    static void freeNodeLocations();
    static int shouldAddNodeLocation() { return nodeLocationDict != nullptr; }
    static void addNodeLocationString(SoInput* in, const SoNode* node);
    // "" when nothing is recorded for the node.
    static void getNodeLocationString(const SoNode* node, SbString& text);
    static void copyNodeLocationString(const SoNode* from, const SoNode* to);

private:
    friend class ZvNode;

    // The registration table: every class in its fixed order.
    static void registerTypes();
    static void registerHeaders();
    static void createQueues();
    static void installToolkitHooks();
    // The types each shared name finds with either mapping.
    static void recordSharedNames();

    static void updateNodesCB(void* data, SoSensor* sensor);
    static void fieldChangeCB(void* data, SoSensor* sensor);
    static void refetchCB(void* data, SoSensor* sensor);
    static int getFetchedDataIndex(const SbString& url);
    // The start-up steps of the media layer and the request manager.
    static void createRequestManager();
    static int isIdentifierChar(char c, int first);

    static inline SbString* subHeaderString = nullptr;
    static inline SoTypeList* extensionTypes = nullptr;
    static inline SoNodeList* extensionProtoDefs = nullptr;
    static inline SoNodeList* nodesToUpdate = nullptr;
    static inline SoOneShotSensor* nodeUpdateSensor = nullptr;
    static inline SbPList* changeCallbacks = nullptr;
    static inline SbPList* changeCallbackData = nullptr;
    static inline SoFieldList* changedFields = nullptr;
    static inline SoOneShotSensor* fieldChangeSensor = nullptr;
    static inline SbPList* refetchData = nullptr;
    static inline SoOneShotSensor* refetchSensor = nullptr;
    static inline webfetch::RequestManager* requestManager = nullptr;
    static inline SbStringList* fetchedURLs = nullptr;
    static inline SbPList* fetchedData = nullptr;
    static inline BaseURLCB* baseURLCallback = nullptr;
    static inline void* baseURLCallbackData = nullptr;
    static inline ZvFileContext* readContext = nullptr;
    static inline SbString* readBaseURL = nullptr;
    static inline SbDict* nodeLocationDict = nullptr;
    static inline int changeCallbacksEnabled = 1;
    static inline int fetchingEnabled = 1;
    static inline int indentationEnabled = 1;
    static inline int numRenderCaches = 2;
    static inline long curVpIndex = 0;
};
