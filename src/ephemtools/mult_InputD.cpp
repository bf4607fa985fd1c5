/*
 * Shifts a date range of four text day files by a fixed number of degrees per quantity and writes
 * the result as a new set. Form_Load reads the set named by the chosen file into the window and
 * enables the button, so it has to run first. A click then turns the two dates into line numbers,
 * corrects a copy of the set and saves it under the name picked in the dialog. The chosen name and
 * folder are kept in the shared Adjustment state, so the next save dialog starts from the same
 * folder.
 */
#include "ephemtools/mult_InputD.h"

#include "core/AppState.h"
#include "engine/Formatting.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/EphemsMidpoint.h"
#include "ephemtools/FixedEphems.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace ephemtools {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::twipsToPixels;

// The position in this list is the file index used throughout: applyAdjustment takes 0 and 2 as
// longitudes, and the window's boxes and labels follow the same order.
const std::array<const char*, 4> Adjust_Suffixes = { "l.eph", "d.eph", "h.eph", "lat.eph" };

namespace {

// The part after the semicolon formats negative numbers, so 1.5 shows as "1.5000" and -2.5752 with
// a blank before its minus sign.
const QString Correction_Form = QStringLiteral("0.0000; -0.0000");

// A number typed into a correction box, 0 when it is none.
double correctionOf(const QString& text)
{
    // An infinite or undefined value would spread into each line of the range, so it counts as no
    // correction.
    const double v = platform::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// A file that cannot be read does not stop the loop, so the caller can name all the missing ones
// at once. Use the result for an adjustment only when loaded() is true.
AdjustSet loadAdjustSet(const QString& folder, const QString& chosenFileName)
{
    AdjustSet set;
    const bool has1900 = chosenFileName.contains(QLatin1String("1900"));
    const bool has1750 = chosenFileName.contains(QLatin1String("1750"));
    if (!has1900 && !has1750)
        return set;
    // A name that holds both years counts as 1900.
    set.series = has1900 ? &dayfiles::Series_1900 : &dayfiles::Series_1750;
    // The 4 is the length of the year: in "mars1900l.eph" the year starts at index 4, so the base
    // name is the first 8 characters, "mars1900".
    set.baseName = chosenFileName.left(chosenFileName.indexOf(QLatin1String(set.series->year)) + 4);
    for (int f = 0; f < 4; ++f) {
        set.fileNames[f] = set.baseName + QLatin1String(Adjust_Suffixes[f]);
        bool tooLong = false;
        if (!readAdjustFile(platform::joinPath(folder, set.fileNames[f]), set.series->days, set.data[f], set.lines[f],
                set.bytes[f], tooLong))
            set.missing << set.fileNames[f];
        // Being too long does not make the set unusable, as a missing file does; the lines that
        // fit the series are still adjusted.
        if (tooLong)
            set.tooLong << set.fileNames[f];
    }
    return set;
}

bool adjustmentRange(const dayfiles::EphemSeries& series, const QDate& start, const QDate& end, qint64& S, qint64& D)
{
    if (!start.isValid() || !end.isValid())
        return false;
    // The series is recognised by its address: pass the shared object itself, since a copy of
    // Series_1900 would be dated from 1750.
    const bool is1900 = &series == &dayfiles::Series_1900;
    const QDate first = is1900 ? QDate(1900, 1, 1) : QDate(1750, 1, 1);
    const int lastYear = is1900 ? 2049 : 1899;
    D = start.daysTo(end) + 1;
    S = first.daysTo(start) + 1;
    if (start.year() < first.year() || start.year() > lastYear)
        return false;
    return S > 0 && D > 0 && S + D - 1 <= series.days;
}

// Works in place, so a second call on the same set adds the correction again; cmdProcess_Click
// therefore hands it a copy.
void applyAdjustment(AdjustSet& set, qint64 S, qint64 D, const std::array<double, 4>& correction)
{
    for (int f = 0; f < 4; ++f) {
        const bool longitude = f == 0 || f == 2;
        // The size test keeps the loop inside the vector if the range is longer than the data.
        // Index 0 stays untouched because adjustmentRange accepts no S below 1.
        for (qint64 k = S; k <= S + D - 1 && k < qint64(set.data[f].size()); ++k) {
            float& v = set.data[f][size_t(k)];
            if (longitude) {
                // The sum is formed in double and wrapped before it is narrowed: 359.5 + 1.25 =
                // 360.75 is stored as 0.75.
                v = platform::boundedCSng(engine::Reduce_To_360(double(v) + correction[f]));
                if (v >= 360.0f) // a tiny negative angle rounds up to 360 in single precision
                    v -= 360.0f;
            } else {
                // Signed quantities must not wrap: 0.5 corrected by -1.25 has to become -0.75, not
                // 359.25.
                v = platform::boundedCSng(double(v) + correction[f]);
            }
        }
    }
}

QString adjustedBaseName(const QString& chosenPath)
{
    QString name = platform::Split_Path(chosenPath).name;
    // With the ending added there is a dot for the cut below to find. The cut is at the first dot,
    // so "mars.new.eph" gives "mars", and a bare ".eph" leaves nothing, which the caller has to
    // handle.
    if (name.right(4).toLower() != QLatin1String(".eph"))
        name += QStringLiteral(".eph");
    return fixedSafeName(name.left(name.indexOf(QLatin1Char('.'))));
}

// Needs a set with a series and with at least n + 1 values in each vector, since neither is tested
// here. failedPath may be null.
bool writeAdjustedSet(
    const AdjustSet& set, const QString& folder, const QString& base, QString* failedPath, QString* errorText)
{
    const qint64 n = set.series->days;
    for (int f = 0; f < 4; ++f) {
        const QString path = platform::joinPath(folder, base + QLatin1String(Adjust_Suffixes[f]));
        dayfiles::AsciiEphemFile values(set.data[f].begin() + 1, set.data[f].begin() + 1 + n);
        if (!dayfiles::writeAsciiEphemFile(path, values, dayfiles::AsciiNumberForm::Fixed4, errorText)) {
            if (failedPath)
                *failedPath = path;
            return false;
        }
    }
    return true;
}

mult_InputD::mult_InputD(QWidget* owner)
    : WorkshopToolWindow(owner)
{
    setObjectName(QStringLiteral("mult_InputD"));
    setWindowTitle(QStringLiteral("Adjust full set of ASCII ephemerides"));
    addLabel(this, QString(), QStringLiteral("Start adjustment on this day"), { 180, 120, 3900, 300 });
    Start = makeDateFields(this, QStringLiteral("Start"), 180, 450);
    addLabel(this, QString(), QStringLiteral("Finish adjustment on this day"), { 4500, 120, 3900, 300 });
    End = makeDateFields(this, QStringLiteral("End"), 4500, 450);

    addLabel(this, QString(), QStringLiteral("Enter adjustment value in degrees and decimals (e.g. -2.5752)"),
        { 180, 1350, 8400, 300 });
    const char* quantities[4] = { "geo longitude", "geo declination", "helio longitude", "helio latitude" };
    for (int i = 0; i < 4; ++i) {
        const int x = 180 + i * 2100;
        addLabel(this, QString(), QString::fromLatin1(quantities[i]), { x, 1680, 1950, 300 });
        platform::ui::TextBox* box
            = addTextBox(this, QStringLiteral("txtAdjust"), { x, 2010, 1350, 360 }, 0, QStringLiteral("0.0000"));
        // The four boxes share one object name, so this number is what tells them apart.
        box->setProperty("Index", i);
        box->setSelectAllOnFocus(true); // txtAdjust_GotFocus
        // The key comes by reference, and setting it to 0 discards it. Backspace (8) has to pass
        // so that typing can be corrected. The order of signs and dots is not checked here;
        // correctionOf decides what the text is worth.
        connect(box, &platform::ui::TextBox::KeyPress, this, [](int& key) { // txtAdjust_KeyPress
            if (key != 8 && key != '.' && key != '-' && (key < '0' || key > '9'))
                key = 0;
        });
        // Shows the number as it was understood: "1.5" becomes "1.5000", and text without a number
        // becomes "0.0000".
        connect(box, &platform::ui::TextBox::LostFocus, this, [box] { // txtAdjust_LostFocus
            box->setText(platform::Format(correctionOf(box->text()), Correction_Form));
        });
        txtAdjust[i] = box;
    }

    addLabel(this, QString(), QStringLiteral("File name"), { 180, 2640, 3000, 300 });
    addLabel(this, QString(), QStringLiteral("File size"), { 3480, 2640, 1800, 300 });
    addLabel(this, QString(), QStringLiteral("# records"), { 5580, 2640, 1800, 300 });
    for (int f = 0; f < 4; ++f) {
        const int y = 2970 + f * 330;
        lblEphFileName[f] = addLabel(this, QStringLiteral("lblEphFileName"), QString(), { 180, y, 3150, 300 });
        lblNumBytes[f] = addLabel(this, QStringLiteral("lblNumBytes"), QString(), { 3480, y, 1950, 300 });
        lblNumDataLines[f] = addLabel(this, QStringLiteral("lblNumDataLines"), QString(), { 5580, y, 1950, 300 });
        for (QLabel* l : { lblEphFileName[f], lblNumBytes[f], lblNumDataLines[f] })
            l->setProperty("Index", f);
    }
    Label4 = addLabel(this, QStringLiteral("Label4"), QString(), { 180, 4410, 3900, 300 });
    Label2 = addLabel(this, QStringLiteral("Label2"), QString(), { 4500, 4410, 3900, 300 });
    Label3 = addLabel(this, QStringLiteral("Label3"), QString(), { 180, 4770, 8400, 300 });
    cmdProcess = addButton(this, QStringLiteral("cmdProcess"),
        QStringLiteral("Create full set of adjusted ASCII ephems and save them in \\adjusted_files sub-directory"),
        { 180, 5190, 8400, 450 });
    cmdProcess->setEnabled(false); // until a set is loaded
    connect(cmdProcess, &QPushButton::clicked, this, &mult_InputD::cmdProcess_Click);
    resize(twipsToPixels(8760), twipsToPixels(5820));
}

// May be called again with another file: the set is replaced and the button stays off until the
// new set proves complete.
void mult_InputD::Form_Load(const QString& chosenFile)
{
    const QString name = platform::Split_Path(chosenFile).name;
    const QString folder = QFileInfo(chosenFile).path();
    set_ = loadAdjustSet(folder, name);
    cmdProcess->setEnabled(false);
    if (!set_.series) {
        Label3->setText(QStringLiteral("error in ephem selection"));
        return;
    }
    const bool is1900 = set_.series == &dayfiles::Series_1900;
    Label4->setText(is1900 ? QStringLiteral("Start date = 01/01/1900") : QStringLiteral("Start date = 01/01/1750"));
    Label2->setText(is1900 ? QStringLiteral("End date = 01/01/2050") : QStringLiteral("End date = 12/31/1899"));
    const int year = is1900 ? 1900 : 1750;
    // The proposed range is the whole first year of the series, not the whole series.
    Start.setDate(1, 1, year);
    End.setDate(12, 31, year);
    Label3->setText(QStringLiteral("File loaded = ") + set_.baseName);
    setWindowTitle(QStringLiteral("Adjust full set of ASCII ephemerides - ") + set_.baseName);
    for (int f = 0; f < 4; ++f) {
        lblEphFileName[f]->setText(set_.fileNames[f]);
        // A missing file shows its name but no size or count, and a file that is too long shows
        // its size but no count.
        if (set_.missing.contains(set_.fileNames[f]))
            continue;
        lblNumBytes[f]->setText(QString::number(set_.bytes[f]));
        if (!set_.tooLong.contains(set_.fileNames[f]))
            lblNumDataLines[f]->setText(QString::number(set_.lines[f]));
    }
    // This is a warning and does not end the loading; the missing files tested next do, and they
    // leave the button disabled.
    for (const QString& file : set_.tooLong)
        platform::MsgBox(QStringLiteral("There is a problem with the ephemeris file named ") + file
                + QStringLiteral(" - it has too much data."),
            platform::vbCritical, QStringLiteral("Too much data found"));
    if (!set_.missing.isEmpty()) {
        Label3->setText(QStringLiteral("Missing: ") + set_.missing.join(QStringLiteral(", ")));
        platform::MsgBox(QStringLiteral("The set %1 cannot be adjusted: these files of it were not found in %2:\r\n%3")
                             .arg(set_.baseName, folder, set_.missing.join(QStringLiteral("\r\n"))),
            platform::vbCritical, QStringLiteral("Files missing"));
        return;
    }
    cmdProcess->setEnabled(true);
}

bool mult_InputD::Get_ADJUSTED_ASCII_eph_FileFilename()
{
    // The program's own folder serves until a folder has been chosen; after that the last choice
    // is offered.
    const QString start = Adjustment.Adjusted_Folder.isEmpty()
        ? platform::joinPath(platform::App_Path(), QStringLiteral("adjusted_files"))
        : Adjustment.Adjusted_Folder;
    return showWorkshopDialog({ .kind = platform::DialogKind::Save,
                                  .title = QStringLiteral("Directory to save adjusted .eph ephem files into"),
                                  .initDir = start,
                                  .fileName = set_.baseName,
                                  .filter = QStringLiteral("ADJUSTED ASCII .eph Ephemeris Files (*.eph) | *.eph"),
                                  .path = &Adjustment.Adjusted_File_Name,
                                  .folder = &Adjustment.Adjusted_Folder,
                                  .over = this })
        .has_value();
}

// The dates are checked before the save dialog opens, so a wrong range costs the user no file
// choice. Nothing is written until corrections, range and name have all been settled.
void mult_InputD::cmdProcess_Click()
{
    // The series pointer is dereferenced below, and loaded() is what rules out a null one.
    if (!set_.loaded())
        return;
    std::array<double, 4> correction {};
    for (int f = 0; f < 4; ++f) {
        // The correction is the number as read from the box; the text put back shows it to four
        // decimals.
        correction[f] = correctionOf(txtAdjust[f]->text());
        txtAdjust[f]->setText(platform::Format(correction[f], Correction_Form));
    }
    qint64 S = 0, D = 0;
    if (!adjustmentRange(*set_.series, Start.date(), End.date(), S, D)) {
        platform::MsgBox(QStringLiteral("Please fix your start and end dates. Thank you."), platform::vbCritical,
            QStringLiteral("Dates are incorrect"));
        return;
    }
    if (!Get_ADJUSTED_ASCII_eph_FileFilename())
        return;
    // The dialog's name is cut and cleaned here because the four suffixes are appended to it:
    // "test.eph" leads to "testl.eph", "testd.eph", "testh.eph" and "testlat.eph".
    const QString base = adjustedBaseName(Adjustment.Adjusted_File_Name);
    if (base.isEmpty()) {
        platform::MsgBox(QStringLiteral("The name %1 gives no usable file name. Please choose another.")
                             .arg(platform::Split_Path(Adjustment.Adjusted_File_Name).name),
            platform::vbCritical, QStringLiteral("No file name"));
        return;
    }
    platform::ui::WaitCursor wait;
    // The loaded set stays as read: every run corrects the files as loaded.
    AdjustSet adjusted = set_;
    applyAdjustment(adjusted, S, D, correction);
    QString failed, error;
    if (!writeAdjustedSet(adjusted, Adjustment.Adjusted_Folder, base, &failed, &error))
        platform::MsgBox(QStringLiteral("The adjusted file %1 could not be written (%2). The files after it were "
                                        "not written either.")
                             .arg(failed, error),
            platform::vbCritical, QStringLiteral("File not written"));
}

// The form is created before its file is loaded, because Form_Load writes into labels and date
// fields that the constructor makes.
mult_InputD* openAdjustEphems(QWidget* owner, const QString& chosenFile)
{
    mult_InputD* w = openWorkshopForm<mult_InputD>(owner);
    w->Form_Load(chosenFile);
    return w;
}

void mnuAdjustEphems_Click(EphemsMidpoint* workshop)
{
    const std::optional<QString> chosen = workshop->GetEPHFileFilename(0);
    if (!chosen)
        return;
    openAdjustEphems(workshop, *chosen);
}

} // namespace ephemtools
