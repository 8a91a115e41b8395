#include "platform/Upward.h"
#include "rules/Fine.h"
  #  include "core/Screen.h"
