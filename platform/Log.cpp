#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcSql, "tarvik.sql")
Q_LOGGING_CATEGORY(lcPortal, "tarvik.portal")
Q_LOGGING_CATEGORY(lcScreen, "tarvik.screen")
Q_LOGGING_CATEGORY(lcPosition, "tarvik.position")
