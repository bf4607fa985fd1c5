// The database creators: each shipped sample export becomes a database whose records
// carry the fields of their kind; bad birth dates and exports cut short stop the fill with
// the failure message and keep the complete records; a cancel changes nothing.
#include "DatabaseFixture.h"
#include "chartdata/ChartDataState.h"
#include "database/DatabaseCreators.h"
#include "database/DatabaseState.h"
#include "database/display_personal.h"
#include "forms/Forms.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "recordfiles/ExportRecords.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/FullDisk.h"
#include "tests/kit/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

using namespace database;
using dbtest::settle;

namespace {

double serial(int y, int m, int d)
{
    return platform::toDateSerial(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

QString entryData(const recordfiles::ApdRecord& r, int entry)
{
    return r.NumericData[entry - 1].Data.trimmed();
}

QString entryLabel(const recordfiles::ApdRecord& r, int entry)
{
    return r.NumericData[entry - 1].Comment.trimmed();
}

} // namespace

class Creators : public dbtest::ProgramTest {
protected:
    // Runs a creator menu item on an export, accepting the proposed count; returns the
    // new database's records.
    QList<recordfiles::ApdRecord> create(const char* item, const QString& exportPath, const QString& apdName,
        std::optional<QString> count = std::nullopt)
    {
        ui_.answerFileDialog(exportPath);
        ui_.answerFileDialog(dbFile(apdName));
        // The count typed, or the proposal accepted (the input box's default text).
        platform::UiHandlers& h = platform::uiHandlers();
        const auto recorder = h.inputBox;
        h.inputBox = [&](const QString& prompt, const QString& title, const QString& def) {
            proposed_ = def;
            recorder(prompt, title, def);
            return std::optional<QString>(count ? *count : def);
        };
        kit::trigger(QString::fromLatin1(item));
        h.inputBox = recorder;
        settle();
        return dbtest::readRecords(dbFile(apdName));
    }
    QString sample(const char* name) const
    {
        return folder_.file(QStringLiteral("DatabaseFiles/") + QString::fromLatin1(name));
    }
    void writeExport(const QString& name, const QByteArray& text)
    {
        folder_.write(QStringLiteral("DatabaseFiles/") + name, text);
    }
    QString proposed_;
};

TEST_F(Creators, FirstTradeDates)
{
    const auto records = create("mnuCreateFTDDatabase", sample("sample_first_trade_dates.txt"), "ftd.apd");
    EXPECT_EQ(proposed_, QStringLiteral("8"));
    ASSERT_EQ(records.size(), 8);
    const recordfiles::ApdRecord& r = records[0];
    EXPECT_EQ(r.PrimaryName.trimmed(), QStringLiteral("Alder Robotics, Inc."));
    EXPECT_EQ(r.FirstName.text(), QString());
    EXPECT_EQ(r.MemberNumber.text(), QStringLiteral("1     "));
    const recordfiles::ChartDataBlock& c = r.ChartData[0];
    EXPECT_EQ(c.BirthDate.value(), serial(1994, 3, 15));
    EXPECT_EQ(c.BirthDate_for_Sorting.text(), QStringLiteral("1994-03-15"));
    EXPECT_EQ(c.BirthHour, 10);
    EXPECT_EQ(c.BirthMinute, 0);
    EXPECT_EQ(c.BirthAM_PM.text(), QStringLiteral("AM"));
    EXPECT_EQ(c.BirthTZ.value(), 5.0f);
    EXPECT_EQ(r.HistoricalDates[0].DateText.text(), QStringLiteral("1994-03-15"));
    EXPECT_EQ(r.HistoricalDates[0].Comment.trimmed(), QStringLiteral("First trade date"));
    EXPECT_EQ(records[7].MemberNumber.trimmed(), QStringLiteral("8"));
    EXPECT_NE(records[0].RecordKey.text(), records[1].RecordKey.text());
    // The new database is open in the personal window.
    auto* p = forms::loadedForm<display_personal>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Alder Robotics, Inc."));
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 8);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(Creators, BaseballPitchers)
{
    const auto records = create("mnuCreateBBPitchersDatabase", sample("sample_pitchers.csv"), "pitchers.apd");
    EXPECT_EQ(proposed_, QStringLiteral("9"));
    ASSERT_EQ(records.size(), 9);
    // Hallorann, game 2: 9 IP, 0 ER, 10 K, 4 H, 1 BB.
    const recordfiles::ApdRecord& r = records[1];
    EXPECT_EQ(r.PrimaryName.trimmed(), QStringLiteral("Hallorann Wes"));
    EXPECT_EQ(r.FirstName.trimmed(), QStringLiteral("Wes"));
    EXPECT_EQ(r.LastName.trimmed(), QStringLiteral("Hallorann"));
    EXPECT_EQ(r.ChartData[0].BirthDate.value(), serial(1991, 7, 9));
    EXPECT_EQ(r.ChartData[0].BirthHour, 12);
    EXPECT_EQ(r.ChartData[0].BirthAM_PM.text(), QStringLiteral("PM"));
    EXPECT_EQ(r.ChartData[0].BirthTZ.value(), 6.0f);
    const struct {
        int entry;
        const char* data;
        const char* label;
    } entries[] = { { 1, "0.00", "ERA" }, { 2, "9", "IP" }, { 3, "1.11", "K/IP" }, { 4, "0.44", "H/IP" },
        { 5, "0.11", "BB/IP" }, { 6, "1", "CG" }, { 7, "1", "Sho" }, { 8, "", "" }, { 9, "", "" },
        { 10, "2023-04-08", "Game Date" }, { 11, "2023-04-08", "Game Date" }, { 12, "Harbor Gulls", "Team" },
        { 13, "Ridge Foxes", "Opponent" }, { 14, "1", "GS" }, { 21, "9", "IP" }, { 24, "0", "ER" }, { 27, "10", "K" },
        { 30, "0", "WP" } };
    for (const auto& e : entries) {
        EXPECT_EQ(entryData(r, e.entry), QString::fromLatin1(e.data)) << e.entry;
        EXPECT_EQ(entryLabel(r, e.entry), QString::fromLatin1(e.label)) << e.entry;
    }
    EXPECT_EQ(r.HistoricalDates[0].DateText.text(), QStringLiteral("2023-04-08"));
    EXPECT_EQ(r.HistoricalDates[0].Comment.trimmed(), QStringLiteral("Game Date"));
    // 3 ER in 9 IP would be 3.00; here 2 ER in 6 IP and 7 K in 6 IP.
    EXPECT_EQ(entryData(records[0], 1), QStringLiteral("3.00"));
    EXPECT_EQ(entryData(records[0], 3), QStringLiteral("1.17"));
    // Sorensby's third game: IP 0, so no ratios and no division.
    const recordfiles::ApdRecord& zero = records[6];
    EXPECT_EQ(zero.LastName.trimmed(), QStringLiteral("Sorensby"));
    for (int entry : { 1, 3, 4, 5 }) {
        EXPECT_EQ(entryData(zero, entry), QString()) << entry;
        EXPECT_EQ(entryLabel(zero, entry), QString()) << entry;
    }
    EXPECT_EQ(entryData(zero, 2), QStringLiteral("0"));
}

TEST_F(Creators, PlayersOfTheFourLeagues)
{
    // MLB: names turned round, "Bats/Throws" in entry 5, an empty birth date.
    auto mlb = create("mnuCreateMLBPlayersDatabase", sample("sample_mlb_players.csv"), "mlb.apd");
    ASSERT_EQ(mlb.size(), 7);
    EXPECT_EQ(mlb[0].PrimaryName.trimmed(), QStringLiteral("Arden, Casey"));
    EXPECT_EQ(mlb[0].FirstName.trimmed(), QStringLiteral("Casey"));
    EXPECT_EQ(mlb[0].LastName.trimmed(), QStringLiteral("Arden"));
    EXPECT_EQ(entryData(mlb[0], 1), QStringLiteral("Harbor Gulls"));
    EXPECT_EQ(entryData(mlb[0], 2), QStringLiteral("7"));
    EXPECT_EQ(entryData(mlb[0], 3), QStringLiteral("SS"));
    EXPECT_EQ(entryData(mlb[0], 4), QStringLiteral("180"));
    EXPECT_EQ(entryData(mlb[0], 5), QStringLiteral("R/R"));
    EXPECT_EQ(entryLabel(mlb[0], 5), QStringLiteral("Bats/Throws"));
    EXPECT_EQ(entryLabel(mlb[0], 6), QString());
    // Three words: the first is the first name; one word: no first name.
    EXPECT_EQ(mlb[2].PrimaryName.trimmed(), QStringLiteral("Delaney Tull, Mack"));
    EXPECT_EQ(mlb[2].LastName.trimmed(), QStringLiteral("Delaney Tull"));
    EXPECT_EQ(mlb[3].PrimaryName.trimmed(), QStringLiteral("Ravindra"));
    EXPECT_EQ(mlb[3].FirstName.trimmed(), QString());
    EXPECT_EQ(mlb[3].LastName.trimmed(), QStringLiteral("Ravindra"));
    // Empty birth date: 31 December 1899 and a blank sort text, the athletes' time.
    EXPECT_EQ(mlb[5].ChartData[0].BirthDate.value(), 1);
    EXPECT_EQ(mlb[5].ChartData[0].BirthDate_for_Sorting.text(), QStringLiteral("          "));
    EXPECT_EQ(mlb[5].ChartData[0].BirthHour, 12);

    // NBA: "From" (with its quoted comma) and "Years in league".
    auto nba = create("mnuCreateNBAPlayersDatabase", sample("sample_nba_players.csv"), "nba.apd");
    ASSERT_EQ(nba.size(), 6);
    EXPECT_EQ(entryData(nba[2], 5), QStringLiteral("Marlow Tech, Upper Division"));
    EXPECT_EQ(entryLabel(nba[2], 5), QStringLiteral("From"));
    EXPECT_EQ(entryData(nba[2], 6), QStringLiteral("3"));
    EXPECT_EQ(entryLabel(nba[2], 6), QStringLiteral("Years in league"));

    // NFL: the name as read, "//" as no birth date, the last two fields swapped into place.
    auto nfl = create("mnuCreateNFLPlayersDatabase", sample("sample_nfl_players.csv"), "nfl.apd");
    ASSERT_EQ(nfl.size(), 6);
    EXPECT_EQ(nfl[0].PrimaryName.trimmed(), QStringLiteral("Tull, Jerome"));
    EXPECT_EQ(nfl[0].FirstName.trimmed(), QStringLiteral("Jerome"));
    EXPECT_EQ(nfl[0].LastName.trimmed(), QStringLiteral("Tull"));
    EXPECT_EQ(nfl[1].PrimaryName.trimmed(), QStringLiteral("Okafor,  Bennett"));
    EXPECT_EQ(nfl[1].FirstName.text(), QStringLiteral("Bennett").leftJustified(20));
    EXPECT_EQ(nfl[3].ChartData[0].BirthDate.value(), 1);
    EXPECT_EQ(nfl[5].FirstName.trimmed(), QString());
    EXPECT_EQ(nfl[5].LastName.trimmed(), QStringLiteral("Ostrander"));
    EXPECT_EQ(entryData(nfl[0], 5), QStringLiteral("Westbrook State"));
    EXPECT_EQ(entryData(nfl[0], 6), QStringLiteral("7"));

    // NHL: name second, number fourth, four numeric entries.
    auto nhl = create("mnuCreateNHLPlayersDatabase", sample("sample_nhl_players.csv"), "nhl.apd");
    ASSERT_EQ(nhl.size(), 6);
    EXPECT_EQ(nhl[0].PrimaryName.trimmed(), QStringLiteral("Solvang, Henrik"));
    EXPECT_EQ(entryData(nhl[0], 2), QStringLiteral("19"));
    EXPECT_EQ(entryData(nhl[0], 3), QStringLiteral("C"));
    EXPECT_EQ(entryLabel(nhl[0], 4), QStringLiteral("Weight"));
    EXPECT_EQ(entryLabel(nhl[0], 5), QString());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(Creators, ABadBirthDateStopsTheFillAndKeepsTheGoodRecords)
{
    writeExport(QStringLiteral("bad.csv"),
        "Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
        "Harbor Gulls,7,Casey Arden,SS,180,1996-08-14,R/R\r\n"
        "Harbor Gulls,8,Dell Fisk,C,200,sometime,R/R\r\n"
        "Harbor Gulls,9,Ned Ober,P,190,1990-01-01,L/L\r\n");
    const auto records = create("mnuCreateMLBPlayersDatabase", dbFile(QStringLiteral("bad.csv")), "bad.apd");
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Arden, Casey"));
    // The bad record and the ones after it keep the blank contents.
    EXPECT_EQ(records[1].toBytes(), QByteArray(9349, '\0'));
    EXPECT_EQ(records[2].toBytes(), QByteArray(9349, '\0'));
    ASSERT_EQ(ui_.messages().size(), 1);
    const auto& m = ui_.messages()[0];
    EXPECT_EQ(m.title, QStringLiteral("Error in reading specified data file"));
    EXPECT_EQ(m.style, platform::vbCritical);
    EXPECT_EQ(m.prompt,
        QStringLiteral("Your data file has errors, so I cannot continue.\r\n\r\nThe last good record was:\r\nID = 1\r\n"
                       "Name = Arden, Casey\r\nBirthdate = 1996-08-14\r\n\r\nThe current bad record is:\r\nID = 2\r\n"
                       "Name = Fisk, Dell\r\nBirthdate = sometime\r\n\r\n"));
    // The database still opens in the personal window.
    EXPECT_NE(forms::loadedForm<display_personal>(), nullptr);
}

// A spreadsheet export today is UTF-8 (with or without its mark); older tools write single
// bytes. Each is read as written: the accents reach the record and the personal window.
// A character a record's single-byte text cannot hold becomes "?" and is named once.
TEST_F(Creators, ExportsAreReadInTheirEncoding)
{
    const QString rows = QStringLiteral("Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
                                        "Harbor Gulls,7,\u00c9lodie Marchetti,SS,180,1996-08-14,R/R\r\n"
                                        "Harbor Gulls,8,Luc\u00eda Ib\u00e1\u00f1ez,C,200,1995-02-03,R/R\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* database;
    } cases[] = {
        { "UTF-8", rows.toUtf8(), "utf8.apd" },
        { "UTF-8 with its mark", "\xef\xbb\xbf" + rows.toUtf8(), "marked.apd" },
        { "single bytes", rows.toLatin1(), "latin1.apd" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        writeExport(QStringLiteral("accents.csv"), c.bytes);
        const auto records = create("mnuCreateMLBPlayersDatabase", dbFile(QStringLiteral("accents.csv")), c.database);
        EXPECT_EQ(proposed_, QStringLiteral("2"));
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Marchetti, \u00c9lodie"));
        EXPECT_EQ(records[0].FirstName.trimmed(), QStringLiteral("\u00c9lodie"));
        EXPECT_EQ(records[1].PrimaryName.trimmed(), QStringLiteral("Ib\u00e1\u00f1ez, Luc\u00eda"));
        EXPECT_EQ(records[0].NumericData[0].Data.trimmed(), QStringLiteral("Harbor Gulls")) << "header dropped";
        auto* p = forms::loadedForm<display_personal>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Marchetti, \u00c9lodie"));
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    }

    // Beyond single bytes: written as "?", listed once for the two records that hold it.
    ui_.clear();
    writeExport(QStringLiteral("polish.csv"),
        QStringLiteral("Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
                       "Harbor Gulls,7,\u0141ukasz Nowak,SS,180,1996-08-14,R/R\r\n"
                       "\u0141\u00f3d\u017a,8,Jan \u015awi\u0105tek,C,200,1995-02-03,R/R\r\n")
            .toUtf8());
    const auto records = create("mnuCreateMLBPlayersDatabase", dbFile(QStringLiteral("polish.csv")), "pl.apd");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].PrimaryName.trimmed(), QStringLiteral("Nowak, ?ukasz"));
    EXPECT_EQ(records[1].NumericData[0].Data.trimmed(), QStringLiteral("?\u00f3d?"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Characters not kept"));
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith(
        QStringLiteral("\u0141 (U+0141), \u017a (U+017A), \u015a (U+015A), \u0105 (U+0105)")))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_NE(forms::loadedForm<display_personal>(), nullptr) << "the database still opens";
}

// An export in Windows-1252 (not UTF-8) is read as Windows-1252: its bytes 0x80 to 0x9F
// are letters and marks, not control characters. What a record cannot hold becomes "?"
// and is named once; no name holds a control character U+0080 to U+009F, also when a
// UTF-8 export carries one. (They used to land in the records as invisible control
// characters, without a word.)
TEST_F(Creators, WindowsExportsAreReadAsWindows1252)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* database;
        std::vector<const char*> names; // the primary names written
        QString lost; // the end of the message
    } cases[] = {
        { "Windows-1252",
            "Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
            "Harbor Gulls,7,Sean O\x92Neil,SS,180,1996-08-14,R/R\r\n"
            "\x8aibenik Sharks,8,\x8aimon \x8e\xe1k,C,200,1995-02-03,R/R\r\n"
            "Lake Ducks,9,Zo\xeb Ann\x81"
            "e,P,190,1990-01-01,L/L\r\n",
            "cp1252.apd", { "O?Neil, Sean", "?\xe1k, ?imon", "Ann?e, Zo\xeb" },
            QStringLiteral("\u2019 (U+2019), \u0160 (U+0160), \u017d (U+017D), U+0081") },
        { "UTF-8 holding control characters",
            QStringLiteral("Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
                           "Harbor Gulls,7,Sean O\u0092Neil,SS,180,1996-08-14,R/R\r\n"
                           "Lake Ducks,9,Zo\u00eb \u0141ak,P,190,1990-01-01,L/L\r\n")
                .toUtf8(),
            "c1.apd", { "O?Neil, Sean", "?ak, Zo\xeb" }, QStringLiteral("U+0092, \u0141 (U+0141)") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        writeExport(QStringLiteral("windows.csv"), c.bytes);
        const auto records = create("mnuCreateMLBPlayersDatabase", dbFile(QStringLiteral("windows.csv")), c.database);
        ASSERT_EQ(records.size(), int(c.names.size()));
        for (int k = 0; k < records.size(); ++k) {
            const recordfiles::ApdRecord& r = records[k];
            EXPECT_EQ(r.PrimaryName.trimmed(), QString::fromLatin1(c.names[std::size_t(k)])) << k;
            for (const QString& text : { r.PrimaryName.text(), r.FirstName.text(), r.NumericData[0].Data.text() })
                for (const QChar ch : text)
                    EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() < 0xA0)
                        << "record " << k << ": " << text.toStdString();
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Characters not kept"));
        EXPECT_TRUE(ui_.messages()[0].prompt.endsWith(c.lost)) << ui_.messages()[0].prompt.toStdString();
        auto* p = forms::loadedForm<display_personal>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtPrimaryName->text(), QString::fromLatin1(c.names[0]));
    }
}

TEST_F(Creators, AnExportCutShortNamesTheLastCompleteRecord)
{
    writeExport(QStringLiteral("cut.txt"), "Alpha Ltd,1990-01-02\r\nBeta Ltd,1991-02-03\r\nGamma Ltd");
    const auto records = create("mnuCreateFTDDatabase", dbFile(QStringLiteral("cut.txt")), "cut.apd");
    EXPECT_EQ(proposed_, QStringLiteral("2"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].PrimaryName.trimmed(), QStringLiteral("Beta Ltd"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(
        ui_.messages()[0].prompt.contains(QStringLiteral("The last good record was:\r\nID = 2\r\nName = Beta Ltd")));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(
        QStringLiteral("The current bad record is:\r\nID = 3\r\nName = Gamma Ltd\r\nBirthdate = \r\n")));
}

TEST_F(Creators, CancelsLeaveTheOpenDatabase)
{
    const QString open = dbFile(QStringLiteral("open.apd"));
    dbtest::writeRecords(open, { dbtest::person(QStringLiteral("Keep Me")) });
    ui_.answerFileDialog(open);
    kit::trigger(QStringLiteral("mnuFileOpenDB"));
    ASSERT_EQ(recordfiles::Current.Database_Record_Count, 1);

    // Cancel of the export dialog, of the count question and of the file dialog.
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuCreateMLBPlayersDatabase"));
    ui_.answerFileDialog(sample("sample_mlb_players.csv"));
    ui_.answerInputs({ std::nullopt });
    kit::trigger(QStringLiteral("mnuCreateMLBPlayersDatabase"));
    ui_.answerFileDialog(sample("sample_mlb_players.csv"));
    ui_.answerInputs({ QStringLiteral("7") });
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuCreateMLBPlayersDatabase"));

    EXPECT_EQ(recordfiles::Current.Database_Path, open);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 1);
    EXPECT_TRUE(recordfiles::Database_File().isOpen());
    EXPECT_EQ(recordfiles::Database_File().path(), open);
    // No database was made beside the open one and the shipped sample.
    EXPECT_EQ(QDir(folder_.file(QStringLiteral("DatabaseFiles"))).entryList({ QStringLiteral("*.apd") }),
        QStringList({ QStringLiteral("open.apd"), QStringLiteral("sample_people.apd") }));
}

// An export that cannot be read (a folder, a pipe a writer would feed 40 MB) is named with
// the reason before anything is asked: no count question, no database, no file left, the
// open database and the export remembered as they were, and nothing of the pipe read.
TEST_F(Creators, AnExportThatCannotBeReadIsNamedWithItsReasonAndLeavesNothing)
{
    const QString open = dbFile(QStringLiteral("open.apd"));
    dbtest::writeRecords(open, { dbtest::person(QStringLiteral("Keep Me")) });
    ui_.answerFileDialog(open);
    kit::trigger(QStringLiteral("mnuFileOpenDB"));
    ASSERT_EQ(recordfiles::Current.Database_Record_Count, 1);
    QDir(folder_.file(QStringLiteral("DatabaseFiles"))).mkdir(QStringLiteral("folder.csv"));
    QDir(folder_.file(QStringLiteral("DatabaseFiles"))).mkdir(QStringLiteral("folder.txt"));
    kit::FedPipe csvPipe(sample("pipe.csv"), 40 * 1024 * 1024);
    kit::FedPipe txtPipe(sample("pipe.txt"), 40 * 1024 * 1024);
    ASSERT_TRUE(csvPipe.made() && txtPipe.made());
    const struct {
        const char* item;
        const char* name;
        const char* reason;
    } cases[] = {
        { "mnuCreateNBAPlayersDatabase", "folder.csv", "it is a folder" },
        { "mnuCreateFTDDatabase", "folder.txt", "it is a folder" },
        { "mnuCreateNFLPlayersDatabase", "pipe.csv", "it is a pipe (FIFO), not an ordinary file" },
        { "mnuCreateFTDDatabase", "pipe.txt", "it is a pipe (FIFO), not an ordinary file" },
    };
    const auto csvBefore = chartdata::ChartFileDirs;
    const auto txtBefore = Choices;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(c.item), QLatin1String(c.name)).toStdString());
        const QStringList files = QDir(folder_.file(QStringLiteral("DatabaseFiles")))
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        ui_.clear();
        ui_.answerFileDialog(sample(c.name));
        kit::trigger(QLatin1String(c.item));
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("File not read"));
        EXPECT_EQ(ui_.messages()[0].prompt,
            QStringLiteral("The file %1 was not read: %2.").arg(sample(c.name), QLatin1String(c.reason)));
        EXPECT_TRUE(ui_.inputs().isEmpty());
        EXPECT_EQ(ui_.dialogs().size(), 1);
        EXPECT_EQ(QDir(folder_.file(QStringLiteral("DatabaseFiles")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            files);
        EXPECT_EQ(recordfiles::Current.Database_Path, open);
        EXPECT_EQ(recordfiles::Current.Database_Record_Count, 1);
        EXPECT_EQ(chartdata::ChartFileDirs.OutputNameFileCSV, csvBefore.OutputNameFileCSV);
        EXPECT_EQ(chartdata::ChartFileDirs.CSVFileParsedPathName, csvBefore.CSVFileParsedPathName);
        EXPECT_EQ(Choices.TXT_Path, txtBefore.TXT_Path);
        EXPECT_EQ(Choices.TXT_Folder, txtBefore.TXT_Folder);
    }
    EXPECT_LT(csvPipe.release(), 2 * 1024 * 1024) << "nothing read of the pipe";
    EXPECT_LT(txtPipe.release(), 2 * 1024 * 1024) << "nothing read of the pipe";
}

// An export that gives more than an export is read to is refused as too large, before
// anything is asked: one whose size says so when it is picked, and a special file whose size
// reads 0 but which gives without end (read no further than the limit and a block).
TEST_F(Creators, AnExportLargerThanItsLimitIsRefusedAsTooLarge)
{
    const QString sparse = sample("sparse.csv");
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(recordfiles::Max_Export_File_Bytes + 1));
    }
    struct Case {
        const char* item;
        QString path;
    };
    std::vector<Case> cases { { "mnuCreateNBAPlayersDatabase", sparse } };
    // The special file under the names the dialogs take (a link: the dialog adds the
    // extension to a name without one).
    if (const std::optional<QString> endless = kit::endlessEmptyFile()) {
        ASSERT_TRUE(QFile::link(*endless, sample("endless.csv")) && QFile::link(*endless, sample("endless.txt")));
        cases.push_back({ "mnuCreateNBAPlayersDatabase", sample("endless.csv") });
        cases.push_back({ "mnuCreateFTDDatabase", sample("endless.txt") });
    }
    const QString before = recordfiles::Current.Database_Path;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(c.item), c.path).toStdString());
        const QStringList files = QDir(folder_.file(QStringLiteral("DatabaseFiles"))).entryList(QDir::Files);
        const std::optional<qint64> readBefore = kit::bytesReadByProcess();
        ui_.clear();
        ui_.answerFileDialog(c.path);
        kit::trigger(QLatin1String(c.item));
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("File too large"));
        EXPECT_TRUE(ui_.messages()[0].prompt.contains(c.path)) << ui_.messages()[0].prompt.toStdString();
        EXPECT_TRUE(ui_.inputs().isEmpty());
        EXPECT_EQ(QDir(folder_.file(QStringLiteral("DatabaseFiles"))).entryList(QDir::Files), files);
        EXPECT_EQ(recordfiles::Current.Database_Path, before);
        if (const std::optional<qint64> readAfter = kit::bytesReadByProcess(); readBefore && readAfter)
            EXPECT_LT(*readAfter - *readBefore, recordfiles::Max_Export_File_Bytes + 4 * 1024 * 1024);
    }
}

TEST_F(Creators, ACountLargerThanTheExportLeavesBlankRecordsAtTheEnd)
{
    const auto records
        = create("mnuCreateNHLPlayersDatabase", sample("sample_nhl_players.csv"), "nhl10.apd", QStringLiteral("10"));
    ASSERT_EQ(records.size(), 10);
    EXPECT_EQ(records[5].PrimaryName.trimmed(), QStringLiteral("Frew, Callum"));
    EXPECT_EQ(records[6].toBytes(), QByteArray(9349, '\0'));
    const auto fewer
        = create("mnuCreateNHLPlayersDatabase", sample("sample_nhl_players.csv"), "nhl2.apd", QStringLiteral("2"));
    EXPECT_EQ(fewer.size(), 6);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 6);
}

// The records a creator writes past the blank ones make the file grow: before a byte is
// written, the larger count times the record length is compared with the free space of
// the new file's drive (a 128 KB file system here, room for 14 records).
TEST_F(Creators, ADatabaseTheDriveCannotHoldIsRefusedBeforeWriting)
{
    const kit::SmallFileSystem disk(128 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    QByteArray twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += QStringLiteral("Company %1,1/%2/1990\r\n").arg(i).arg(i).toLatin1();
    writeExport(QStringLiteral("twenty.txt"), twenty);
    const QString before = recordfiles::Current.Database_Path;
    // 3 blank records fit, the 20 data records written after them would not.
    ui_.answerFileDialog(sample("twenty.txt"));
    ui_.answerInputs({ QStringLiteral("3") });
    ui_.answerFileDialog(disk.file(QStringLiteral("big.apd")));
    kit::trigger(QStringLiteral("mnuCreateFTDDatabase"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Not enough space on drive"));
    EXPECT_TRUE(
        ui_.messages()[0].prompt.contains(QStringLiteral("would need 186,980 bytes (20 records of 9,349 bytes)")))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("No file was created.")));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(recordfiles::Current.Database_Path, before);

    // What fits is made: the 8 shipped records on the same drive.
    ui_.clear();
    ui_.answerFileDialog(sample("sample_first_trade_dates.txt"));
    ui_.answerInputs({ QStringLiteral("8") });
    ui_.answerFileDialog(disk.file(QStringLiteral("ftd.apd")));
    kit::trigger(QStringLiteral("mnuCreateFTDDatabase"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(dbtest::readRecords(disk.file(QStringLiteral("ftd.apd"))).size(), 8);
}

// An export of more records than a database is made with (99,999, the most the count
// question takes) is refused before anything is asked or written; one of exactly that
// many goes on to the question.
TEST_F(Creators, AnExportOfMoreThan99999RecordsIsRefusedBeforeWriting)
{
    const struct {
        const char* item;
        const char* name;
        QByteArray header, row;
        int rows;
        bool refused;
    } cases[] = {
        { "mnuCreateFTDDatabase", "ftd.txt", "", "Company,1/2/1990\r\n", 100000, true },
        { "mnuCreateMLBPlayersDatabase", "mlb.csv", "Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n",
            "Gulls,7,Casey Arden,SS,180,1996-08-14,R/R\r\n", 100000, true },
        { "mnuCreateFTDDatabase", "ftd.txt", "", "Company,1/2/1990\r\n", 99999, false },
    };
    const QString open = dbFile(QStringLiteral("open.apd"));
    dbtest::writeRecords(open, { dbtest::person(QStringLiteral("Keep Me")) });
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2 rows").arg(QLatin1String(c.item)).arg(c.rows).toStdString());
        writeExport(QLatin1String(c.name), c.header + c.row.repeated(c.rows));
        ui_.clear();
        ui_.answerFileDialog(open);
        kit::trigger(QStringLiteral("mnuFileOpenDB"));
        const QStringList files = QDir(folder_.file(QStringLiteral("DatabaseFiles"))).entryList(QDir::Files);
        ui_.clear();
        ui_.answerFileDialog(sample(c.name));
        ui_.answerInputs({ std::nullopt }); // the count question, when it comes, is cancelled
        kit::trigger(QLatin1String(c.item));
        if (c.refused) {
            ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Too many records"));
            EXPECT_EQ(ui_.messages()[0].prompt,
                QStringLiteral("The file %1 holds 100,000 records, but a database holds at most 99,999. No database "
                               "was created.")
                    .arg(sample(c.name)));
            EXPECT_TRUE(ui_.inputs().isEmpty());
        } else {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            ASSERT_EQ(ui_.inputs().size(), 1);
            EXPECT_EQ(ui_.inputs()[0].defaultText, QStringLiteral("99999"));
        }
        // Only the one file dialog, for the export; nothing written, the open database kept.
        EXPECT_EQ(ui_.dialogs().size(), 1);
        EXPECT_EQ(QDir(folder_.file(QStringLiteral("DatabaseFiles"))).entryList(QDir::Files), files);
        EXPECT_EQ(recordfiles::Current.Database_Path, open);
        EXPECT_EQ(recordfiles::Current.Database_Record_Count, 1);
        QFile::remove(sample(c.name));
    }
}

TEST(ExportReading, FieldsNotLinesMakeRecords)
{
    // A quoted comma stays in its field; a missing field shifts the next records; a
    // header-only export has no data records.
    const QByteArray text = "A,\"x, y\"\r\nB,\r\nC\r\n,D\r\n";
    recordfiles::ExportReader reader(text, recordfiles::ExportKind::FirstTradeDates);
    QStringList f;
    ASSERT_EQ(reader.next(f), recordfiles::ExportReader::Result::Record);
    EXPECT_EQ(f, (QStringList { "A", "x, y" }));
    ASSERT_EQ(reader.next(f), recordfiles::ExportReader::Result::Record);
    EXPECT_EQ(f, (QStringList { "B", "" }));
    ASSERT_EQ(reader.next(f), recordfiles::ExportReader::Result::Record);
    EXPECT_EQ(f, (QStringList { "C", "" }));
    EXPECT_EQ(reader.next(f), recordfiles::ExportReader::Result::Incomplete);
    EXPECT_EQ(f, (QStringList { "D" }));
    EXPECT_EQ(recordfiles::countExportRecords(
                  QByteArray("Team,Name,Position,Number,Weight,Birth date\r\n"), recordfiles::ExportKind::NHLPlayers),
        0);
    EXPECT_EQ(recordfiles::countExportRecords(QByteArray(), recordfiles::ExportKind::NHLPlayers), 0);
}

// Read from its file an export gives the records it gives read whole, whatever the size of
// the pieces the file is read in: a quoted field, a line end, a UTF-8 character or a
// blank line cut by a piece's end reads as it does whole. A field longer than any text of
// a record keeps its first 4096 characters and the record still ends where it does.
TEST(ExportReading, AFileReadPieceByPieceGivesTheRecordsOfTheWholeText)
{
    const QByteArray longName = QByteArray(10000, 'n');
    const QByteArray utf8 = QStringLiteral("Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
                                           "Gulls,12,\"\u00c9lodie, Ib\u00e1\u00f1ez\",P,200,4/1/1980,R/R\r\n"
                                           "\r\n  \r\n"
                                           "Comets, 7 ,\u0141ukasz \u015awi\u0105tek,C,190,,L/L\n"
                                           "\"Owls\" x,3,Ann,1B,180,1/2/1999,R/L\r")
                                .toUtf8()
        + "Owls,4," + longName + ",2B,170,2/3/1990,R/R\r\nBats,5,Cut";
    const QByteArray windows1252 = "Team,Number,Name,Position,Weight,Birth date,Bats/Throws\r\n"
                                   "Gulls,12,O\x92Neil \x8aimon,P,200,4/1/1980,R/R\r\n";
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("players.csv"));
    for (const QByteArray& bytes : { utf8, windows1252 }) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const auto records = [](recordfiles::ExportReader& reader) {
            QList<QStringList> out;
            QStringList fields;
            for (;;) {
                const auto result = reader.next(fields);
                out << (QStringList(result == recordfiles::ExportReader::Result::Record ? "record" : "end") + fields);
                if (result != recordfiles::ExportReader::Result::Record)
                    return out;
            }
        };
        recordfiles::ExportReader whole(bytes, recordfiles::ExportKind::MLBPlayers);
        const QList<QStringList> expected = records(whole);
        ASSERT_GE(expected.size(), 2);
        for (const qint64 block : { 4, 5, 7, 64, 1 << 20 }) {
            platform::OutsideTextFile file(path, block);
            recordfiles::ExportReader reader(file, recordfiles::ExportKind::MLBPlayers);
            EXPECT_EQ(records(reader), expected) << "blocks of " << block;
            EXPECT_EQ(recordfiles::countExportRecords(file, recordfiles::ExportKind::MLBPlayers),
                recordfiles::countExportRecords(bytes, recordfiles::ExportKind::MLBPlayers))
                << "blocks of " << block;
        }
    }
    recordfiles::ExportReader whole(utf8, recordfiles::ExportKind::MLBPlayers);
    const QList<QStringList> read = [&] {
        QList<QStringList> out;
        QStringList fields;
        while (whole.next(fields) == recordfiles::ExportReader::Result::Record)
            out << fields;
        return out;
    }();
    ASSERT_EQ(read.size(), 5);
    EXPECT_EQ(read[1][2], QStringLiteral("\u00c9lodie, Ib\u00e1\u00f1ez"));
    EXPECT_EQ(read[2][1], "7");
    EXPECT_EQ(read[3][0], "Owls");
    EXPECT_EQ(read[4][2], QString(recordfiles::Max_Export_Field, 'n'));
    EXPECT_EQ(read[4][3], "2B");
}
