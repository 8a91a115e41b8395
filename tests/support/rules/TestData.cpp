/*
 * Finds the data files under a folder fixed at build time and reads them whole, as plain text or
 * as a JSON array; one that won't open gives an empty value.
 */
#include "TestData.h"

#include <QFile>
#include <QJsonDocument>

namespace TestData {

QString path(const QString& name) {
    return QStringLiteral(TARVIK_TEST_DATA_DIR "/") + name;
}

QString text(const QString& name) {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QString content = QString::fromUtf8(file.readAll());
    // Just one line end goes, so a text that ends in a blank line keeps it.
    if (content.endsWith(QLatin1Char('\n'))) content.chop(1);
    return content;
}

QJsonArray cases(const QString& name) {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace TestData
