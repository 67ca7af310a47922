#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>

KxDocCommandRows kxToolCommandRows() { return {}; }
