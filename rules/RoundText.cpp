/*
 * Writes a round as one text of alternating labels and values, joined by "^" in a fixed order, and
 * reads such a text back. buildLabels sets the order; Writer walks it with a counter, and Reader
 * lines a received text up with it, then hands out values by pair number. The label tables, the
 * calls in CreateDataString and the offsets in readDataString describe the same layout and must
 * change together. Damage does not stop the reading: a missing value gets a fallback, and the
 * returned Reading tells how well the text fitted.
 */
#include "rules/RoundText.h"

#include "rules/NumberText.h"
#include "rules/TypedText.h"

#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace RoundText {

namespace {

// readDataString reaches these as base + 0 to base + 9, so a new or moved label shifts the offsets
// there.
const char* const POINT_LABELS[] = {
    "coordinateHoleNumber",  "coordinateObject", "coordinateOnObject", "coordinateSideFW",
    "coordinateDescription", "coordinateLatNS",  "coordinateLongEW",   "coordinateLat",
    "coordinateLong",        "distance"};
// The order must match both the value list in CreateDataString and the pointers from
// slopesAndRatings(), which the reader fills one after the other.
const char* const SLOPE_LABELS[] = {
    "slopeMenWhiteTee",    "slopeMenYellowTee",    "slopeMenBlueTee",    "slopeMenRedTee",
    "ratingMenWhiteTee",   "ratingMenYellowTee",   "ratingMenBlueTee",   "ratingMenRedTee",
    "slopeWomenWhiteTee",  "slopeWomenYellowTee",  "slopeWomenBlueTee",  "slopeWomenRedTee",
    "ratingWomenWhiteTee", "ratingWomenYellowTee", "ratingWomenBlueTee", "ratingWomenRedTee"};
const char* const PLAYER_LABELS[] = {"playerName",  "playerFirstName",   "playerLastName",
                                     "playerEmail", "playerGender",      "playerHcp",
                                     "playerTee",   "playerExtraStrokes"};
// The reader uses the position in this table as the index into holeArrays(), so both need the same
// order, as do the entry calls in CreateDataString.
const char* const HOLE_LABELS[] = {"playerExtraStrokesPerHole",
                                   "playerScore",
                                   "playerScoreComplete",
                                   "playerPutts",
                                   "playerGir",
                                   "playerStableford",
                                   "playerToPar",
                                   "playerPenalties",
                                   "playerSandSaves",
                                   "playerFwHit"};

// Written in place of a "^" inside a value: it looks alike and cannot split the text.
constexpr QChar CARET_STAND_IN(0x02C6);
// Written in place of a value that is exactly "!_!": the same text with U+01C3 for "!".
const QString RESTORE_FRAME_STAND_IN = QStringLiteral("\u01C3_\u01C3");
constexpr int POINTS = CourseData::MAX_COORDINATES;
constexpr int HOLES = PlayerData::HOLES;
constexpr int PLAYERS = RoundLimits::MAX_PLAYERS;
// How far the reader looks ahead for a label when a value held "^".
constexpr int RESYNC_WINDOW = 64;
// Tokens kept for reading; the rest of an overlong text is only counted.
constexpr int TOKEN_CAP = TOKEN_COUNT + 4 * RESYNC_WINDOW;

// The labels of every pair, in order, built once.
std::vector<QString> buildLabels() {
    std::vector<QString> labels;
    labels.reserve(PAIR_COUNT);
    auto add = [&](const char* word, const QString& suffix = {}) {
        labels.push_back(QLatin1String(word) + suffix);
    };
    // courseName and numberOfHoles occur twice, first for the round and then for its course. Only
    // their position tells them apart.
    for (const char* word :
         {"roundkey", "date", "time", "numberOfHoles", "currentHole", "currentPlayer",
          "playedHoles", "courseName", "numberOfPlayers", "courseName", "numberOfHoles"})
        add(word);
    // Par and index alternate hole by hole, and the numbers in the labels count from 0: "par0",
    // "index0", "par1" and so on.
    for (int i = 0; i < HOLES; ++i) {
        add("par", QString::number(i));
        add("index", QString::number(i));
    }
    add("courseParTotal");
    add("numberOfCoordinates");
    for (int j = 0; j < POINTS; ++j)
        for (const char* word : POINT_LABELS)
            add(word, QString::number(j));
    for (const char* word : SLOPE_LABELS)
        add(word);
    for (int p = 0; p < PLAYERS; ++p) {
        for (const char* word : PLAYER_LABELS)
            add(word, QString::number(p));
        // Player and hole numbers are joined without a separator, both from 0: the score of player
        // 1 on hole entry 12 is labelled "playerScore112".
        for (int h = 0; h < HOLES; ++h)
            for (const char* word : HOLE_LABELS)
                add(word, QString::number(p) + QString::number(h));
    }
    return labels;
}

const std::vector<QString>& labels() {
    // Built on the first call and kept until the program ends, so Writer and Reader can hold plain
    // references to it.
    static const std::vector<QString> all = buildLabels();
    return all;
}

// Puts the next label in front of each value by itself. The caller names no labels, so one call
// left out or added would file all later values under the wrong ones, and more calls than there
// are labels would run past the table.
class Writer {
public:
    Writer() : m_labels(labels()) { m_out.reserve(96 * 1024); }

    void text(const QString& value) {
        label();
        // Null and empty stay distinct in the text: null becomes the word "null", empty leaves
        // nothing between the two "^".
        if (value.isNull())
            m_out += QLatin1String("null");
        else
            appendText(value);
    }

    void number(double value) {
        label();
        appendNumber(value);
    }

    void entry(const HoleValue& value) {
        label();
        const int whole = value.toInt();
        // An entry equal to its own whole number takes the short digits road. Of the others only
        // text goes through appendText, where a "^" inside it is replaced.
        if (value == HoleValue(whole)) {
            appendWhole(whole);
        } else if (value.kind() == HoleValue::Kind::Text) {
            appendText(value.toText());
        } else {
            m_out += value.toText();
        }
    }

    // Moves the text out, so the writer is finished after this call.
    QString take() { return std::move(m_out); }

private:
    void label() {
        // The "^" goes in front of every label but the first, so the text neither starts nor ends
        // with a separator of its own and splits into exactly two tokens per pair.
        if (m_pair > 0) m_out += u'^';
        m_out += m_labels[m_pair++];
        m_out += u'^';
    }

    void appendText(const QString& value) {
        if (value == TypedText::RESTORE_FRAME) {
            // Between the "^" around it this value would read as the restore reply's
            // field separator and split the row; its look-alike keeps the positions.
            m_out += RESTORE_FRAME_STAND_IN;
            return;
        }
        if (!value.contains(u'^')) {
            m_out += value;
            return;
        }
        // The text has no escape: a "^" would move every later value.
        QString kept = value;
        kept.replace(u'^', CARET_STAND_IN);
        m_out += kept;
    }

    void appendWhole(long long whole) {
        // Room for the longest 64-bit number, 19 digits and a sign. to_chars writes no closing
        // zero, so the length comes from its end pointer.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
        m_out += QLatin1String(digits, end - digits);
    }

    // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing: 72.0 is written
    // as "72" and negative zero as "0". Fractions, NaN and infinities go through
    // NumberText::plain.
    void appendNumber(double value) {
        // Whole numbers are by far the most common value; write them without the
        // general shortest-form conversion.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
            appendWhole(static_cast<long long>(value));
        else
            m_out += NumberText::plain(value);
    }

    const std::vector<QString>& m_labels;
    QString m_out;
    int m_pair = 0;
};

// Reads a number as NumberText::parse does; plain decimals take a short road.
double toNumber(QStringView token) {
    const qsizetype size = token.size();
    // The size limit is that of the buffer below; a longer token, like an empty one, takes the
    // general road.
    if (size > 0 && size <= 32) {
        char chars[32];
        int digits = 0, dots = 0;
        bool plain = true;
        for (qsizetype i = 0; i < size && plain; ++i) {
            const char16_t c = token[i].unicode();
            if (c >= u'0' && c <= u'9')
                ++digits;
            else if (c == u'.')
                ++dots;
            else if (!(c == u'-' && i == 0))
                plain = false;
            chars[i] = static_cast<char>(c);
        }
        if (plain && digits > 0 && dots <= 1) {
            double value = 0;
            const auto [end, error] = std::from_chars(chars, chars + size, value);
            // Accepted only if the whole token was used up without an error; otherwise the general
            // parser decides.
            if (error == std::errc() && end == chars + size) return value;
        }
    }
    return NumberText::parse(token.toString());
}

// Splits the text and matches it to the labels on construction; the getters then take pair
// numbers. It keeps views into the text instead of copies, so the text must outlive the reader.
class Reader {
public:
    explicit Reader(const QString& text) : m_labels(labels()) {
        // The order matters: align works on the tokens and the token count that tokenize leaves
        // behind.
        tokenize(text);
        align();
    }

    Reading reading() const { return {m_whole, m_tokenCount}; }

    // Must hold before view() is called, which would otherwise index the tokens with -1.
    bool has(int pair) const { return m_values[pair].first >= 0; }

    QString text(int pair, const QString& missing) const {
        if (!has(pair)) return missing;
        const QStringView value = view(pair);
        // A value that is present but empty comes back as an empty string that is not null, so it
        // stays distinct from a null fallback for a missing one.
        return value.isEmpty() ? QStringLiteral("") : value.toString();
    }

    // A real field; a value that is no number (or is infinite) gives 0, so no later
    // conversion to a whole number ever meets one.
    double real(int pair) const {
        if (!has(pair)) return 0;
        const double value = toNumber(view(pair));
        return std::isfinite(value) ? value : 0;
    }

    // The handicap: the app keeps a handicap text that is no number as NaN and writes it
    // so, and it reads back as written. Any other value reads as real() does.
    double handicap(int pair) const {
        // Only the exact spelling "NaN" is let through; real() would turn it into 0.
        if (has(pair) && view(pair) == QLatin1String("NaN")) return qQNaN();
        return real(pair);
    }

    long long whole(int pair) const { return has(pair) ? NumberText::wholeNumber(real(pair)) : 0; }

    int wholeInt(int pair) const {
        // Clamped while still 64 bits wide, so an oversized number ends at the int limit and does
        // not wrap around.
        return static_cast<int>(std::clamp<long long>(whole(pair), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    }

    // A per-hole entry keeps its text; an empty one was never written by a save and
    // counts as missing.
    HoleValue entry(int pair, const HoleValue& missing) const {
        if (!has(pair) || view(pair).isEmpty()) return missing;
        return HoleValue(view(pair).toString());
    }

    // Only the exact word "true" sets the flag; a missing value or any other text clears it.
    HoleValue flag(int pair) const { return HoleValue::flag(has(pair) && view(pair) == u"true"); }

private:
    struct Span {
        int first = -1; // token of the value; -1 when the text ends before it
        int last = -1;  // last token of a value that held "^"
    };

    void tokenize(const QString& text) {
        const QStringView all(text);
        m_tokens.reserve(TOKEN_COUNT);
        qsizetype from = 0;
        while (true) {
            // Empty pieces are kept as tokens, so "a^^b" gives three. Dropping them would move
            // everything after an empty value.
            const qsizetype at = all.indexOf(u'^', from);
            if (at < 0) {
                m_tokens.push_back(all.sliced(from));
                break;
            }
            m_tokens.push_back(all.sliced(from, at - from));
            from = at + 1;
            // Past the cap no more views are stored, which bounds the memory a long text can take.
            // The remaining separators plus one are the remaining tokens, limited so that the sum
            // still fits an int.
            if (m_tokens.size() == TOKEN_CAP) {
                m_tokenCount = TOKEN_CAP + static_cast<int>(std::min<qsizetype>(
                                               all.sliced(from).count(u'^') + 1,
                                               std::numeric_limits<int>::max() - TOKEN_CAP));
                return;
            }
        }
        m_tokenCount = static_cast<int>(m_tokens.size());
    }

    // Finds each label at its position. When a value held "^" the label stands later and
    // the tokens in between belong to the value before it; when a value went missing it
    // stands one early and that value is missing too.
    void align() {
        const int count = static_cast<int>(m_tokens.size());
        m_values.assign(PAIR_COUNT, Span{});
        // Starts from the token count alone; a label found out of place clears it again below. It
        // stays true only if both fit.
        m_whole = m_tokenCount == TOKEN_COUNT;
        // Chosen so that the first label is expected at -2 + 2 = token 0.
        int previous = -2; // token of the previous label
        for (int pair = 0; pair < PAIR_COUNT; ++pair) {
            const QString& label = m_labels[pair];
            // One label and one value further on is where an undamaged text has the next label.
            int at = previous + 2;
            if (at >= count || m_tokens[at] != label) {
                m_whole = false;
                // The search starts one token before the expected place, where the label stands if
                // the previous value went missing, and ends with the window, so one lost label
                // cannot cause a search through the whole text.
                const int found = find(label, std::max(0, previous + 1),
                                       std::min(count, previous + 2 + RESYNC_WINDOW));
                // If the label is not found, the expected place is kept and the token after it is
                // taken as the value, so a damaged label alone does not cost its value.
                if (found >= 0) {
                    at = found;
                    if (pair > 0) {
                        Span& before = m_values[pair - 1];
                        // With the previous label at token 10 and its value "a^b", this label
                        // stands at 13 and the value gets tokens 11 to 12. If the label stands at
                        // 11, nothing lies between and the value is marked missing.
                        if (at - 1 >= previous + 1)
                            before = {previous + 1, at - 1};
                        else
                            before = {};
                    }
                }
            }
            // A label that is the last token, or lies past the end, has no value, and its span
            // stays at -1.
            if (at + 1 < count) m_values[pair] = {at + 1, at + 1};
            previous = at;
        }
    }

    int find(const QString& label, int from, int to) const {
        for (int q = from; q < to; ++q)
            if (m_tokens[q] == label) return q;
        return -1;
    }

    QStringView view(int pair) const {
        const Span& span = m_values[pair];
        const QStringView first = m_tokens[span.first];
        if (span.last == span.first) return first;
        const QStringView last = m_tokens[span.last];
        // Both tokens point into the same text, so the stretch from the start of the first to the
        // end of the last brings back the "^" between them.
        return QStringView(first.data(), last.data() + last.size());
    }

    const std::vector<QString>& m_labels;
    std::vector<QStringView> m_tokens;
    std::vector<Span> m_values;
    int m_tokenCount = 0;
    bool m_whole = false;
};

// Labels sit on the even tokens, each followed by its value, so label token 22 belongs to pair 11.
constexpr int valuePair(int labelToken) {
    return labelToken / 2;
}

} // namespace

QString CreateDataString(const RoundData& round) {
    // The calls below must follow buildLabels pair by pair, since the writer cannot tell which
    // field it is given.
    Writer out;
    out.text(round.roundkey);
    out.text(round.date);
    out.text(round.time);
    out.number(round.numberOfHoles);
    out.number(round.currentHole);
    out.number(round.currentPlayer);
    out.number(round.playedHoles);
    out.text(round.courseName);
    out.number(round.numberOfPlayers);
    const CourseData& course = round.course;
    out.text(course.courseName);
    out.number(course.numberOfHoles);
    for (int i = 0; i < HOLES; ++i) {
        // A list shorter than 18 entries is filled up with default values, because a skipped pair
        // would shift the rest of the text.
        out.entry(i < course.par.size() ? course.par.at(i) : HoleValue());
        out.entry(i < course.index.size() ? course.index.at(i) : HoleValue());
    }
    out.number(course.courseParTotal);
    out.number(course.numberOfCoordinates);
    // All points are written, including those beyond numberOfCoordinates, so the text has the same
    // number of pairs for every round.
    for (const CourseCoordinates& point : course.courseCoords) {
        out.number(point.coordinateHoleNumber);
        out.text(point.coordinateObject);
        out.text(point.coordinateOnObject);
        out.text(point.coordinateSideFW);
        out.text(point.coordinateDescription);
        out.text(point.coordinateLatNS);
        out.text(point.coordinateLongEW);
        out.number(point.coordinateLat);
        out.number(point.coordinateLong);
        out.number(point.distance);
    }
    for (double value :
         {course.slopeMenWhiteTee, course.slopeMenYellowTee, course.slopeMenBlueTee,
          course.slopeMenRedTee, course.ratingMenWhiteTee, course.ratingMenYellowTee,
          course.ratingMenBlueTee, course.ratingMenRedTee, course.slopeWomenWhiteTee,
          course.slopeWomenYellowTee, course.slopeWomenBlueTee, course.slopeWomenRedTee,
          course.ratingWomenWhiteTee, course.ratingWomenYellowTee, course.ratingWomenBlueTee,
          course.ratingWomenRedTee})
        out.number(value);
    for (const PlayerData& player : round.player) {
        out.text(player.playerName);
        out.text(player.playerFirstName);
        out.text(player.playerLastName);
        out.text(player.playerEmail);
        out.text(player.playerGender);
        out.number(player.playerHcp);
        out.text(player.playerTee);
        out.number(player.playerExtraStrokes);
        for (int h = 0; h < HOLES; ++h) {
            out.entry(player.playerExtraStrokesPerHole[h]);
            out.entry(player.playerScore[h]);
            out.entry(player.playerScoreComplete[h]);
            out.entry(player.playerPutts[h]);
            out.entry(player.playerGir[h]);
            out.entry(player.playerStableford[h]);
            out.entry(player.playerToPar[h]);
            out.entry(player.playerPenalties[h]);
            out.entry(player.playerSandSaves[h]);
            out.entry(player.playerFwHit[h]);
        }
    }
    return out.take();
}

// Overwrites the round in place and never refuses a text. The caller learns from the result
// whether the layout was intact and how many tokens came in.
Reading readDataString(const QString& text, RoundData& round) {
    const Reader in(text);
    const QString empty = QStringLiteral("");
    // A null string, given to names and similar fields that are missing, while other text fields
    // fall back to the empty one.
    const QString none;

    // The one field that keeps its old value when the text has none, so a damaged text does not
    // wipe the round's key.
    if (in.has(0) && !in.text(0, empty).isEmpty()) round.roundkey = in.text(0, empty);
    round.date = in.text(1, empty);
    round.time = in.text(2, empty);
    // A missing or unreadable count reads as 0 and is raised to 1, so the round has at least one
    // hole.
    round.numberOfHoles = std::clamp<long long>(in.whole(3), 1, RoundLimits::MAX_HOLES);
    round.currentHole = std::clamp<long long>(in.whole(4), 1, RoundLimits::MAX_HOLES);
    const long long currentPlayer = in.whole(5);
    round.playedHoles = in.real(6);
    round.courseName = in.text(7, none);
    round.numberOfPlayers =
        static_cast<int>(std::clamp<long long>(in.whole(8), 1, RoundLimits::MAX_PLAYERS));
    // Clamped only now because the limit depends on the player count: player 3 in a round of 2
    // becomes 1, the last valid slot.
    round.currentPlayer = std::clamp<long long>(currentPlayer, 0, round.numberOfPlayers - 1);

    CourseData& course = round.course;
    course.courseName = in.text(9, empty);
    course.numberOfHoles =
        static_cast<int>(std::clamp<long long>(in.whole(10), 1, RoundLimits::MAX_HOLES));
    // The loop below assigns by index, so both lists must first have their full length.
    course.par.resize(HOLES);
    course.index.resize(HOLES);
    for (int i = 0; i < HOLES; ++i) {
        // Two pairs per hole: for i = 3 the par is 6 pairs after the first one and the index 7.
        const int pair = valuePair(PAR_TOKEN) + 2 * i;
        course.par[i] = in.entry(pair, HoleValue(0));
        course.index[i] = in.entry(pair + 1, HoleValue(0));
    }
    course.courseParTotal = in.wholeInt(valuePair(PAR_TOTAL_TOKEN));
    course.numberOfCoordinates = RoundLimits::clampPoints(in.whole(valuePair(PAR_TOTAL_TOKEN) + 1));
    for (int j = 0; j < POINTS; ++j) {
        // The token distance between points is turned into a pair number; the offsets added to it
        // follow POINT_LABELS.
        const int base = valuePair(POINT_TOKEN + POINT_TOKENS * j);
        CourseCoordinates& point = course.courseCoords[j];
        point.coordinateHoleNumber = in.wholeInt(base);
        point.coordinateObject = in.text(base + 1, empty);
        point.coordinateOnObject = in.text(base + 2, empty);
        point.coordinateSideFW = in.text(base + 3, empty);
        point.coordinateDescription = in.text(base + 4, empty);
        point.coordinateLatNS = in.text(base + 5, empty);
        point.coordinateLongEW = in.text(base + 6, empty);
        point.coordinateLat = in.real(base + 7);
        point.coordinateLong = in.real(base + 8);
        point.distance = in.real(base + 9);
    }
    // Runs through the pairs in step with the pointers, so the order of slopesAndRatings() decides
    // which field gets which value.
    int slope = valuePair(SLOPE_TOKEN);
    for (double* value : course.slopesAndRatings())
        *value = in.real(slope++);

    for (int p = 0; p < PLAYERS; ++p) {
        const int base = valuePair(PLAYER_TOKEN + PLAYER_TOKENS * p);
        PlayerData& player = round.player[p];
        player.playerName = in.text(base, none);
        player.playerFirstName = in.text(base + 1, none);
        player.playerLastName = in.text(base + 2, none);
        player.playerEmail = in.text(base + 3, none);
        player.playerGender = in.text(base + 4, none);
        player.playerHcp = in.handicap(base + 5);
        player.playerTee = in.text(base + 6, none);
        player.playerExtraStrokes = in.wholeInt(base + 7);
        // Pointers to the player's own arrays, so writing through them fills the round directly.
        const auto arrays = player.holeArrays();
        for (int h = 0; h < HOLES; ++h) {
            const int hole =
                valuePair(PLAYER_TOKEN + PLAYER_TOKENS * p + PLAYER_HOLE_TOKEN + HOLE_TOKENS * h);
            for (int f = 0; f < static_cast<int>(arrays.size()); ++f) {
                PlayerData::HoleArray& array = *arrays[f];
                // The array's address tells which one is being filled: the completion marks are
                // read as flags, and a missing fairway entry becomes -10, the value for nothing
                // recorded, since 0 would count as a hit.
                if (&array == &player.playerScoreComplete)
                    array[h] = in.flag(hole + f);
                else
                    array[h] =
                        in.entry(hole + f, HoleValue(&array == &player.playerFwHit ? -10 : 0));
            }
        }
    }
    return in.reading();
}

// Takes a text that is already built, so a caller that has one need not create it again. The order
// of the four values is what the bound parameters rely on.
QVariantList saveRoundValues(const RoundData& round, const QString& dataText) {
    return {round.roundkey, round.date, round.courseName, dataText};
}

QVariantList saveRoundValues(const RoundData& round) {
    return saveRoundValues(round, CreateDataString(round));
}

} // namespace RoundText
