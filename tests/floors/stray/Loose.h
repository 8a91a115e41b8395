#include "rules/Fine.h"
