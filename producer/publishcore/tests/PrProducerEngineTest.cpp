#include "PublishTestSupport.h"
