// The name search, the name list, the database grid and the search-file export, driven as
// a user drives them on a small database: hits and their order, the record a click shows,
// the record a later save writes, the grid's run, headings and sorts, and search files
// decoded back with their seed and the lesson's alphabet.
#include "DatabaseFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/InputD.h"
#include "chartdata/TransferWindows.h"
#include "database/NameSearch.h"
#include "database/RecordDetailWindows.h"
#include "database/SearchFileExport.h"
#include "database/display_db_grid.h"
#include "database/display_personal.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListBox.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

using namespace database;
using dbtest::settle;

namespace {

double serial(int y, int m, int d)
{
    return platform::toDateSerial(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

QStringList items(const platform::ui::ListBox* list)
{
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

// A pitcher's game: ERA (entry 1), IP (2), the game date (10), the opponent (13).
recordfiles::ApdRecord game(const char* era, const char* ip, const char* date, const char* opponent)
{
    recordfiles::ApdRecord r = dbtest::person(QStringLiteral("Pitcher, Ann"), serial(1980, 2, 29));
    r.NumericData[0].Data = QString::fromLatin1(era);
    r.NumericData[1].Data = QString::fromLatin1(ip);
    r.NumericData[9].Data = QString::fromLatin1(date);
    r.NumericData[12].Data = QString::fromLatin1(opponent);
    return r;
}

// 1 Acme Corp, 2 Smith, 3 CORPUS Inc, 4 smith, 5-9 one pitcher's games, 10 Smith,
// 11 a name with file-name characters, 12 blank (no date).
QList<recordfiles::ApdRecord> sample()
{
    QList<recordfiles::ApdRecord> r;
    r << dbtest::person(QStringLiteral("Acme Corp"), serial(1990, 5, 1));
    r << dbtest::person(QStringLiteral("Smith"), serial(1961, 1, 2));
    r << dbtest::person(QStringLiteral("  CORPUS Inc"), serial(1975, 12, 24));
    r << dbtest::person(QStringLiteral("smith"), serial(1962, 3, 4));
    r << game("3.5", "10.1", "2001-07-04", "Gulls") << game("", "9", "1999-12-31", "Owls")
      << game("1.25", "100", "2000-04-01", "Hawks") << game("abc", "", "", "Crows")
      << game("0.5", "7.2", "5/6/2002", "Jays");
    recordfiles::ApdRecord& shown = r[6];
    shown.NumericData[0].Comment = QStringLiteral("ERA");
    shown.NumericData[1].Comment = QStringLiteral("IP");
    shown.NumericData[9].Comment = QStringLiteral("Date");
    shown.NumericData[12].Comment = QStringLiteral("Opp");
    r << dbtest::person(QStringLiteral("Smith"), serial(1999, 9, 9));
    r << dbtest::person(QStringLiteral("Zed/Odd?*:Name"), serial(2001, 1, 1));
    r << recordfiles::ApdRecord {};
    return r;
}

class NameSearch : public dbtest::ProgramTest {
protected:
    void SetUp() override
    {
        dbtest::ProgramTest::SetUp();
        path_ = dbFile(QStringLiteral("sample.apd"));
        dbtest::writeRecords(path_, sample());
        scrambler_ = interpstore::Scrambler;
        choices_ = Choices;
    }
    void TearDown() override
    {
        dbtest::ProgramTest::TearDown();
        interpstore::Scrambler = scrambler_;
        Choices = choices_;
    }
    // The personal window on the database at path (the sample when none is given).
    display_personal* openPersonal(const QString& path = {})
    {
        ui_.answerFileDialog(path.isEmpty() ? path_ : path);
        kit::trigger(QStringLiteral("mnuViewPersonalInfo"));
        settle();
        return forms::loadedForm<display_personal>();
    }
    frmSearch* search(const QString& term)
    {
        if (!forms::loadedForm<frmSearch>())
            kit::trigger(QStringLiteral("mnuSearch"));
        frmSearch* s = forms::loadedForm<frmSearch>();
        // The test kit types ASCII keys only; other text is set as a paste sets it.
        if (std::all_of(term.begin(), term.end(), [](QChar c) { return c.unicode() < 128; }))
            dbtest::typeInto(s->txtSearchTerm, term);
        else
            s->txtSearchTerm->setText(term);
        s->cmdSearch->click();
        return s;
    }
    QString path_;
    interpstore::ScramblerState scrambler_;
    FileChoices choices_;
};

TEST_F(NameSearch, HitsAreSortedSubstringsAndTheShownRecordStaysCurrent)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("2"));
    frmSearch* s = search(QStringLiteral("  corp "));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(items(s->lstSearch), (QStringList { "Acme Corp [1]", "CORPUS Inc [3]" }));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Search found 2 items"));
    // The search read every record into its own buffer: the current record is still 2.
    EXPECT_EQ(recordfiles::Current.Database_Record.PrimaryName.trimmed(), QStringLiteral("Smith"));
    dbtest::typeInto(p->txtFirstName, QStringLiteral("John"));
    p->cmdSaveRecord->click();
    const auto after = dbtest::readRecords(path_);
    EXPECT_EQ(after[1].PrimaryName.trimmed(), QStringLiteral("Smith"));
    EXPECT_EQ(after[1].FirstName.trimmed(), QStringLiteral("John"));
    EXPECT_EQ(after[2].PrimaryName.text(), sample()[2].PrimaryName.text());

    ui_.clear();
    search(QStringLiteral("zzz"));
    EXPECT_EQ(s->lstSearch->ListCount(), 0);
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("No items found. Please try again."));
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("No items found."));
    search(QStringLiteral("acme"));
    EXPECT_EQ(items(s->lstSearch), (QStringList { "Acme Corp [1]" }));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Search found 1 item"));

    // A click on a hit shows it with the birth-data, numeric-data and grid windows.
    search(QStringLiteral("SMITH"));
    EXPECT_EQ(items(s->lstSearch), (QStringList { "Smith [10]", "Smith [2]", "smith [4]" }));
    s->lstSearch->setListIndex(int(items(s->lstSearch).indexOf(QStringLiteral("Smith [10]"))));
    settle();
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(p->txtBirthDate->text(), QStringLiteral("9/9/1999"));
    ASSERT_NE(forms::loadedForm<display_birthdata_change>(), nullptr);
    ASSERT_NE(forms::loadedForm<display_numeric_historical_data>(), nullptr);
    EXPECT_EQ(forms::loadedForm<display_numeric_historical_data>()->txtRecordNumber->text(), QStringLiteral("10"));
    display_db_grid* g = forms::loadedForm<display_db_grid>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Grid_First_Record, 10);
    EXPECT_EQ(g->Grid_Row_Count, 1);
    EXPECT_EQ(recordfiles::Current.Database_Record.PrimaryName.trimmed(), QStringLiteral("Smith"));
    EXPECT_EQ(recordfiles::Current.Database_Record.ChartData[0].BirthDate.value(), serial(1999, 9, 9));
}

// A record whose name field holds these bytes (blank-padded to 60).
recordfiles::ApdRecord namedBytes(const QByteArray& bytes)
{
    recordfiles::ApdRecord r = dbtest::person(QString());
    std::copy(bytes.begin(), bytes.end(), r.PrimaryName.bytes.begin());
    return r;
}

QStringList sortedItems(const platform::ui::ListBox* list)
{
    QStringList out = items(list);
    out.sort();
    return out;
}

// Names with Latin-1 letters match as the program lowers them (Qt's toLower: "Ÿ" finds "ÿ",
// "ß" stays itself, the Greek capital Mu does not find the micro sign); a zero byte ends a
// name; bytes 0x80-0xA0 are characters like any other. The name list shows each name as
// stored, and a click finds its record.
TEST_F(NameSearch, LatinOneNamesAreFoundAsTheyLowerAndListedAsStored)
{
    const QString path = dbFile(QStringLiteral("latin.apd"));
    dbtest::writeRecords(path,
        { namedBytes("\xC6r\xF8 Bj\xF6rk"),
            namedBytes("\xFFvonne Stra\xDF"
                       "e"),
            namedBytes("  M\xDCLLER \xB5  "), namedBytes(QByteArray("Zero\0Hidden", 11)),
            namedBytes("\x80\x9F\xA0xCtrl"), namedBytes("Smith") });
    display_personal* p = openPersonal(path);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(recordfiles::Current.Database_Path, path);
    const QString bjork = QString::fromLatin1("\xC6r\xF8 Bj\xF6rk");
    const QString yvonne = QString::fromLatin1("\xFFvonne Stra\xDF"
                                               "e");
    const QString muller = QString::fromLatin1("M\xDCLLER \xB5");
    const QString ctrl = QString::fromLatin1("\x80\x9F\xA0xCtrl");
    struct Case {
        QString term;
        QStringList hits;
    };
    const Case cases[] = {
        { QString::fromLatin1("\xE6R\xD8"), { bjork + " [1]" } },
        { QString::fromLatin1("BJ\xD6RK"), { bjork + " [1]" } },
        { QString(QChar(0x178)) + "VONNE", { yvonne + " [2]" } },
        { QString::fromLatin1("stra\xDF"), { yvonne + " [2]" } },
        { "STRASSE", {} },
        { QString::fromLatin1("m\xFCller \xB5"), { muller + " [3]" } },
        { QString(QChar(0x39C)), {} },
        { "zero", { "Zero [4]" } },
        { "hidden", {} },
        { "XCTRL", { ctrl + " [5]" } },
        { "r", { bjork + " [1]", yvonne + " [2]", muller + " [3]", "Zero [4]", ctrl + " [5]" } },
    };
    for (const Case& c : cases) {
        ui_.clear();
        frmSearch* s = search(c.term);
        QStringList expected = c.hits;
        expected.sort();
        EXPECT_EQ(sortedItems(s->lstSearch), expected) << c.term.toStdString();
        EXPECT_EQ(s->hitCount(), c.hits.size()) << c.term.toStdString();
        EXPECT_EQ(ui_.messages().size(), c.hits.isEmpty() ? 1 : 0) << c.term.toStdString();
    }

    p->chkDisplayAllAlphabetically->click();
    settle();
    Names* n = forms::loadedForm<Names>();
    ASSERT_NE(n, nullptr);
    QStringList stored { bjork.leftJustified(60), yvonne.leftJustified(60), "  " + muller.leftJustified(58), "Zero",
        ctrl.leftJustified(60), QStringLiteral("Smith").leftJustified(60) };
    stored.sort();
    EXPECT_EQ(sortedItems(n->NamesOnFile), stored);
    for (const auto& [name, record] : { std::pair { muller, "3" }, std::pair { QStringLiteral("Zero"), "4" },
             std::pair { ctrl, "5" }, std::pair { bjork, "1" } }) {
        const int at = int(items(n->NamesOnFile)
                               .indexOf(QRegularExpression(
                                   QStringLiteral("^ *") + QRegularExpression::escape(name) + QStringLiteral(" *$"))));
        ASSERT_GE(at, 0) << name.toStdString();
        n->NamesOnFile->setListIndex(at);
        EXPECT_EQ(p->txtRecordNumber->text(), QLatin1String(record)) << name.toStdString();
    }
}

// A partial last record counts when it holds more than half a record, and its name is
// searched and listed; less than half is no record. An empty database finds and lists
// nothing.
TEST_F(NameSearch, APartialLastRecordAndAnEmptyDatabase)
{
    const QByteArray whole = dbtest::person(QStringLiteral("Acme Corp")).toBytes()
        + dbtest::person(QStringLiteral("Partial Person")).toBytes().left(5000);
    const QByteArray half = dbtest::person(QStringLiteral("Acme Corp")).toBytes()
        + dbtest::person(QStringLiteral("Short Tail")).toBytes().left(4000);
    struct Case {
        const char* file;
        QByteArray bytes;
        QString term;
        QStringList hits, names;
    };
    const Case cases[] = {
        { "partial.apd", whole, "PERSON", { "Partial Person [2]" }, { "Acme Corp", "Partial Person" } },
        { "half.apd", half, "tail", {}, { "Acme Corp" } },
        { "half.apd", half, "acme", { "Acme Corp [1]" }, { "Acme Corp" } },
        { "empty.apd", {}, "a", {}, {} },
    };
    display_personal* p = nullptr;
    for (const Case& c : cases) {
        const QString path = dbFile(QString::fromLatin1(c.file));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        if (!p) {
            p = openPersonal(path);
        } else {
            ui_.answerFileDialog(path);
            kit::trigger(QStringLiteral("mnuFileOpenDB"));
        }
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(recordfiles::Current.Database_Path, path);
        ui_.clear();
        frmSearch* s = search(c.term);
        EXPECT_EQ(items(s->lstSearch), c.hits) << c.file << " " << c.term.toStdString();
        EXPECT_EQ(ui_.messages().size(), c.hits.isEmpty() ? 1 : 0) << c.file << " " << c.term.toStdString();

        p->chkDisplayAllAlphabetically->click();
        settle();
        Names* n = forms::loadedForm<Names>();
        ASSERT_NE(n, nullptr);
        QStringList names;
        for (const QString& line : items(n->NamesOnFile))
            names << line.trimmed();
        EXPECT_EQ(names, c.names) << c.file;
        if (!c.names.isEmpty()) {
            n->NamesOnFile->setListIndex(int(c.names.size()) - 1);
            EXPECT_EQ(p->txtRecordNumber->text(), QString::number(c.names.size())) << c.file;
        }
        p->chkDisplayAllAlphabetically->click();
        settle();
        EXPECT_EQ(forms::loadedForm<Names>(), nullptr);
    }
}

TEST(NameSearchLines, TheRecordNumberIsTheLastBracketedNumber)
{
    struct Case {
        const char* line;
        int n;
    };
    for (const Case& c : { Case { "Acme Corp [12]", 12 }, Case { "A [b] [7]", 7 }, Case { "Odd] [x [3]", 3 },
             Case { "no number", 0 }, Case { "Only [", 0 } })
        EXPECT_EQ(recordNumberOfHitLine(QString::fromLatin1(c.line)), c.n) << c.line;
    EXPECT_EQ(searchHitLine(QStringLiteral("Acme Corp"), 12), QStringLiteral("Acme Corp [12]"));
}

// Search without an open database asks for the database first, with no window of its own
// open yet (an empty database window, the search window and the dialog stood at once); a
// cancel there opens nothing.
TEST_F(NameSearch, SearchAsksForADatabaseFirstAndCancelOpensNothing)
{
    ASSERT_TRUE(recordfiles::Current.Database_Path.isEmpty());
    const QWidget* main = kit::findWidget(QStringLiteral("Calvorin_Pro"));
    ASSERT_NE(main, nullptr);
    // What stands while the dialog is up: each shown window of the program but the main one.
    QStringList atDialog;
    const platform::UiHandlers script = platform::uiHandlers();
    platform::uiHandlers().commonDialog = [&](platform::DialogKind kind, platform::CommonDialog& d) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main || !w->isVisible() || w->property("calvorinUnloaded").toBool())
                continue;
            const bool owned = w->windowType() == Qt::Dialog && w->windowHandle()
                && w->windowHandle()->transientParent() == main->windowHandle();
            atDialog << w->objectName() + (owned ? QStringLiteral(" owned") : QStringLiteral(" not owned"));
        }
        return script.commonDialog(kind, d);
    };
    struct Restore {
        platform::UiHandlers saved;
        ~Restore() { platform::uiHandlers() = saved; }
    } restore { script };

    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuSearch"));
    settle();
    EXPECT_EQ(atDialog, QStringList {});
    EXPECT_EQ(forms::loadedForm<frmSearch>(), nullptr);
    EXPECT_EQ(forms::loadedForm<display_personal>(), nullptr);
    EXPECT_TRUE(recordfiles::Current.Database_Path.isEmpty());

    // A database picked: then the search window opens on it, in front of the main window.
    atDialog.clear();
    ui_.answerFileDialog(path_);
    frmSearch* s = search(QStringLiteral("corp"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(atDialog, QStringList {});
    EXPECT_EQ(recordfiles::Current.Database_Path, path_);
    EXPECT_EQ(s->hitCount(), 2);
    EXPECT_EQ(s->windowType(), Qt::Dialog);
}

TEST_F(NameSearch, NameListShowsStoredNamesAndAClickFindsTheFirstExactMatch)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    dbtest::typeInto(p->txtRecordNumber, QStringLiteral("5"));
    p->chkDisplayAllAlphabetically->click();
    settle();
    Names* n = forms::loadedForm<Names>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->lblNamesOnFile->text(), QStringLiteral("sample.apd"));
    const QStringList names = items(n->NamesOnFile);
    ASSERT_EQ(names.size(), 12);
    // Stored names as stored (blank-padded to 60); the blank record sorts first.
    EXPECT_TRUE(names[0].trimmed().isEmpty());
    EXPECT_EQ(names[0 + 1].trimmed(), QStringLiteral("CORPUS Inc"));
    EXPECT_EQ(names[2].size(), 60);
    // "Smith" is records 2 and 10, "smith" record 4: the click takes record 2.
    const int smith = int(names.indexOf(QStringLiteral("Smith").leftJustified(60)));
    ASSERT_GE(smith, 0);
    n->NamesOnFile->setListIndex(smith);
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("2"));
    const int lower = int(names.indexOf(QStringLiteral("smith").leftJustified(60)));
    n->NamesOnFile->setListIndex(lower);
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("4"));

    // The list follows the window's size.
    const QSize before = n->NamesOnFile->size();
    n->resize(n->width() + 80, n->height() + 120);
    kit::processEvents();
    EXPECT_EQ(n->NamesOnFile->width(), before.width() + 80);
    EXPECT_EQ(n->NamesOnFile->height(), before.height() + 120);
    p->chkDisplayAllAlphabetically->click();
    settle();
    EXPECT_EQ(forms::loadedForm<Names>(), nullptr);
}

TEST_F(NameSearch, GridShowsTheRunSortsItsColumnsAndTransfersAGame)
{
    ASSERT_NE(openPersonal(), nullptr);
    showRecordWithGrid(7);
    settle();
    display_db_grid* g = forms::loadedForm<display_db_grid>();
    ASSERT_NE(g, nullptr);
    platform::ui::FlexGrid* grid = g->grdOutput;
    EXPECT_EQ(
        g->windowTitle(), QStringLiteral("Database Data Grid - ") + QStringLiteral("Pitcher, Ann").leftJustified(60));
    EXPECT_EQ(g->Grid_First_Record, 5);
    EXPECT_EQ(g->Grid_Last_Record, 9);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->Cols(), 31);
    const QStringList headings { "#", "ERA", "IP" };
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(grid->TextMatrix(0, j), headings[j]);
    EXPECT_EQ(grid->TextMatrix(0, 10), QStringLiteral("Date"));
    grid->setRow(0);
    grid->setCol(2);
    EXPECT_EQ(grid->CellBackColor(), 0xE0E0E0u);
    EXPECT_EQ(grid->CellAlignment(), 3);
    EXPECT_EQ(grid->ColWidth(10), 1020);
    EXPECT_EQ(grid->ColWidth(21), 600);
    const auto column = [&](int j) {
        QStringList out;
        for (int k = 1; k < grid->Rows(); ++k)
            out << grid->TextMatrix(k, j);
        return out;
    };
    EXPECT_EQ(column(0), (QStringList { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(column(13), (QStringList { "Gulls", "Owls", "Hawks", "Crows", "Jays" }));

    // By number: the empty cell first, then 7.2, 9, 10.1, 100 (not text order).
    grid->clickCell(0, 2);
    EXPECT_EQ(column(2), (QStringList { "", "7.2", "9", "10.1", "100" }));
    EXPECT_EQ(column(0), (QStringList { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(column(13), (QStringList { "Crows", "Jays", "Owls", "Gulls", "Hawks" }));
    // By date, "yyyy-mm-dd" and the program's order alike; the empty cell first.
    grid->clickCell(0, 10);
    EXPECT_EQ(column(10), (QStringList { "", "1999-12-31", "2000-04-01", "2001-07-04", "5/6/2002" }));
    // By number with an unreadable cell: "abc" and "" sort before the numbers.
    grid->clickCell(0, 1);
    const QStringList era = column(1);
    EXPECT_EQ(
        QStringList(era.mid(0, 2)).join(u','), era[0].isEmpty() ? QStringLiteral(",abc") : QStringLiteral("abc,"));
    EXPECT_EQ(era.mid(2), (QStringList { "0.5", "1.25", "3.5" }));
    // Other headings change nothing.
    const QStringList before = column(13);
    for (int j : { 0, 8, 11, 13, 30 })
        grid->clickCell(0, j);
    EXPECT_EQ(column(13), before);

    // A game date hands the name, the birth date and the game to the transfer window.
    const int owls = int(column(13).indexOf(QStringLiteral("Owls"))) + 1;
    grid->clickCell(owls, 10);
    settle();
    auto* t = forms::loadedForm<chartdata::frmDB_Transfer_Form>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txtName->text(), QStringLiteral("Pitcher, Ann"));
    EXPECT_EQ(QStringList({ t->txtMonth->text(), t->txtDay->text(), t->txtYear->text() }),
        (QStringList { "2", "29", "1980" }));
    EXPECT_EQ(t->txtDiurnalName->text(), QStringLiteral("Owls"));
    EXPECT_EQ(QStringList({ t->txtDiurnalMonth->text(), t->txtDiurnalDay->text(), t->txtDiurnalYear->text() }),
        (QStringList { "12", "31", "1999" }));
    // A game without a date leaves the second chart's date empty.
    const int crows = int(column(13).indexOf(QStringLiteral("Crows"))) + 1;
    grid->clickCell(crows, 10);
    EXPECT_EQ(t->txtDiurnalName->text(), QStringLiteral("Crows"));
    EXPECT_EQ(t->txtDiurnalYear->text(), QString());

    // Records 1 and 3 differ from 2: a one-row run, whatever follows.
    showRecordWithGrid(1);
    settle();
    g = forms::loadedForm<display_db_grid>();
    EXPECT_EQ(g->Grid_Row_Count, 1);
    EXPECT_EQ(g->grdOutput->TextMatrix(1, 0), QStringLiteral("1"));
}

TEST(GridSort, PivotAndBoundsKeepEveryRow)
{
    // Many equal keys and a reversed run: every row stays, in ascending order.
    GridArray a(1);
    for (int k = 0; k < 300; ++k) {
        GridRow r;
        r[3] = QString::number(k % 3 == 0 ? 5 : 300 - k);
        r[4] = QString::number(k);
        a.push_back(r);
    }
    QuickSortAscending_Numbers_MultipleDim(3, a, 1, 300);
    QList<int> seen;
    for (int k = 1; k <= 300; ++k) {
        if (k > 1) {
            EXPECT_LE(a[k - 1][3].toDouble(), a[k][3].toDouble()) << k;
        }
        seen << a[k][4].toInt();
    }
    std::sort(seen.begin(), seen.end());
    for (int k = 0; k < 300; ++k)
        EXPECT_EQ(seen[k], k);
    // Bounds beyond the array and a column out of range do nothing harmful.
    QuickSortAscending_Date_MultipleDim(3, a, -5, 1000);
    QuickSortAscending_Numbers_MultipleDim(40, a, 1, 300);
}

// The plain text a search file must hold: the record's name and date set into InputD.
QString expectedPlain(const QString& name, int m, int d, int y)
{
    chartdata::InputD* input = chartdata::inputD();
    input->txtName->setText(name);
    input->txtMonth->setText(QString::number(m));
    input->txtDay->setText(QString::number(d));
    input->txtYear->setText(QString::number(y));
    QString plain;
    EXPECT_TRUE(searchFilePlainText(QStringLiteral("sample.apd"), plain));
    return plain;
}

QString decoded(const QString& path, int lesson)
{
    const QString stored = platform::fromSingleByte(platform::readFileBytes(path));
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(lesson);
    // The text from the 15th character on, with the file's final line end, which passes
    // through unchanged.
    const QString text = interpstore::Encrypt_Decrypt_Text(stored.mid(14), stored.left(12), 1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    return text.chopped(2);
}

TEST_F(NameSearch, MenuRunWritesOneDecodableFilePerDatedRecord)
{
    const QString out = folder_.file(QStringLiteral("research"));
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ QStringLiteral("25"), QStringLiteral("-1"), QStringLiteral("3.5") });
    ui_.answerFileDialog(out + QStringLiteral("/auto-name.x04"));
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    settle();
    EXPECT_EQ(ui_.inputs().size(), 3);
    EXPECT_EQ(ui_.inputs()[0].title, QStringLiteral("Enter dbase/lesson number"));
    EXPECT_EQ(ui_.inputs()[0].prompt, QStringLiteral("Enter the number of the dbase/lesson you wish to create: "));
    EXPECT_EQ(recordfiles::Current.Database_Path, path_);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 12);
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);

    QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 11) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("Acme Corp_1.x04")));
    EXPECT_TRUE(files.contains(QStringLiteral("CORPUS Inc_3.x04")));
    EXPECT_TRUE(files.contains(QStringLiteral("Zed_Odd___Name_11.x04")));
    // The blank record has no date: named at the end, no file.
    ASSERT_FALSE(ui_.messages().isEmpty());
    EXPECT_TRUE(ui_.messages().last().prompt.contains(QStringLiteral("(record 12)")));

    const QString stored = platform::fromSingleByte(platform::readFileBytes(out + QStringLiteral("/Acme Corp_1.x04")));
    EXPECT_EQ(stored.mid(12, 2), QStringLiteral("\r\n"));
    EXPECT_TRUE(stored.endsWith(QStringLiteral("\r\n")));
    const QString plain = decoded(out + QStringLiteral("/Acme Corp_1.x04"), 4);
    EXPECT_EQ(plain, expectedPlain(QStringLiteral("Acme Corp"), 5, 1, 1990));
    EXPECT_TRUE(plain.endsWith(QStringLiteral("**********\r\nsample.apd\r\n++++++++++\r\n")));
    // Another alphabet does not give the text back.
    EXPECT_NE(decoded(out + QStringLiteral("/Acme Corp_1.x04"), 5), plain);

    // A second run replaces the files with fresh seeds: equal plain texts, other bytes.
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ QStringLiteral("4") });
    ui_.answerFileDialog(out + QStringLiteral("/auto-name.x04"));
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    settle();
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 11);
    EXPECT_NE(platform::fromSingleByte(platform::readFileBytes(out + QStringLiteral("/Acme Corp_1.x04"))), stored);
    EXPECT_EQ(decoded(out + QStringLiteral("/Acme Corp_1.x04"), 4), plain);
}

TEST_F(NameSearch, CancelStopsAfterTheFileInHandAndDialogsCancelTheRun)
{
    const QString out = folder_.file(QStringLiteral("reports"));
    // Cancel in the input box or the folder dialog writes nothing.
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ std::nullopt });
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.cancelDialog();
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());

    // Cancel pressed while the first record is in hand: that file is written, no other.
    ui_.clear();
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.answerFileDialog(out + QStringLiteral("/auto-name.x02"));
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (auto* s = forms::loadedForm<frmStatus_with_Cancel>())
                s->cmdCancel->click();
        },
        Qt::QueuedConnection);
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList { QStringLiteral("Acme Corp_1.x02") });
    ASSERT_FALSE(ui_.messages().isEmpty());
    EXPECT_EQ(ui_.messages().last().prompt, QStringLiteral("Stopped by user - operation only partially completed"));
    EXPECT_EQ(ui_.messages().last().title, QStringLiteral("Operation stopped by user"));
    EXPECT_FALSE(forms::runInProgress());

    // A folder that is gone: no file, and the files are named in one message at the end.
    ui_.clear();
    ui_.answerFileDialog(path_);
    ui_.answerInputs({ QStringLiteral("2") });
    ui_.answerFileDialog(out + QStringLiteral("/gone/auto-name.x02"));
    mnuVeskOracleCreateVeskianSearchFiles_Click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("could not be written")));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("Smith_10.x02")));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("(record 12)")));
    EXPECT_FALSE(QDir(out + QStringLiteral("/gone")).exists());
}

TEST_F(NameSearch, PersonalWindowRunShowsEachRecordAndEndsOnTheLast)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    const QString out = folder_.file(QStringLiteral("research"));
    ui_.answerInputs({ QStringLiteral("7") });
    ui_.answerFileDialog(out + QStringLiteral("/auto-name.x07"));
    p->cmdBatchCreateDBFiles->click();
    settle();
    EXPECT_EQ(p->txtRecordNumber->text(), QStringLiteral("12"));
    const QStringList files = QDir(out).entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("Smith_10.x07")));
    EXPECT_FALSE(files.contains(QStringLiteral("_12.x07")));
    EXPECT_EQ(decoded(out + QStringLiteral("/Smith_10.x07"), 7), expectedPlain(QStringLiteral("Smith"), 9, 9, 1999));
}

// The personal-window export reads its database through a reader of its own: a save into
// that database during the export is refused with the notice over the personal window, and
// a database loaded meanwhile is shown by the windows while the export goes on over the one
// it began with. Its files hold what an undisturbed export's hold.
TEST_F(NameSearch, PersonalWindowRunReadsItsDatabaseAsItBegan)
{
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    const QString other = dbFile(QStringLiteral("other.apd"));
    dbtest::writeRecords(other,
        { dbtest::person(QStringLiteral("Other One"), serial(1950, 1, 1)),
            dbtest::person(QStringLiteral("Other Two"), serial(1951, 2, 2)) });
    const QByteArray sampleBytes = platform::readFileBytes(path_);
    const QString out = folder_.file(QStringLiteral("research"));
    // The export's files, decoded, by name (taken away for the next export); `during` acts
    // once, as the export's progress window shows.
    const auto exported = [&](const std::function<void()>& during) {
        bool acted = !during;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (acted || !forms::loadedForm<frmStatus_with_Cancel>())
                return;
            acted = true;
            during();
        });
        ui_.answerInputs({ QStringLiteral("7") });
        ui_.answerFileDialog(out + QStringLiteral("/auto-name.x07"));
        timer.start();
        p->cmdBatchCreateDBFiles->click();
        timer.stop();
        settle();
        EXPECT_TRUE(acted);
        QMap<QString, QString> files;
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            files[name] = decoded(out + u'/' + name, 7);
            QFile::remove(out + u'/' + name);
        }
        return files;
    };
    const QMap<QString, QString> undisturbed = exported({});
    ASSERT_EQ(undisturbed.size(), 11);
    ui_.clear();
    p->txtRecordNumber->setText(QStringLiteral("1"));

    const QMap<QString, QString> acted = exported([&] {
        p->txtPrimaryName->setText(QStringLiteral("Changed"));
        p->cmdSaveRecord->click();
        ui_.answerFileDialog(other);
        kit::trigger(QStringLiteral("mnuFileOpenDB"));
        // A database is made by a run of its own: said before anything is asked.
        kit::trigger(QStringLiteral("mnuMakeMasterDatabaseFile"));
    });
    EXPECT_EQ(acted.keys(), undisturbed.keys());
    for (const QString& name : undisturbed.keys())
        EXPECT_EQ(acted.value(name).toStdString(), undisturbed.value(name).toStdString()) << name.toStdString();
    // The two notices, then the record without a date named as the export ends.
    ASSERT_EQ(ui_.messages().size(), 3) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Research run in progress"));
    EXPECT_EQ(ui_.messages()[0].over, QStringLiteral("display_personal"));
    EXPECT_EQ(ui_.messages()[1].title, QStringLiteral("Run in progress"));
    EXPECT_EQ(ui_.messages()[1].prompt,
        QStringLiteral("A database cannot be created while another run is in progress. Create it again when the run "
                       "has ended."));
    EXPECT_EQ(ui_.messages()[1].over, QStringLiteral("Calvorin_Pro"));
    EXPECT_EQ(ui_.inputs().size(), 1) << "the lesson number only";
    EXPECT_TRUE(platform::readFileBytes(path_) == sampleBytes);
    // The windows show the database loaded.
    EXPECT_EQ(recordfiles::Current.Database_Path, other);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Database display window - file loaded = other.apd - 2 records"));
    EXPECT_EQ(p->txtPrimaryName->text(), QStringLiteral("Other One"));
}

using NameSearchPictures = kit::PictureTest<NameSearch>;

TEST_F(NameSearchPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    display_personal* p = openPersonal();
    ASSERT_NE(p, nullptr);
    frmSearch* s = search(QStringLiteral("i"));
    s->lstSearch->setListIndex(int(items(s->lstSearch).indexOf(QStringLiteral("Pitcher, Ann [7]"))));
    p->chkDisplayAllAlphabetically->click();
    settle();
    kit::processEvents();
    for (const char* name : { "frmSearch", "Names", "display_db_grid" })
        EXPECT_TRUE(kit::grab(QString::fromLatin1(name), folder + u'/' + QString::fromLatin1(name) + ".png")) << name;
}

} // namespace
