// The upload of the four tables row by row, the reader of the replies that bring them
// back, and when an upload counts as done.
#include "rules/ApiForm.h"
#include "rules/BackupTables.h"
#include "rules/BackupTally.h"

#include <QTest>

using BackupTables::Table;

// Needed so that a table can be a data column and be fetched by its type in the tests.
Q_DECLARE_METATYPE(BackupTables::Table)
Q_DECLARE_METATYPE(BackupTally::Outcome)

namespace {

QVariant nullText() {
    return QVariant(QMetaType::fromType<QString>());
}

// A reply as the tests read it: each record's values joined by "|", a null as
// "<null>"; a reply that may not be written as "refused".
QStringList describe(const BackupTables::RestoreReply& reply) {
    // A problem outweighs the records: whatever was read before it is left out of the description.
    if (!reply.problem.isEmpty()) return {"refused"};
    QStringList out;
    for (const QVariantList& record : reply.records) {
        QStringList values;
        // The null check comes first because toString would turn a null into an empty text, and
        // the two must stay apart.
        for (const QVariant& v : record)
            values << (v.isNull() ? "<null>" : v.toString());
        out << values.join('|');
    }
    return out;
}

// A tracked shot's sixteen fields as the API returns them.
QStringList shot(const QString& id) {
    // Positions matter to the tests: 6 is the model, 13 the fairway and 15 the comment. The last
    // two hold the word "null", as an upload writes a column without a value.
    return {id,
            "10:05  3/4/2026",
            "1743670000000",
            "Lindmora Golfklubb",
            "3",
            "7 Iron",
            "T100",
            "Titleist",
            "59.12345",
            "15.54321",
            "59.1236",
            "15.544",
            "152",
            "null",
            "m",
            "null"};
}
// The record expected from shot(id): the same sixteen values, with the words at positions 13 and
// 15 turned into real nulls.
QString shotRecord(const QString& id) {
    QStringList fields = shot(id);
    fields[13] = fields[15] = "<null>";
    return fields.join('|');
}

// Rows as the database gives them: INTEGER columns as numbers, never-written columns
// without a value, and texts that test the encoding and the separators.
QList<QVariantMap> fixtureRows(Table table) {
    switch (table) {
    case Table::Players:
        return {{{"name", "Åsa Lindqvist"},
                 {"firstName", "Åsa"},
                 {"lastName", "Lindqvist"},
                 {"gender", "f"},
                 {"email", "asa+golf@example.org"},
                 {"phone", "+46 70 123"},
                 {"hcp", "18.8"}},
                {{"name", "Tom O'Hara & Co"},
                 {"firstName", "Tom"},
                 {"lastName", "O'Hara & Co"},
                 {"gender", "m"},
                 {"email", ""},
                 {"phone", ""},
                 {"hcp", "-1.2"}}};
    case Table::Golfbag:
        // The bag's rows carry columns that are not uploaded (firstName, lastName, average,
        // longest). The first row has them as nulls and the second lacks them, and neither may
        // change the request.
        return {{{"club", "Driver"},
                 {"model", "G400 = 10.5°"},
                 {"firstName", nullText()},
                 {"lastName", nullText()},
                 {"manufacturer", "Ping"},
                 {"distance", "230"},
                 {"average", nullText()},
                 {"longest", nullText()}},
                {{"club", "7 Iron"},
                 {"model", ""},
                 {"manufacturer", "Mizuno; \"JPX\""},
                 {"distance", ""}}};
    // The first stroke leaves fairway and comment null and the second fills both, so each column
    // is tried with and without a value. A distance of 0 must come back as "0", not as a null.
    case Table::Strokes:
        return {{{"id", 7LL},
                 {"timestamp", "9:05  3/4/2026"},
                 {"roundkey", "1743670000000"},
                 {"course", "Heron's Bluff Links"},
                 {"hole", 12LL},
                 {"club", "Driver"},
                 {"model", "G400"},
                 {"manufacturer", "Ping"},
                 {"startTrackingLat", "59.1"},
                 {"startTrackingLon", "-15.2"},
                 {"stopTrackingLat", "59.2"},
                 {"stopTrackingLon", "-15.3"},
                 {"distance", 231LL},
                 {"fairway", nullText()},
                 {"unit", "y"},
                 {"comment", nullText()}},
                {{"id", 8LL},
                 {"timestamp", "9:12  3/4/2026"},
                 {"roundkey", "1743670000000"},
                 {"course", "Heron's Bluff Links"},
                 {"hole", 13LL},
                 {"club", "7 Iron"},
                 {"model", ""},
                 {"manufacturer", "Mizuno"},
                 {"startTrackingLat", "59.3"},
                 {"startTrackingLon", "-15.4"},
                 {"stopTrackingLat", "59.31"},
                 {"stopTrackingLon", "-15.41"},
                 {"distance", 0LL},
                 {"fairway", "left"},
                 {"unit", "y"},
                 {"comment", "into the wind"}}};
    case Table::Rounds:
        break;
    }
    // The first round's text contains "^!_!^", the very separator between fields of a rounds
    // reply, and its players column is null. The second holds the characters that have a meaning
    // in a form body: & = + %.
    return {{{"roundkey", "1743670000000"},
             {"date", "9:00  3/4/2026"},
             {"course", "Lindmora Golfklubb"},
             {"players", nullText()},
             {"data", "roundkey^1743670000000^9:00  3/4/2026^^18^4^5^Lindmora Golfklubb^1^!_!^^"}},
            {{"roundkey", "1743680000000"},
             {"date", "12:30  3/4/2026"},
             {"course", "Karoo Ridge"},
             {"players", "Åsa;Tom"},
             {"data", "roundkey^1743680000000^18^3^1^Karoo Ridge^2^^^{§|}&=+%"}}};
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    // Row -> upload request -> form body -> what the API keeps and sends back -> the
    // values restored: the same row, whatever its texts hold.
    void roundTrip_data() {
        // The names column is the exact order of the request's fields; the reply has no names, so
        // its values can be told apart only by that order.
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("names");
        QTest::newRow("players") << Table::Players
                                 << "cmd,username,name,firstName,lastName,gender,email,phone,hcp";
        // Four columns only, although the rows hold up to eight.
        QTest::newRow("golf bag") << Table::Golfbag
                                  << "cmd,username,club,model,manufacturer,distance";
        QTest::newRow("strokes")
            << Table::Strokes
            << "cmd,username,id,timestamp,roundkey,course,hole,club,model,manufacturer,"
               "startTrackingLat,startTrackingLon,stopTrackingLat,stopTrackingLon,distance,"
               "fairway,unit,comment";
        QTest::newRow("rounds") << Table::Rounds
                                << "cmd,username,roundkey,date,course,players,data";
    }
    void roundTrip() {
        QFETCH(Table, table);
        QFETCH(QString, names);
        const BackupTables::TableInfo& info = BackupTables::info(table);
        const QList<QVariantMap> rows = fixtureRows(table);

        QList<QStringList> kept;
        for (const QVariantMap& row : rows) {
            // Encoding and decoding again stands for the trip to the API, so the checks below see
            // what a server would read from the body.
            const ApiForm::Fields sent = ApiForm::decode(
                ApiForm::encode(BackupTables::backupFields(table, "4712345678", row)));
            QStringList sentNames;
            for (const auto& field : sent)
                sentNames << field.first;
            // Joined names check the set of fields and their order in one comparison.
            QCOMPARE(sentNames.join(','), names);
            QCOMPARE(sent[0].second, info.backupCommand);
            QCOMPARE(sent[1].second, QString("4712345678"));
            // The first two fields, cmd and username, belong to the request; what follows them is
            // the record the API keeps.
            kept << QStringList();
            for (qsizetype i = 2; i < sent.size(); ++i)
                kept.last() << sent[i].second;
        }

        // The API's reply, as it may come: a line end after each record.
        QString reply;
        // Each record is composed alone so that a line end can be put after it, which the reader
        // has to drop.
        for (const QStringList& record : kept)
            reply += BackupTables::composeRestoreReply(table, {record}) + "\r\n";
        const BackupTables::RestoreReply restored =
            BackupTables::readRestoreReply(table, reply.toUtf8());
        // The problem text is printed on failure, since a refusal would otherwise show only as a
        // wrong number of records.
        QVERIFY2(restored.problem.isEmpty(), qPrintable(restored.problem));
        QCOMPARE(restored.records.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QCOMPARE(restored.records[r].size(), info.columns.size());
            for (qsizetype c = 0; c < info.columns.size(); ++c) {
                // The column's name finds the value in the fixture, while the restored record is
                // read by position, so a column out of order shows up here.
                QVariant original = rows[r].value(info.columns[c]);
                // A name of "!_!" inside a round's text would form the reply's separator.
                if (original.toString().contains("^!_!^"))
                    original =
                        original.toString().replace("^!_!^", QString::fromUtf8("^\u01C3_\u01C3^"));
                const QVariant back = restored.records[r][c];
                // Checked apart from the text below, because a null and an empty text both print
                // as "".
                QVERIFY2(original.isNull() == back.isNull(), qPrintable(info.columns[c]));
                // Compared as texts: the row's id is the number 7, while the reply can only bring
                // the characters "7".
                if (!original.isNull()) QCOMPARE(back.toString(), original.toString());
            }
        }
        // The statement needs one placeholder per column, and the column list checked next must
        // have the order of the records, as their values carry no names.
        QCOMPARE(info.restoreSql.count('?'), info.columns.size());
        QVERIFY(info.restoreSql.startsWith("INSERT OR REPLACE INTO " + info.table + " (" +
                                           info.columns.join(", ") + ")"));
    }

    // Asking for a table back takes only the command and the user name; no column is named.
    void recoverRequest() {
        const ApiForm::Fields fields = BackupTables::recoverFields(Table::Strokes, "4712345678");
        QCOMPARE(ApiForm::encode(fields), QByteArray("cmd=recoverstrokes&username=4712345678"));
    }

    void restoreReply_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("records");
        // No text at all is a valid reply without records, not a failure.
        QTest::newRow("empty") << Table::Players << "" << QStringList();
        QTest::newRow("only line feeds") << Table::Golfbag << "\n\r\n\n" << QStringList();
        QTest::newRow("one club") << Table::Golfbag << "Driver^G400^Ping^230"
                                  << QStringList{"Driver|G400|Ping|230"};
        // The closing separator is optional: with it or without it the same four fields are read,
        // and no empty fifth one appears.
        QTest::newRow("final separator")
            << Table::Golfbag << "Driver^G400^Ping^230^" << QStringList{"Driver|G400|Ping|230"};
        // Of the two carets at the end, the first closes "Ping" and the second the empty distance,
        // so the record still has its four fields.
        QTest::newRow("empty last field")
            << Table::Golfbag << "Driver^G400^Ping^^" << QStringList{"Driver|G400|Ping|"};
        // Once the line break is dropped, the caret after it is the single separator between "230"
        // and "Putter". Reading the break as a separator too would add an empty field and shift
        // the second club.
        QTest::newRow("CRLF between records")
            << Table::Golfbag << "Driver^G400^Ping^230\r\n^Putter^Toulon^Odyssey^0^\r\n"
            << QStringList{"Driver|G400|Ping|230", "Putter|Toulon|Odyssey|0"};
        // Line breaks are dropped wherever they stand, so "G4\r\n00" reads as "G400".
        QTest::newRow("line feed inside a field") << Table::Golfbag << "Dri\nver^G4\r\n00^Ping^230^"
                                                  << QStringList{"Driver|G400|Ping|230"};
        // A carriage return goes only together with the line feed after it; alone it is part of
        // the text.
        QTest::newRow("lone carriage return stays")
            << Table::Golfbag << "Driver^G400\r^Ping^230^" << QStringList{"Driver|G400\r|Ping|230"};
        QTest::newRow("cut off: fewer fields than one record")
            << Table::Golfbag << "Driver^G400" << QStringList{"refused"};
        // The second player stops after five of seven fields, the fifth being empty. The whole
        // first record does not save the reply.
        QTest::newRow("cut off after a whole record")
            << Table::Players
            << "Ann Lee^!_!^Ann^!_!^Lee^!_!^f^!_!^a@x.io^!_!^1^!_!^5.4^!_!^"
               "Bo Ek^!_!^Bo^!_!^Ek^!_!^m^!_!^^!_!^"
            << QStringList{"refused"};
        // Split at every caret this gives nine fields, which does not divide into records of four;
        // "230" would have become a club.
        QTest::newRow("extra caret in a model shifts every later field")
            << Table::Golfbag << "Driver^G^400^Ping^230^Putter^Toulon^Odyssey^0^"
            << QStringList{"refused"};
        // The 7 Iron lacks its model, so there are 15 fields where four clubs need 16.
        QTest::newRow("missing field")
            << Table::Golfbag
            << "Driver^G400^Ping^230^Wood^F9^Callaway^210^7 Iron^Mizuno^150^Putter^Toulon^"
               "Odyssey^0^"
            << QStringList{"refused"};
        // The first player has six fields and the second seven: 13 in all, one short of two
        // records.
        QTest::newRow("player missing a field")
            << Table::Players
            << "Ann Lee^!_!^Ann^!_!^Lee^!_!^f^!_!^a@x.io^!_!^5.4^!_!^"
               "Bo Ek^!_!^Bo^!_!^Ek^!_!^m^!_!^b@x.io^!_!^2^!_!^9^!_!^"
            << QStringList{"refused"};
        // A stray field later on makes the count whole again: the records between would
        // be stored shifted (gender "ann@x.org", handicap "Bo Adams").
        QTest::newRow("player missing a field, a stray one later")
            << Table::Players
            << "Ann Lee^!_!^Ann^!_!^Lee^!_!^ann@x.org^!_!^555^!_!^5.4^!_!^"
               "Bo Adams^!_!^Bo^!_!^Adams^!_!^m^!_!^b@x.io^!_!^2^!_!^9^!_!^stray^!_!^"
            << QStringList{"refused"};
        // Both players have their seven fields, so the count is right; the empty name of the first
        // is what gets the reply refused.
        QTest::newRow("player key not usable, in step")
            << Table::Players
            << "^!_!^^!_!^^!_!^f^!_!^^!_!^^!_!^5^!_!^"
               "Bo Ek^!_!^Bo^!_!^Ek^!_!^m^!_!^b@x.io^!_!^2^!_!^9"
            << QStringList{"refused"};
        // The 48 fields make three whole shots, so only the check of the id "x1" can catch this
        // one.
        QTest::newRow("stroke id not a whole number")
            << Table::Strokes << (shot("1") + shot("x1") + shot("3")).join('^') + "^"
            << QStringList{"refused"};
        QTest::newRow("strokes in step")
            << Table::Strokes << (shot("1") + shot("3")).join('^') + "^\r\n"
            << QStringList{shotRecord("1"), shotRecord("3")};
        // Only 31 fields arrive: the second shot's id falls into the first one's comment, and its
        // time would be taken for an id.
        QTest::newRow("stroke comment missing")
            << Table::Strokes << (shot("1").mid(0, 15) + shot("2")).join('^')
            << QStringList{"refused"};
        // A model that reads "null" must stay that word, while the same word in fairway and
        // comment becomes a real null.
        QStringList nullModel = shot("4");
        nullModel[6] = "null";
        QTest::newRow("'null' is text except where the app never writes")
            << Table::Strokes << nullModel.join('^')
            << QStringList{shotRecord("4").replace("|T100|", "|null|")};
        // Rounds are split at "^!_!^", not at single carets, so the carets of the data column
        // survive. The first text ends in a caret of its own, followed by a line break and the
        // separator; that caret must stay with the text.
        QTest::newRow("rounds data holds carets")
            << Table::Rounds
            << "1743670000000^!_!^9:00  "
               "3/4/2026^!_!^Lindmora^!_!^null^!_!^roundkey^1743670000000^18^^x^\r\n"
               "^!_!^1743680000000^!_!^9:30  "
               "3/4/2026^!_!^Karoo^!_!^null^!_!^roundkey^1743680000000^^y^^!_!^"
            << QStringList{
                   "1743670000000|9:00  3/4/2026|Lindmora|<null>|roundkey^1743670000000^18^^x^",
                   "1743680000000|9:30  3/4/2026|Karoo|<null>|roundkey^1743680000000^^y^"};
        // Five fields make one whole round by count, but the key is missing and the date stands in
        // its place, which is not a number.
        QTest::newRow("round key not a number")
            << Table::Rounds << "9:00  3/4/2026^!_!^Lindmora^!_!^null^!_!^1^18^!_!^x"
            << QStringList{"refused"};
        // Shifted by one field, the data column holds the next round's key.
        QTest::newRow("round text not that round's")
            << Table::Rounds
            << "1743670000000^!_!^9:00  3/4/2026^!_!^Lindmora^!_!^roundkey^1743670000000^18^^x^!_!^"
               "1743680000000^!_!^9:30  "
               "3/4/2026^!_!^Karoo^!_!^null^!_!^roundkey^1743680000000^^y^!_!^"
            << QStringList{"refused"};
        // Each of these letters takes two bytes in UTF-8, so feeding single bytes below cuts every
        // one of them in half.
        QTest::newRow("letters beyond ASCII")
            << Table::Golfbag << "Järn 7^Ö^Å^150^" << QStringList{"Järn 7|Ö|Å|150"};
    }
    // Whole, and arriving in pieces of any size (a separator, a line break or a letter of
    // several bytes cut at the edge of a piece), the reply reads the same.
    void restoreReply() {
        QFETCH(Table, table);
        QFETCH(QString, reply);
        QFETCH(QStringList, records);
        const QByteArray bytes = reply.toUtf8();
        QCOMPARE(describe(BackupTables::readRestoreReply(table, bytes)), records);
        // One byte at a time splits every separator and line break; the larger steps move the cuts
        // to other places.
        for (qsizetype step : {1, 2, 3, 7}) {
            BackupTables::RestoreReply pieced;
            // The reader hands over each record through the callback instead of keeping it, so the
            // test gathers them itself.
            BackupTables::RestoreReader reader(
                table, [&](QVariantList&& values) { pieced.records.append(values); });
            bool ok = true;
            // Feeding stops at the first piece refused, and the last piece is shortened to what is
            // left. An empty reply skips the loop and leaves the verdict to finish.
            for (qsizetype at = 0; ok && at < bytes.size(); at += step)
                ok = reader.feed(QByteArrayView(bytes).sliced(at, qMin(step, bytes.size() - at)));
            // Finish is asked only when every piece was accepted, as a reply cut short shows only
            // at its end. On failure the records already handed over are thrown away and the
            // problem is kept, so that describe answers "refused".
            if (!ok || !reader.finish()) pieced = {{}, reader.problem()};
            QCOMPARE(describe(pieced), records);
        }
    }
    // Events: i issued, + answered with success, - answered with failure, f a table
    // could not be read or a request not started, e all rows issued.
    void uploadOutcome_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<BackupTally::Outcome>("outcome");
        using O = BackupTally::Outcome;
        // With no rows the end mark alone completes the upload.
        QTest::newRow("nothing to send") << "e" << O::Ok;
        QTest::newRow("all answered") << "ii++e" << O::Ok;
        QTest::newRow("answers after the last row") << "iiie+++" << O::Ok;
        // Two requests and one answer: the end mark does not finish an upload that still waits for
        // a reply.
        QTest::newRow("one still unanswered") << "ii+e" << O::Pending;
        // Every request so far has its answer, but without the end mark more may follow, so this
        // is not yet done.
        QTest::newRow("answered but rows still to read") << "ii++" << O::Pending;
        QTest::newRow("one refused") << "ii+-e" << O::NotOk;
        // A failure decides the outcome at once, without waiting for the end mark.
        QTest::newRow("refused before the end") << "i-" << O::NotOk;
        QTest::newRow("a table could not be read") << "i+f" << O::NotOk;
        QTest::newRow("a request could not start") << "ifi+e" << O::NotOk;
        // A surplus answer must not leave the tally waiting: two answers to one request still
        // count as complete.
        QTest::newRow("answers beyond those issued") << "i++e" << O::Ok;
        // Both requests are answered in the end, yet the earlier refusal stands and a later
        // success does not clear it.
        QTest::newRow("late success after a refusal") << "ii-e+" << O::NotOk;
    }
    void uploadOutcome() {
        QFETCH(QString, events);
        BackupTally tally;
        // The events are replayed in the order written, and the outcome is asked only after the
        // last one.
        for (QChar event : events) {
            switch (event.toLatin1()) {
            case 'i':
                tally.requestIssued();
                break;
            case '+':
                tally.requestAnswered(true);
                break;
            case '-':
                tally.requestAnswered(false);
                break;
            case 'f':
                tally.stepFailed();
                break;
            case 'e':
                tally.allIssued();
                break;
            }
        }
        QTEST(tally.outcome(), "outcome");
    }

    void successStatusAndDate() {
        // Success is the range from 200 on: both ends, 200 and 299, are tried, and below them 199
        // must fail.
        for (int status : {200, 201, 204, 299})
            QVERIFY(BackupTally::isSuccessStatus(status));
        for (int status : {0, 199, 301, 404, 500})
            QVERIFY(!BackupTally::isSuccessStatus(status));
        // Day, month, year without leading zeros: 3 April 2026 is "3/4/2026".
        QCOMPARE(BackupTally::lastBackupText(QDate(2026, 4, 3)), QString("3/4/2026"));
        QCOMPARE(BackupTally::lastBackupText(QDate(2026, 12, 25)), QString("25/12/2026"));
        // An invalid date gives an empty text rather than zeros between slashes.
        QCOMPARE(BackupTally::lastBackupText(QDate()), QString(""));
    }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
