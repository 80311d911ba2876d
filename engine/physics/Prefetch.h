#pragma once
// The helper moved down to the core, which walks scattered components with it; this name stays for the
// broadphase until it includes the core's.
#include "engine/core/Prefetch.h"
