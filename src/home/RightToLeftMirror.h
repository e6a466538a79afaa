#pragma once
// The mirror of rows and corners for right-to-left languages lives with the shared widgets, so that
// the island's panels use it too.
#include "services/HomeWidgets.h"
