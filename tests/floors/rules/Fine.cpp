#include "rules/Fine.h"
#include "tst_fine.moc"
