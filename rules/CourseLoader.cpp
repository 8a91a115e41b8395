/*
 * Turns the stored text of a course into the round's course data by walking one flat list of
 * tokens. Both entry points run the same load(): loadCourse fills the caller's round leniently and
 * keeps what was read before a stop, while readsWhole fills a throw-away round strictly and
 * returns just the verdict. The tokens are views into the stored text, so it must stay unchanged
 * during a load. The count of filled points ties the steps together: it rises once a point is
 * complete, and on leaving load() it decides which point slots are cleared.
 */
#include "rules/CourseLoader.h"

#include "objects/RoundData.h"
#include "rules/NumberText.h"
#include "rules/RoundReset.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace CourseLoader {

namespace {

using Fields = QVarLengthArray<QStringView, 16>;

template <class List> qsizetype findKey(const List& tokens, QStringView key) {
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i] == key) return i;
    // 0 doubles as "not found". The strict checks in load() rely on this, so a key standing at
    // token 0 counts as missing there too.
    return 0;
}

// The fields of a point are short: a plain scan beats a search call per field.
void splitInto(QStringView text, QChar separator, Fields& out) {
    // The caller reuses one list for many points, so the fields of the previous text must go
    // first.
    out.clear();
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            out.append(text.sliced(from, i - from));
            from = i + 1;
        }
    }
    // The rest after the last separator is a field as well: "a{b{" gives "a", "b" and an empty
    // one, and an empty text gives one empty field. The result is thus never empty.
    out.append(text.sliced(from));
}

// Field `n` of a "^"-separated text, if the text has that many fields.
std::optional<QStringView> field(QStringView text, int n) {
    // Each pass steps over one "^". For "a^b^c", n = 2 starts at "c" and n = 3 gives none, while
    // "a^b^c^" has a field 3 that is there but empty.
    qsizetype from = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = text.indexOf(QLatin1Char('^'), from);
        if (at < 0) return std::nullopt;
        from = at + 1;
    }
    const qsizetype end = text.indexOf(QLatin1Char('^'), from);
    return text.sliced(from, (end < 0 ? text.size() : end) - from);
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a number exactly as NumberText::parse does. A course record holds hundreds of
// plain decimals, so these are read straight from the text; every other form goes to the
// shared reader.
double parseNumber(QStringView raw) {
    const QStringView text = raw.trimmed();
    if (text.isEmpty()) return 0;
    const auto shared = [&] { return NumberText::parse(text.toString()); };
    // Also the size of the stack buffer below; the length test keeps the copy within it.
    constexpr qsizetype longest = 40;
    if (text.size() > longest) return shared();

    // [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = text[0] == QLatin1Char('-');
    if (negative || text[0] == QLatin1Char('+')) ++i;
    // The sign is left out of the buffer and applied at the end, because std::from_chars accepts
    // no leading "+".
    const qsizetype start = i;
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    // A lone sign or point has no digits and is no decimal of this form.
    if (mantissaDigits == 0) return shared();
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return shared();
    }
    // Something follows the number, as in "72a", so the fast path must not accept the part before
    // it.
    if (i != n) return shared();

    char buffer[longest];
    qsizetype length = 0;
    for (qsizetype k = start; k < n; ++k)
        buffer[length++] = char(text[k].unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    // On a value out of range from_chars leaves `value` at 0, which would pass for a real zero
    // without this test.
    if (error != std::errc() || end != buffer + length) return shared(); // out of range
    return negative ? -value : value;
}

// A value read as a number; text that is no number, and infinities, count 0.
double finiteOrZero(QStringView text) {
    const double value = parseNumber(text);
    return std::isfinite(value) ? value : 0;
}

// A value that is there and reads as a number (an empty text counts 0 but is not there).
bool isNumber(QStringView text) {
    return !text.trimmed().isEmpty() && !std::isnan(parseNumber(text));
}

// Gives the whole number of a text, by digits where possible and through parseNumber otherwise.
// "012" runs 0, 1, 12; a sign, a blank or a point takes the slower way.
long long whole(QStringView text) {
    // A few plain digits, as hole numbers and counts are, need no conversion of a real.
    constexpr qsizetype fewDigits = 9;
    // Nine digits reach 999999999 at most, so the sum below cannot overflow.
    if (!text.isEmpty() && text.size() <= fewDigits &&
        std::all_of(text.begin(), text.end(), isDigit)) {
        long long value = 0;
        for (QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    return NumberText::wholeNumber(parseNumber(text));
}

// Clamps before the cast, so that a value past the int range ends at the nearest limit: 3000000000
// becomes 2147483647.
int wholeInt(QStringView text) {
    return static_cast<int>(std::clamp<long long>(whole(text), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The words most points hold, shared instead of copied for each of hundreds of points.
QString shared(QStringView text) {
    // Built once, on the first call. Returning one of these copies a QString that shares its
    // characters, so no new text is allocated.
    static const QString common[] = {
        QStringLiteral("green"),  QStringLiteral("other"), QStringLiteral("front"),
        QStringLiteral("center"), QStringLiteral("back"),  QStringLiteral("left"),
        QStringLiteral("middle"), QStringLiteral("right"), QStringLiteral("N"),
        QStringLiteral("S"),      QStringLiteral("E"),     QStringLiteral("W"),
        QStringLiteral("")};
    // Length and first letter rule out nearly all words before the full comparison. The isEmpty()
    // test must come before text[0], which an empty text does not have.
    for (const QString& word : common)
        if (text.size() == word.size() && (text.isEmpty() || text[0] == word[0]) && text == word)
            return word;
    return text.toString();
}

// The text less its first "l.".
QString withoutFirstLDot(QStringView text) {
    qsizetype at = 0;
    while (at + 1 < text.size() && !(text[at] == u'l' && text[at + 1] == u'.'))
        ++at;
    // The scan ended at the last character without a match; this also covers texts of no or one
    // character.
    if (at + 1 >= text.size()) return shared(text);
    if (at == 0) return shared(text.sliced(2));
    // The two copies below must fill all of this uninitialised text: `at` characters before the
    // pair and size - 2 - at after it. "xl.y" has at = 1 and gives "xy".
    QString rest(text.size() - 2, Qt::Uninitialized);
    std::copy(text.begin(), text.begin() + at, rest.begin());
    std::copy(text.begin() + at + 2, text.end(), rest.begin() + at);
    return rest;
}

// The sixteen values after "CRMY", one every second token.
constexpr double CourseData::*SlopesAndRatingsInRecordOrder[16] = {
    &CourseData::ratingMenYellowTee,   &CourseData::slopeMenYellowTee,
    &CourseData::ratingMenWhiteTee,    &CourseData::slopeMenWhiteTee,
    &CourseData::ratingMenRedTee,      &CourseData::slopeMenRedTee,
    &CourseData::ratingMenBlueTee,     &CourseData::slopeMenBlueTee,
    &CourseData::ratingWomenYellowTee, &CourseData::slopeWomenYellowTee,
    &CourseData::ratingWomenWhiteTee,  &CourseData::slopeWomenWhiteTee,
    &CourseData::ratingWomenRedTee,    &CourseData::slopeWomenRedTee,
    &CourseData::ratingWomenBlueTee,   &CourseData::slopeWomenBlueTee,
};

constexpr qsizetype HOLE_COUNT_TOKEN = 11;
constexpr qsizetype TOKENS_PER_HOLE = 12;
// One more than the highest field read from a point (9), so a single size test covers them all.
constexpr qsizetype POINT_FIELDS = 10;
// Likewise one more than the highest position piece read (7).
constexpr qsizetype POSITION_PIECES = 8;

// Stricter reading for the course download: a record whose structure is not all there
// was cut short.
enum class Reading { Lenient, Whole };

// Works on a copy of the result, so the count of points filled so far reaches the caller together
// with the reason.
Result stopped(Result result, const char* why) {
    result.loaded = false;
    result.stop = QString::fromLatin1(why);
    return result;
}

// Reads the record in a fixed order: hole count, hole blocks, slopes and ratings, point count,
// points. Each step writes into the round at once, so a stop keeps the earlier steps. Strict
// reading adds tests but stores the same values.
Result load(RoundData& round, const QString& name, const QString& storedText, Reading reading) {
    const bool strict = reading == Reading::Whole;
    Result result;
    round.courseName = name;
    round.numberOfHoles = 0;
    CourseData& course = round.course;
    // Start from an empty course. A point slot is cleared only if this load leaves it
    // unfilled, as filling sets every field a clearing would.
    RoundReset::resetCourseHeader(course);
    // A destructor does the clearing so that it happens on each return below. It is declared after
    // `result` and therefore runs while `result` still exists.
    struct ClearUnfilled {
        CourseData& course;
        const Result& result;
        ~ClearUnfilled() { RoundReset::clearPoints(course, result.pointsFilled); }
    } clearUnfilled{course, result};

    const std::optional<QStringView> record = field(storedText, 3);
    if (!record) return stopped(result, "the stored text holds no course record");
    const QList<QStringView> t = record->split(QLatin1Char(';'));

    if (t.size() <= HOLE_COUNT_TOKEN) return stopped(result, "the record has no hole count");
    const double holeCount = parseNumber(t[HOLE_COUNT_TOKEN]);
    // Written as a negation so that NaN stops as well: NaN >= 1 is false, whereas a test for
    // holeCount < 1 would let it through.
    if (strict && !(holeCount >= 1)) return stopped(result, "the record has no holes");
    const int holes = RoundLimits::clampHoles(NumberText::wholeNumber(holeCount));
    course.numberOfHoles = holes;
    round.numberOfHoles = holes;

    const qsizetype k = FindKeyFrame(t, u"C10");
    if (strict && k == 0) return stopped(result, "the record has no hole blocks");
    long long parTotal = 0;
    for (int h = 0; h < holes; ++h) {
        // With "C10" at token 20, the first hole has its par at 21 and its index at 23, the second
        // at 33 and 35.
        const qsizetype at = k + TOKENS_PER_HOLE * h;
        // at + 3 is the furthest token read for a hole, so this test covers the par too.
        if (at + 3 >= t.size()) return stopped(result, "the record ends inside the holes");
        course.par[h] = HoleValue(t[at + 1].toString());
        course.index[h] = HoleValue(t[at + 3].toString());
        // Summed in long long and clamped only for storing. The total is stored after each hole,
        // so a stop leaves the total of the holes that were read.
        parTotal += wholeInt(t[at + 1]);
        course.courseParTotal = static_cast<int>(std::clamp<long long>(
            parTotal, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    const qsizetype m = FindKeyFrame(t, u"CRMY");
    for (int i = 0; i < 16; ++i) {
        // The values stand at m + 1, m + 3 and so on up to m + 31. A missing one counts 0 and does
        // not stop the load, in strict reading either.
        const qsizetype at = m + 1 + 2 * i;
        course.*SlopesAndRatingsInRecordOrder[i] = at < t.size() ? finiteOrZero(t[at]) : 0;
    }

    const qsizetype c = FindKeyFrame(t, u"CGCOOCNT");
    if (strict && c == 0) return stopped(result, "the record has no point count");
    if (c + 1 >= t.size()) return stopped(result, "the record ends before its point count");
    if (strict && !isNumber(t[c + 1])) return stopped(result, "the point count is no number");
    // The announced count is kept beside the clamped one, as only their difference shows at the
    // end that points were left out.
    const long long announced = whole(t[c + 1]);
    const int points = RoundLimits::clampPoints(announced);

    // Only filled points count, also when the loading stops among them.
    const auto stopAtPoint = [&](const char* why) {
        course.numberOfCoordinates = result.pointsFilled;
        return stopped(result, why);
    };
    Fields f;
    Fields g;
    // With the key at token 100, the count is at 101 and the points are at 103, 105, 107.
    qsizetype p = c + 3;
    for (int j = 0; j < points; ++j, p += 2) {
        if (p >= t.size()) return stopAtPoint("an announced point is missing");
        splitInto(t[p], QLatin1Char('{'), f);
        if (f.size() < POINT_FIELDS) return stopAtPoint("a point lacks its fields");
        const qsizetype s = findKey(f, u"CCCO");
        if (s + 1 >= f.size()) return stopAtPoint("a point lacks its position");
        splitInto(f[s + 1], QChar(0x00A7), g);
        // In lenient reading degrees that are no number pass here and are stored as 0.
        if (g.size() < POSITION_PIECES || (strict && !(isNumber(g[3]) && isNumber(g[7]))))
            return stopAtPoint("a point's position is cut short");

        // The slot is first touched after all tests on the point have passed, so a stopped point
        // leaves nothing half written in it.
        CourseCoordinates& point = course.courseCoords[j];
        point.coordinateHoleNumber = wholeInt(f[1]);
        point.coordinateObject = withoutFirstLDot(f[3]);
        point.coordinateOnObject = withoutFirstLDot(f[5]);
        point.coordinateSideFW = withoutFirstLDot(f[7]);
        point.coordinateDescription = withoutFirstLDot(f[9]);
        point.coordinateLatNS = shared(g[1]);
        point.coordinateLat = finiteOrZero(g[3]);
        point.coordinateLongEW = shared(g[5]);
        point.coordinateLong = finiteOrZero(g[7]);
        // Must stay the last step of a point: the clearing and the stored point count both trust
        // this number.
        ++result.pointsFilled;
    }
    course.numberOfCoordinates = result.pointsFilled;
    if (announced > points) return stopAtPoint("the record announces more than 400 points");

    result.loaded = true;
    return result;
}

} // namespace

qsizetype FindKeyFrame(const QStringList& tokens, QStringView key) {
    return findKey(tokens, key);
}

qsizetype FindKeyFrame(const QList<QStringView>& tokens, QStringView key) {
    return findKey(tokens, key);
}

Result loadCourse(RoundData& round, const QString& name, const QString& storedText) {
    return load(round, name, storedText, Reading::Lenient);
}

bool readsWhole(const QString& storedText) {
    // Running the real load keeps this test in step with what loadCourse accepts, and the scratch
    // round leaves the current one alone.
    const auto scratch = std::make_unique<RoundData>();
    return load(*scratch, QString(), storedText, Reading::Whole).loaded;
}

int screenAfterLoad(double playMode) {
    // A play mode that is NaN compares unequal to 0 and so takes the second screen.
    return playMode == DISTANCE_ONLY_MODE ? DISTANCES_SCREEN : SELECT_PLAYERS_SCREEN;
}

} // namespace CourseLoader
