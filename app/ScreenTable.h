#pragma once

#include "core/ScreenEntry.h"

// The app's screen table: every screen code and its class. The app hands it to the root
// at start; core/ names no screen.
const ScreenTable& screenTable();
