#pragma once

// Moved to the data layer; kept while callers move over.
#include "desk/Clock.h"
