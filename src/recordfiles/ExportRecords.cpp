/*
 * Reads comma-separated export files of trade dates and players and turns each record into an
 * ApdRecord. ExportReader walks a text, or a file piece by piece, and next() collects the fixed
 * number of fields its kind has; buildExportRecord then places those fields by kind.
 * countExportRecords runs the same reader, so a count follows the same record boundaries as an
 * import. Names written first name first pass through Split_Full_Name, which leaves their parts in
 * the shared Parsed.
 */
#include "recordfiles/ExportRecords.h"

#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"

#include <algorithm>

namespace recordfiles {

namespace {

// Field k (1-based) of a record, "" when it was not read.
QString field(const QStringList& fields, int k)
{
    // Takes the 1-based column numbers used throughout this file; a number outside the list gives
    // an empty text instead of an invalid access.
    return k >= 1 && k <= fields.size() ? fields.at(k - 1) : QString();
}

int birthFieldNumber(ExportKind kind)
{
    switch (kind) {
    case ExportKind::FirstTradeDates:
        return 2;
    case ExportKind::BaseballPitchers:
        return 3;
    default:
        return 6;
    }
}

// A date field as "yyyy-mm-dd" when it is a date, else as written.
QString sortableOrAsWritten(const QString& text)
{
    const auto date = typedDate(text);
    return date ? sortDateText(date->date()) : text;
}

void setNumeric(ApdRecord& r, int entry, const QString& data, const char* label)
{
    // entry is 1-based like the file format and must be 1 to 30, as it is not checked here.
    r.NumericData[entry - 1].Data = data;
    r.NumericData[entry - 1].Comment = QString::fromLatin1(label);
}

QString ratio(double numerator, double ip)
{
    // Divides without a test, so ip must not be 0; fillPitcher calls it only for ip above 0.
    return platform::Format(numerator / ip, QStringLiteral("0.00"));
}

void fillPitcher(ApdRecord& r, const QStringList& f)
{
    // Fields 7..23: GS, CG, GF, W, L, Sv, Sho, IP, H, R, ER, HR, BB, K, HBP, BK, WP.
    static const char* const statistics[17]
        = { "GS", "CG", "GF", "W", "L", "Sv", "Sho", "IP", "H", "R", "ER", "HR", "BB", "K", "HBP", "BK", "WP" };
    const QString ipText = field(f, 14);
    const double ip = platform::Val(ipText);
    // Without innings there is no ratio, and entries 1, 3, 4 and 5 stay blank, labels included.
    // With 2 earned runs (field 17) in 6 innings the first is 2 * 9 / 6, "3.00".
    if (ip > 0) {
        setNumeric(r, 1, ratio(platform::Val(field(f, 17)) * 9, ip), "ERA");
        setNumeric(r, 3, ratio(platform::Val(field(f, 20)), ip), "K/IP");
        setNumeric(r, 4, ratio(platform::Val(field(f, 15)), ip), "H/IP");
        setNumeric(r, 5, ratio(platform::Val(field(f, 19)), ip), "BB/IP");
    }
    setNumeric(r, 2, ipText, "IP");
    setNumeric(r, 6, field(f, 8), "CG");
    setNumeric(r, 7, field(f, 13), "Sho");
    const QString game = sortableOrAsWritten(field(f, 4));
    setNumeric(r, 10, game, "Game Date");
    setNumeric(r, 11, game, "Game Date");
    setNumeric(r, 12, field(f, 5), "Team");
    setNumeric(r, 13, field(f, 6), "Opponent");
    // Fields 7 to 23 go to entries 14 to 30, and 30 is the last entry of NumericData: another
    // statistic would not fit. IP, CG and Sho are thus stored twice, here and in entries 2, 6 and
    // 7.
    for (int k = 0; k < 17; ++k)
        setNumeric(r, 14 + k, field(f, 7 + k), statistics[k]);
    r.HistoricalDates[0].DateText = game;
    r.HistoricalDates[0].Comment = QStringLiteral("Game Date");
}

} // namespace

// The number of columns that make up one record. ExportReader cuts records by this count, so it
// must match the file's layout exactly.
int exportFieldCount(ExportKind kind)
{
    switch (kind) {
    case ExportKind::FirstTradeDates:
        return 2;
    case ExportKind::BaseballPitchers:
        return 23;
    case ExportKind::MLBPlayers:
        return 7;
    case ExportKind::NBAPlayers:
    case ExportKind::NFLPlayers:
        return 8;
    case ExportKind::NHLPlayers:
        return 6;
    }
    return 0;
}

bool exportHasHeader(ExportKind kind)
{
    return kind != ExportKind::FirstTradeDates;
}

ExportReader::ExportReader(const QByteArray& bytes, ExportKind kind)
    : ExportReader(platform::decodeOutsideText(bytes).text, kind)
{ }

ExportReader::ExportReader(const QString& text, ExportKind kind)
    : text_(text)
    , count_(exportFieldCount(kind))
{ }

// Keeps a pointer, so the file must outlive the reader. text_ starts empty, and the first call of
// more() fetches the first piece.
ExportReader::ExportReader(platform::OutsideTextFile& file, ExportKind kind)
    : file_(&file)
    , count_(exportFieldCount(kind))
{ }

// Makes sure text_[pos_] is a character that can be read, fetching the next piece of the file when
// the current one is used up. Each access to text_[pos_] in this class follows a call that
// returned true; false means the end of the input.
bool ExportReader::more()
{
    // A loop, not a single test, because a fetched piece may itself be empty.
    while (pos_ >= text_.size()) {
        if (!file_ || !file_->next(text_)) {
            text_.clear();
            pos_ = 0;
            return false;
        }
        pos_ = 0;
    }
    return true;
}

bool ExportReader::atLineEnd()
{
    return more() && (text_[pos_] == u'\r' || text_[pos_] == u'\n');
}

void ExportReader::skipLineEnd()
{
    // Takes "\r", "\n" or the pair as one line end. more() is asked again between the two because
    // the pair may be split across two pieces.
    if (more() && text_[pos_] == u'\r')
        ++pos_;
    if (more() && text_[pos_] == u'\n')
        ++pos_;
}

// Appends characters to value up to the first stop, which stays unread, or to the end of the
// input. It may run across several pieces.
void ExportReader::takeUntil(std::initializer_list<char16_t> stops, QString& value)
{
    while (more()) {
        // Taken anew in each round, since more() may have replaced text_ and left the earlier
        // pointer invalid.
        const char16_t* const piece = reinterpret_cast<const char16_t*>(text_.constData());
        const qsizetype start = pos_, n = text_.size();
        qsizetype end = start;
        while (end < n && std::find(stops.begin(), stops.end(), piece[end]) == stops.end())
            ++end;
        // Once value holds Max_Export_Field characters, nothing more is appended, but the position
        // still moves on. An overlong field is cut and the fields after it stay in step.
        value.append(QStringView(piece + start, std::min(end - start, Max_Export_Field - value.size())));
        pos_ = end;
        if (end < n)
            return;
    }
}

// Reads one field together with the comma or line end after it, so the next call starts at the
// following field.
QString ExportReader::field()
{
    while (more() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    QString value;
    if (more() && text_[pos_] == u'"') {
        ++pos_;
        // Only a quote stops this, so commas, line breaks and blanks inside quotes belong to the
        // value: "Doe, J" in quotes is one field.
        takeUntil({ u'"' }, value);
        if (more())
            ++pos_; // the closing quote
        // Anything between the closing quote and the separator is dropped.
        QString dropped;
        takeUntil({ u',', u'\r', u'\n' }, dropped);
    } else {
        takeUntil({ u',', u'\r', u'\n' }, value);
        // Trailing blanks are cut only from unquoted fields; leading ones were skipped before the
        // value began.
        qsizetype end = value.size();
        while (end > 0 && (value[end - 1] == u' ' || value[end - 1] == u'\t'))
            --end;
        value.truncate(end);
    }
    // Two commas in a row give an empty field, because only one separator is taken each time.
    if (more() && text_[pos_] == u',')
        ++pos_;
    else
        skipLineEnd();
    return value;
}

ExportReader::Result ExportReader::next(QStringList& fields)
{
    fields.clear();
    // Blank lines (and blanks) before a record are no part of it.
    while (more() && (atLineEnd() || text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    if (!more())
        return Result::End;
    // A record is count_ fields, not a line. With two columns, "a" on one line and "b" on the next
    // form one record, and a third value on a line begins the next record.
    while (fields.size() < count_) {
        // The input ended inside a record; fields then holds the part that was read.
        if (!more())
            return Result::Incomplete;
        fields << field();
    }
    return Result::Record;
}

namespace {

std::int32_t countRecords(ExportReader& reader, ExportKind kind)
{
    QStringList fields;
    std::int32_t count = 0;
    // An incomplete last record ends the loop just as the end of the input does, and is not
    // counted.
    while (reader.next(fields) == ExportReader::Result::Record)
        ++count;
    // The header was read as a record of its own, so a file of a header and 3 players gives 4 - 1
    // = 3. An empty file stays at 0.
    if (exportHasHeader(kind) && count > 0)
        --count;
    return count;
}

} // namespace

std::int32_t countExportRecords(const QByteArray& bytes, ExportKind kind)
{
    return countExportRecords(platform::decodeOutsideText(bytes).text, kind);
}

std::int32_t countExportRecords(const QString& text, ExportKind kind)
{
    ExportReader reader(text, kind);
    return countRecords(reader, kind);
}

std::int32_t countExportRecords(platform::OutsideTextFile& file, ExportKind kind)
{
    // An earlier reader may have moved the file. Counting leaves it read to its end, so it has to
    // be rewound again before the records are imported.
    file.rewind();
    ExportReader reader(file, kind);
    return countRecords(reader, kind);
}

QString exportRecordName(ExportKind kind, const QStringList& fields)
{
    switch (kind) {
    case ExportKind::FirstTradeDates:
        return field(fields, 1);
    case ExportKind::BaseballPitchers:
        return field(fields, 1) + u' ' + field(fields, 2);
    case ExportKind::NFLPlayers:
        return field(fields, 3);
    case ExportKind::MLBPlayers:
    case ExportKind::NBAPlayers:
        // This also overwrites Parsed. The NFL names above are returned as written, since that
        // column is handled as "last, first" already.
        return Split_Full_Name(field(fields, 3));
    case ExportKind::NHLPlayers:
        return Split_Full_Name(field(fields, 2));
    }
    return QString();
}

QString exportBirthField(ExportKind kind, const QStringList& fields)
{
    return field(fields, birthFieldNumber(kind));
}

// Fills r from the fields of one record. False means the date field holds text that is not a date;
// r then has its key and number but no name, and should not be stored.
bool buildExportRecord(ExportKind kind, const QStringList& f, std::int32_t n, ApdRecord& r)
{
    // Clears what the caller's r held before, so that fields this kind does not set stay empty.
    r = ApdRecord {};
    r.RecordKey = Generate_Record_Key();
    r.MemberNumber = QString::number(n);

    // The birth (first trade) date: empty (for NFL also "//") is unknown, 31 December 1899.
    const QString birth = exportBirthField(kind, f);
    const bool unknown = birth.trimmed().isEmpty() || (kind == ExportKind::NFLPlayers && birth.trimmed() == u"//");
    ChartDataBlock& c = r.ChartData[0];
    if (unknown) {
        // Assigning an empty text fills the field with ten blanks, where an untouched field would
        // hold zero bytes.
        c.BirthDate_for_Sorting = QString();
        // Serial 1 is one day after 30 December 1899. It differs from 0, which stands for no date.
        c.BirthDate = 1;
    } else {
        const auto date = typedDate(birth);
        if (!date)
            return false;
        c.BirthDate_for_Sorting = sortDateText(date->date());
        // Midnight gives a whole serial, such as 2.0 for 1 January 1900; the time of day is kept
        // apart in BirthHour, BirthMinute and BirthAM_PM.
        c.BirthDate = platform::toDateSerial(QDateTime(date->date(), QTime(0, 0)));
    }
    const bool trade = kind == ExportKind::FirstTradeDates;
    // On the 12-hour clock, 12 with "PM" is noon, the time given to players; first trades get 10
    // AM.
    c.BirthHour = trade ? 10 : 12;
    c.BirthMinute = 0;
    c.BirthAM_PM = trade ? QStringLiteral("AM") : QStringLiteral("PM");
    c.BirthTZ = trade ? 5.0f : 6.0f;

    switch (kind) {
    case ExportKind::FirstTradeDates:
        r.PrimaryName = field(f, 1);
        r.HistoricalDates[0].DateText = sortableOrAsWritten(birth);
        r.HistoricalDates[0].Comment = QStringLiteral("First trade date");
        break;
    case ExportKind::BaseballPitchers:
        r.PrimaryName = field(f, 1) + u' ' + field(f, 2);
        r.FirstName = field(f, 2);
        r.LastName = field(f, 1);
        fillPitcher(r, f);
        break;
    case ExportKind::NFLPlayers: {
        const QString name = field(f, 3);
        // "Doe, J" gives last name "Doe" and first name "J", the blank after the comma trimmed. A
        // name without a comma becomes the last name whole.
        const qsizetype comma = name.indexOf(u',');
        r.PrimaryName = name;
        r.FirstName = comma < 0 ? QString() : platform::trimBlanks(name.mid(comma + 1));
        r.LastName = comma < 0 ? name : name.left(comma);
        break;
    }
    case ExportKind::MLBPlayers:
    case ExportKind::NBAPlayers:
    case ExportKind::NHLPlayers:
        // Must come before the next two lines: it splits the name and so fills Parsed with the
        // parts of this record.
        r.PrimaryName = exportRecordName(kind, f);
        r.FirstName = Parsed.Parsed_First_Name;
        r.LastName = Parsed.Parsed_Last_Name;
        break;
    }

    const bool nhl = kind == ExportKind::NHLPlayers;
    switch (kind) {
    case ExportKind::MLBPlayers:
    case ExportKind::NBAPlayers:
    case ExportKind::NFLPlayers:
    case ExportKind::NHLPlayers:
        setNumeric(r, 1, field(f, 1), "Team");
        // NHL files have position and number in columns 3 and 4. The other three have the number
        // in 2 and the position in 4, and entries 2 and 3 come out alike for all.
        setNumeric(r, 2, field(f, nhl ? 4 : 2), "Number");
        setNumeric(r, 3, field(f, nhl ? 3 : 4), "Position");
        setNumeric(r, 4, field(f, 5), "Weight");
        break;
    default:
        break;
    }
    if (kind == ExportKind::MLBPlayers)
        setNumeric(r, 5, field(f, 7), "Bats/Throws");
    if (kind == ExportKind::NBAPlayers) {
        setNumeric(r, 5, field(f, 7), "From");
        setNumeric(r, 6, field(f, 8), "Years in league");
    }
    if (kind == ExportKind::NFLPlayers) {
        // NFL files hold these two columns in the opposite order to NBA files, so the field
        // numbers are swapped to give entries 5 and 6 the same meaning in both.
        setNumeric(r, 5, field(f, 8), "From");
        setNumeric(r, 6, field(f, 7), "Years in league");
    }
    return true;
}

} // namespace recordfiles
