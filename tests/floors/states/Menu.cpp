#include "states/Menu.h"
#include "states/Other.h"
#include "states/menu/Part.h"
#include "core/Screen.h"
