#include "platform/Log.h"

// A release build writes no debug lines unless QT_LOGGING_RULES asks for them
// ("tarvik.*.debug=true"); warnings stay on. Debug builds, and the tests that read the
// log, keep every line.
#ifdef NDEBUG
#define TARVIK_LOG_LEVEL , QtInfoMsg
#else
#define TARVIK_LOG_LEVEL
#endif

Q_LOGGING_CATEGORY(lcSql, "tarvik.sql" TARVIK_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcPortal, "tarvik.portal" TARVIK_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcScreen, "tarvik.screen" TARVIK_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcPosition, "tarvik.position" TARVIK_LOG_LEVEL)
