#pragma once
// VRML97 routes: a route is a field connection entered in a process-wide
// route dictionary (which tells routes from IS mappings and engine
// connections); several routes into one field share a fan-in engine.
// Also reads and writes ROUTE statements.

#include <scenecore/SbBasic.h>
#include <scenecore/SoType.h>

class SbString;
class SoField;
class SoFieldList;
class SoInput;
class SoOutput;
class ZvFanIn;
class ZvNode;

class ZvRoute {
public:
    ZvRoute() = delete;

    // TRUE when the route exists afterwards; FALSE on a type or (with
    // checkAccess) an access mismatch.
    static int add(SoField* from, SoField* to, int checkAccess, int addToDict, int notify);
    // TRUE when a connection from `from` into `to` was found and cut.
    static int remove(SoField* from, SoField* to);
    // Moves every route into and out of oldField onto newField.
    static void transfer(SoField* oldField, SoField* newField, int checkAccess, int addToDict,
                         int notify);

    static int routeExists(const SoField* from, const SoField* to);
    static int isRoute(const SoField* from, const SoField* to);

    // Append the other ends and answer how many.
    static int getIncoming(const SoField* field, SoFieldList& sources);
    static int getOutgoing(const SoField* field, SoFieldList& destinations);
    // Append (source, destination) pairs over the node's fields; answer the
    // number of routes.
    static int getIncoming(const ZvNode* node, SoFieldList& pairs);
    static int getOutgoing(const ZvNode* node, SoFieldList& pairs);

    static int canRouteBetweenTypeIds(const SoType& from, const SoType& to);
    static int canRouteFromField(SoField* field);
    static int canRouteToField(SoField* field);

    // Reads the rest of a ROUTE statement after its keyword.
    static int read(SoInput* in);
    static void write(SoOutput* out, SoField* from, SoField* to);

    // "node.field" for messages.
    static void getFieldNameString(SoField* field, SbString& text);

    // While off, adding and removing routes sends no change callbacks.
    static void setCallbackFlag(int flag) { doInvoke = flag; }
    static int isCallbackFlag() { return doInvoke; }

private:
    // The field to connect from `from` when `to` already has a source;
    // null when the route is already in place.
    static SoField* connectThroughFanIn(SoField* from, SoField* to);
    static ZvFanIn* fanInFeeding(const SoField* field);
    static void announce(int type, SoField* from, SoField* to);
    static void addToDict(SoField* from, SoField* to);
    static void removeFromDict(SoField* from, SoField* to);
    // One end of a ROUTE statement; null after a posted error.
    static SoField* readEnd(SoInput* in, int isSource);
    static void getRefNameString(SoOutput* out, SoField* field, SbString& text);

    static inline int doInvoke = TRUE;
};
