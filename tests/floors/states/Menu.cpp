#include "states/Menu.h"
#include "states/Other.h"
#include "core/Screen.h"
