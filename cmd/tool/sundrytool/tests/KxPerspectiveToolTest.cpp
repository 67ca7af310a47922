#include "SundryToolFixture.h"
