#include <managers/KxEffectMgr.h>
