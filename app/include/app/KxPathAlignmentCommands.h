#pragma once
// The document's path alignment commands: the spacing modes run an alignment
// across the current view, the orientation pair switches turning along the
// path. Each document keeps one alignment object from first use.

#include <app/KxDocCommandTable.h>

class KxPathAlignment;

KxDocCommandRows kxPathAlignmentRows();
// Adds the rows to the document command table; documents made afterwards
// carry them.
void kxRegisterPathAlignmentRows();
// The document's alignment object, made on first use.
KxPathAlignment& kxPathAlignmentOf(KxDoc& doc);
