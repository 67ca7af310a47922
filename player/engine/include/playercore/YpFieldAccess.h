#pragma once
// The functions through which the host's bindings read and write node
// fields: lookup on a node's field block, typed getters and setters for the
// MF types and SFNode, event delivery, the edit bracket and observers. Calls
// on a running scene are made on its Transaction Manager thread. Every index,
// count and element number is checked: a bad one gives 0xFFFF, null or no
// change. The field classes' own operations (write, copy, allocate) are their
// member functions.

#include <playercore/YpField.h>
#include <playercore/YpNodeType.h>

class YpNode;
class YpNodeAuditor;
class YpNodeFields;
class YpString;

// ---- lookup and description
YpField* ypGetField(YpNodeFields* block, int index);
// The declaration record; null for an index out of range.
const YpFieldDecl* ypGetFieldInfo(YpNodeFields* block, int index);
int ypGetNumFields(YpNodeFields* block);
uint16_t ypFindFieldIndex(YpNodeFields* block, const YpString& name, int preferSet,
                          int preferChanged);
YpField* ypGetFieldByName(YpNodeFields* block, const YpString& name);
const YpName* ypGetTypeName(YpNodeFields* block);
// 0 field, 1 eventIn, 2 eventOut, 3 exposedField; -1 for a bad index.
int ypGetFieldKind(YpNodeFields* block, int index);
int ypGetFieldType(YpNodeFields* block, int index);

// ---- events, edits and observers
void ypSendEventOut(YpNodeFields* block, int index);
int ypSendEventIn(YpNodeFields* block, int index);
void ypBeginEdit(YpField* field, YpNodeFields* block, int index);
void ypEndEdit(YpNodeFields* block, int index);
void ypUpdate(YpField* field, YpNodeFields* block, int index);
void ypSetObserved(YpNodeFields* block, int index, int flag);

// ---- SFNode
YpNode* ypSFNodeGetValue(YpField* field, YpNodeFields* block, int index);
void ypSFNodeSetValue(YpField* field, YpNode* node, YpNodeAuditor* holder);
void ypSFNodeSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, YpNode* node);
void ypSFNodeSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, YpNode* node);

// ---- MFNode
YpNode** ypMFNodeGetValues(YpField* field, YpNodeFields* block, int index, int start,
                           int* countOut);
YpNode* ypMFNodeGet1Value(YpField* field, YpNodeFields* block, int index, int n);
void ypMFNodeSet1Value(YpField* field, int n, YpNode* node, YpNodeAuditor* holder);
void ypMFNodeSetValues(YpField* field, YpNodeFields* block, int start, int count,
                       YpNode* const* nodes);
void ypMFNodeSetNumValues(YpField* field, int count, YpNodeAuditor* holder);
void ypMFNodeSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, int count,
                               YpNode* const* nodes);
void ypMFNodeSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, int count,
                                YpNode* const* nodes);
void ypMFNodeSet1ValueAsEventIn(YpField* field, YpNodeFields* block, int index, int n,
                                YpNode* node);
void ypMFNodeSet1ValueAsEventOut(YpField* field, YpNodeFields* block, int index, int n,
                                 YpNode* node);

// ---- the other MF types (elements laid out as in the field; MFString
// elements are YpString objects)
// Element start of the current value (a routed value is cached first).
void* ypMFGetValues(YpField* field, YpNodeFields* block, int index, int start, int* countOut);
// Element n of the current value without caching; null out of range.
const void* ypMFGet1ValuePtr(YpField* field, YpNodeFields* block, int index, int n);
void ypMFSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, int count,
                           const void* values);
void ypMFSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, int count,
                            const void* values);
void ypMFSet1ValueAsEventIn(YpField* field, YpNodeFields* block, int index, int n,
                            const void* value);
void ypMFSet1ValueAsEventOut(YpField* field, YpNodeFields* block, int index, int n,
                             const void* value);
// Copies count elements to start, growing the count to start + count.
void ypMFSetValues(YpField* field, int start, int count, const void* values);
void ypMFSetValuesAsEventOut(YpField* field, YpNodeFields* block, int index, int start, int count,
                             const void* values);
