#pragma once
// The engine's node factories: one table from class name ("YpBox") to the
// factory that makes the class's node, filled in one place. The native URN of
// the engine's own classes resolves here; a class that exists in the table
// but is not built yet gives the fallback node, a plain node base.

#include <playercore/YpNodeType.h>

// "urn:vrml:nimbra-software.com:kelvane"
extern const char* const kYpNativeUrnPrefix;

// The factory of a class name; null for a name the table lacks.
YpNodeFactory ypFindNodeFactory(const char* className);
// The factory a native URN of the engine names (prefix, then "#" and a class
// name, or the prefix alone for "Yp" + the declared name); null for any other
// URL, a library URN or an unknown class.
YpNodeFactory ypResolveNativeUrn(const char* url, const char* declaredName);
// The factory of classes not built yet: a node of the base class.
YpNode* ypCreateFallbackNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

// Makes the loader of an EXTERNPROTO whose URL is not a native URN of the
// engine; none is installed until URL fetching is, and such declarations
// then stay unresolved.
using YpProtoLoaderFactory = YpProtoLoader* (*)(YpNodeType* declaration, YpExecutionContext* scene);
void ypSetProtoLoaderFactory(YpProtoLoaderFactory factory);
YpProtoLoader* ypCreateProtoLoader(YpNodeType* declaration, YpExecutionContext* scene);
