#pragma once

#include <QLoggingCategory>

// The app's log areas, each of which can be switched on or off by itself, for example
// QT_LOGGING_RULES="tarvik.sql.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcSql)      // tarvik.sql: the database, its tables and statements
Q_DECLARE_LOGGING_CATEGORY(lcPortal)   // tarvik.portal: portal messages and web requests
Q_DECLARE_LOGGING_CATEGORY(lcScreen)   // tarvik.screen: the screen machine
Q_DECLARE_LOGGING_CATEGORY(lcPosition) // tarvik.position: position sources
