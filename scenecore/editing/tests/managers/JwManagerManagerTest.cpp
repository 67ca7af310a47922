#include "../support/EditingTestSupport.h"
