#pragma once

// The data files of tests/support/data: texts that are a contract (the round data text, a
// course row, the summary cards), each kept once with the expected output a table test
// compares against. Files are read whole; a missing file fails the test that reads it.
#include <QJsonArray>
#include <QString>

namespace TestData {

// The path of a data file, from the data folder.
QString path(const QString& name);
// The file's text as UTF-8, less one final line end; empty when it cannot be read.
QString text(const QString& name);
// The cases of a JSON data file (an array of objects); empty when it cannot be read.
QJsonArray cases(const QString& name);

} // namespace TestData
