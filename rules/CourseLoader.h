#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

struct RoundData;

// Reading a stored course (`courses.data`) into the current round. The text is split on
// "^"; field 3 is the course record, a ";"-separated list read by position around three
// keys: the hole count at token 11, the hole blocks after "C10" (12 tokens a hole, par at
// +1 and stroke index at +3), the sixteen slope and rating values after "CRMY" (every
// second token) and the point count after "CGCOOCNT", followed by one coordinate record
// every second token. A coordinate record is "{"-separated: hole, object, on-object,
// side and description at fields 1, 3, 5, 7 and 9, the position after "CCCO"; the
// position is "§"-separated with the two hemisphere letters and the two degrees at
// pieces 1, 3, 5 and 7.
namespace CourseLoader {

// Screens that follow a loaded course (the codes of the screen table).
inline constexpr int DISTANCES_SCREEN = 13;
inline constexpr int SELECT_PLAYERS_SCREEN = 10;
inline constexpr int DISTANCE_ONLY_MODE = 0;

// Position of the first token that equals the key exactly, 0 when none does.
qsizetype FindKeyFrame(const QStringList& tokens, QStringView key);
qsizetype FindKeyFrame(const QList<QStringView>& tokens, QStringView key);

struct Result {
    bool loaded = false; // false: the load stopped and the screen stays on the course list
    QString stop;        // why it stopped, for the debug log; empty when loaded
    int pointsFilled = 0;
};

// Loads the stored text of the course named `name` into the round: the round's course
// name and hole count, and its course (hole count, par and index per hole as the record
// writes them, par total, slopes and ratings, up to 400 points). The course is emptied
// first, so a load after a stopped one keeps nothing of it. Hole counts are clamped to
// 18 and point counts to 400; a count or value that is no number counts 0. Stops, with
// what was read so far kept, when the text has no record, when the record lacks its hole
// count, a hole's par or index, the point count, an announced point or a point's
// position, and after point 400 of a record that announces more.
Result loadCourse(RoundData& round, const QString& name, const QString& storedText);

// Whether a stored course text holds a whole course: the load above completes, the hole
// count is a number of at least 1, the record has its "C10" and "CGCOOCNT" keys, its
// point count is a number, and it holds as many points as it announces, each with both
// degrees. A reply cut short fails this and must not be stored.
bool readsWhole(const QString& storedText);

// The screen to open once a course is loaded: the distance screen in distance-only play,
// otherwise the player choice (also for a play mode that is no number).
int screenAfterLoad(double playMode);

} // namespace CourseLoader
