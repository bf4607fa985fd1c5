/*
 * Finds database records by name and brings them up in the record windows. frmSearch scans the
 * primary names and lists each hit with its record number at the end of the line; a click reads
 * that number back and showRecordWithGrid shows the record. Names lists the names without a
 * search, and a click there looks the record up by its name. Both windows pass the record on
 * through display_personal's record number box, and both read the database described by
 * recordfiles::Current.
 */
#include "database/NameSearch.h"

#include "core/AppState.h"
#include "database/DatabaseCommands.h"
#include "database/DatabaseDialogs.h"
#include "database/RecordDetailWindows.h"
#include "database/RecordFill.h"
#include "database/display_db_grid.h"
#include "database/display_personal.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowKeys.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/PrimaryNameScan.h"
#include "recordfiles/RecordFilesState.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace database {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::moveTwips;

namespace {

using platform::ui::WaitCursor;

// Brings a record window up: loaded (and filled) when it was not open, else raised.
template <class W> void showForm()
{
    W* w = forms::form<W>();
    w->show();
    w->raise();
}

// The search's test, name.toLower().contains(term) for a lowered term, made on the name's
// single bytes without making a string of each: Qt lowers every Latin-1 character to one
// Latin-1 character (read from Qt into a table as the search starts), so a name is lowered
// byte by byte, and a term with a character above 255 is in no lowered name. Should Qt
// ever lower a Latin-1 character otherwise, the test falls back to Qt's strings.
class LoweredNameMatch {
public:
    // The term must already be in lower case, since only the names are lowered here. The
    // constructor settles which of three ways the test will go: by bytes, by Qt's strings, or no
    // match at all.
    explicit LoweredNameMatch(const QString& loweredTerm)
        : term_(loweredTerm)
    {
        // The whole table is checked before it is used. One character that does not fit clears
        // byBytes_ and ends the setup, leaving bytes_ empty.
        for (int c = 0; c < 256; ++c) {
            const QString lowered = QString(QChar(c)).toLower();
            if (lowered.size() != 1 || lowered.at(0).unicode() > 255) {
                byBytes_ = false;
                return;
            }
            lower_[std::size_t(c)] = static_cast<unsigned char>(lowered.at(0).unicode());
        }
        for (const QChar c : loweredTerm) {
            if (c.unicode() > 255) {
                nowhere_ = true;
                return;
            }
            bytes_ += char(c.unicode());
        }
    }

    // byBytes_ is tested first because the fallback relies on term_ alone, and nowhere_ next
    // because bytes_ is then incomplete.
    bool operator()(QLatin1StringView name) const
    {
        if (!byBytes_)
            return QString(name).toLower().contains(term_);
        if (nowhere_)
            return false;
        // The bytes serve as indexes into lower_, so they must be unsigned: with a signed char, a
        // character above 127 would give a negative index.
        const auto* s = reinterpret_cast<const unsigned char*>(name.data());
        const auto* t = reinterpret_cast<const unsigned char*>(bytes_.constData());
        const qsizetype n = name.size(), m = bytes_.size();
        // Tries the term at each position where it still fits. For "an" in "Dan", position 0 fails
        // on "d" and position 1 matches both letters, so j reaches 2. An empty term matches at
        // once, so an empty search lists every name scanned.
        for (qsizetype i = 0; i + m <= n; ++i) {
            qsizetype j = 0;
            while (j < m && lower_[s[i + j]] == t[j])
                ++j;
            if (j == m)
                return true;
        }
        return false;
    }

private:
    QString term_;
    QByteArray bytes_; // the term's single bytes
    std::array<unsigned char, 256> lower_ {};
    bool byBytes_ = true;
    bool nowhere_ = false; // the term holds a character above 255
};

} // namespace

// The list is sorted by text, so a line's position says nothing about its record; the number has
// to travel in the line itself.
QString searchHitLine(const QString& trimmedName, std::int32_t recordNumber)
{
    return trimmedName + QStringLiteral(" [") + QString::number(recordNumber) + QLatin1Char(']');
}

std::int32_t recordNumberOfHitLine(const QString& line)
{
    // The number the search put at the end, whatever brackets the name itself holds.
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    // Looks backwards from the last closing bracket, so "Ab [x] [7]" gives 7. Without a closing or
    // an opening bracket the result is 0, which lstSearch_Click treats as no record.
    const qsizetype open = close < 0 ? -1 : line.lastIndexOf(QLatin1Char('['), close);
    if (open < 0)
        return 0;
    return recordfiles::recordNumberOfText(line.mid(open + 1, close - open - 1));
}

frmSearch::frmSearch(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    buildControls();
    Form_Load();
}

void frmSearch::buildControls()
{
    auto* grid = new QGridLayout(this);
    lblSearchTerm = addLabel(this, QStringLiteral("lblSearchTerm"), QStringLiteral("Search for:"));
    txtSearchTerm = addTextBox(this, QStringLiteral("txtSearchTerm"), { .maxLength = 30, .visibleChars = 24 });
    txtSearchTerm->setSelectAllOnFocus(true);
    cmdSearch = addButton(this, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    platform::ui::setDefaultButton(this, cmdSearch);
    Label1 = addLabel(
        this, QStringLiteral("Label1"), QStringLiteral("Click on a line to the right in order to view its data."));
    Label1->setWordWrap(true);
    lstSearch = platform::ui::addListBox(this, QStringLiteral("lstSearch"));
    lstSearch->setSorted(true);
    lstSearch->setMinimumWidth(fontMetrics().horizontalAdvance(QString(36, QLatin1Char('n'))));
    lstSearch->setMinimumHeight(fontMetrics().height() * 14);

    grid->addWidget(lblSearchTerm, 0, 0);
    grid->addWidget(txtSearchTerm, 1, 0);
    grid->addWidget(cmdSearch, 2, 0, Qt::AlignLeft);
    grid->addWidget(Label1, 3, 0, Qt::AlignTop);
    grid->addWidget(lstSearch, 0, 1, 5, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(lstSearch, &platform::ui::ListBox::Click, this, &frmSearch::lstSearch_Click);
}

void frmSearch::Form_Load()
{
    forms::formSlot<frmSearch>() = this;
    setWindowTitle(QStringLiteral("Search for specified company"));
    show();
    // This window is placed at the right edge of display_personal, so that form is fetched first.
    // Names, in contrast, uses loadedForm and keeps its place when display_personal is not loaded.
    const display_personal* personal = forms::form<display_personal>();
    const auto p = platform::ui::geometryTwips(personal);
    moveTwips(this, p.Left + p.Width, p.Top);
    txtSearchTerm->setText(QString());
}

void frmSearch::cmdSearch_Click()
{
    WaitCursor hourglass;
    // The term is trimmed and lowered to suit LoweredNameMatch, so " SMI " searches for "smi".
    const QString term = platform::trimBlanks(txtSearchTerm->text()).toLower();
    // The old hits go before the file checks, so a search that cannot open the database leaves an
    // empty list, not lines from an earlier one.
    lstSearch->Clear();
    hits_ = 0;
    const auto& c = recordfiles::Current;
    if (!recordfiles::Test_Open_File(c.Database_Path))
        return;
    // A file that is already open is used as it is; it is opened here only when it is closed.
    if (!recordfiles::Database_File().isOpen() && !recordfiles::openCurrentDatabase())
        return;
    // Redrawing is off while lines are added and comes back on after the loop. A return placed
    // between the two calls would leave the list without redrawing.
    lstSearch->setRedraw(false);
    const LoweredNameMatch matches(term);
    recordfiles::PrimaryNameScan names(recordfiles::Database_File(), c.Database_Record_Count);
    // The scan ends after the last record or at the first failed read; hits found before a failure
    // stay in the list.
    while (names.next() && names.readOk()) {
        const QLatin1StringView name = names.trimmedName();
        if (matches(name)) {
            lstSearch->AddItem(searchHitLine(QString(name), names.recordNumber()));
            ++hits_;
        }
    }
    lstSearch->setRedraw(true);
    if (hits_ == 0)
        platform::MsgBox(QStringLiteral("No items found. Please try again."), platform::vbInformation,
            QStringLiteral("No items found."));
    else
        setWindowTitle(QStringLiteral("Search found ") + platform::counted(hits_, u"item", u"items"));
}

void frmSearch::lstSearch_Click()
{
    if (lstSearch->ListIndex() < 0)
        return;
    const std::int32_t n = recordNumberOfHitLine(lstSearch->Text());
    if (n > 0)
        showRecordWithGrid(n);
}

// The number goes into the box before the other windows are brought up, and
// Display_Database_Record comes last. It takes no argument, so n travels only through that box.
void showRecordWithGrid(std::int32_t n)
{
    forms::form<display_personal>()->txtRecordNumber->setText(QString::number(n));
    showForm<display_birthdata_change>();
    showForm<display_numeric_historical_data>();
    forms::openForm<display_db_grid>();
    Display_Database_Record();
}

Names::Names(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("Names"));
    setWindowTitle(QStringLiteral("Names"));
    auto* column = new QVBoxLayout(this);
    lblNamesOnFile = addLabel(this, QStringLiteral("lblNamesOnFile"), QString());
    NamesOnFile = platform::ui::addListBox(this, QStringLiteral("NamesOnFile"));
    NamesOnFile->setSorted(true);
    NamesOnFile->setMinimumWidth(fontMetrics().horizontalAdvance(QString(32, QLatin1Char('n'))));
    NamesOnFile->setMinimumHeight(fontMetrics().height() * 16);
    // The list follows the window's size.
    column->addWidget(lblNamesOnFile);
    column->addWidget(NamesOnFile, 1);
    connect(NamesOnFile, &platform::ui::ListBox::Click, this, &Names::NamesOnFile_Click);
    Form_Load();
}

void Names::Form_Load()
{
    forms::formSlot<Names>() = this;
    lblNamesOnFile->setText(platform::Split_Path(recordfiles::Current.Database_Path).name);
    show();
    if (const display_personal* personal = forms::loadedForm<display_personal>()) {
        const auto p = platform::ui::geometryTwips(personal);
        moveTwips(this, p.Left, p.Top + p.Height);
    }
    fillNameList(NamesOnFile);
}

void Names::NamesOnFile_Click()
{
    if (NamesOnFile->ListIndex() < 0)
        return;
    WaitCursor hourglass;
    // The line holds a name but no record number, so records that share a name all lead to the
    // first of them. When no record is found, the number box stays unchanged.
    const std::int32_t n = recordfiles::firstRecordNamed(platform::trimBlanks(NamesOnFile->Text()));
    if (n > 0)
        forms::form<display_personal>()->txtRecordNumber->setText(QString::number(n));
}

// When a database path is already set, neither the dialog nor the opening call runs, and the
// search window opens directly.
void mnuSearch_Click()
{
    // Without a database the command asks for one first, and opens nothing when that is
    // cancelled (or the file cannot be opened). The chosen file becomes the open database,
    // which the search reads and the record windows show.
    if (recordfiles::Current.Database_Path.isEmpty() && (!GetAPDFileFilename(0, false) || !openDatabaseForWindows()))
        return;
    forms::openForm<frmSearch>();
}

void Unload_frmSearch()
{
    forms::unloadForm<frmSearch>();
}

void Unload_Names()
{
    forms::unloadForm<Names>();
}

void Show_Names()
{
    forms::openForm<Names>();
}

} // namespace database
