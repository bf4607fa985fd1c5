/*
 * Collects a year, a time zone and three options and shows a void-of-course Moon report for them.
 * openVOCMoonForm lets the form open only when the Moon is among the selected planets.
 * CalcMoonAspectarian copies the choices into the shared VocMoon state, hands year and zone to
 * vocYearReport and passes the returned text to a report window.
 */
#include "predictive/VOCMoonForm.h"

#include "chartdata/ChartFieldBlock.h"
#include "chartdata/ChartInput.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "forms/ProgressWindows.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "predictive/PredictiveState.h"
#include "predictive/ReportWindows.h"
#include "predictive/VocMoon.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace predictive {

using chartdata::FieldRowHeight;

VOCMoonForm::VOCMoonForm(QWidget* owner)
    : DefaultInstanceWindow(owner)
{
    setObjectName(QStringLiteral("VOCMoonForm"));
    setWindowTitle(QStringLiteral("Void of Course Moon"));
    int y = 8;
    chartdata::addFieldLabel(this, QStringLiteral("Year"), 8, y, 48)->setObjectName(QStringLiteral("lblYear"));
    txtYear = chartdata::addFieldText(this, QStringLiteral("txtYear"), 60, y, 44, 4);
    udYear = chartdata::addSpin(this, QStringLiteral("udYear"), txtYear, 1500, 2300);
    y += FieldRowHeight + 2;
    chartdata::addFieldLabel(this, QStringLiteral("T Zone"), 8, y, 48)->setObjectName(QStringLiteral("lblBirthTZ"));
    txtTZ = chartdata::addFieldText(this, QStringLiteral("txtTZ"), 60, y, 44, 6);
    udTZ = chartdata::addSpin(this, QStringLiteral("udTZ"), txtTZ, -13, 13);
    y += FieldRowHeight + 6;
    // Takes y by reference and moves it down one row, so the boxes stack in the order of the
    // calls.
    const auto check = [this, &y](const char* name, const char* caption) {
        auto* c = new platform::ui::CheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(8, y, 170, FieldRowHeight - 2);
        y += FieldRowHeight;
        return c;
    };
    chkInclude30 = check("chkInclude30", "Include 30 deg.");
    chkInclude150 = check("chkInclude150", "Include 150 deg.");
    chkIncludeChiron = check("chkIncludeChiron", "Include Chiron");
    y += 4;
    cmdCalculateVOC = new QPushButton(QStringLiteral("Calculate VOC"), this);
    cmdCalculateVOC->setObjectName(QStringLiteral("cmdCalculateVOC"));
    QFont bold = cmdCalculateVOC->font();
    bold.setBold(true);
    cmdCalculateVOC->setFont(bold);
    cmdCalculateVOC->setGeometry(8, y, 170, FieldRowHeight + 6);
    // The height follows y, so a row added above makes the window grow: 6 for the button's extra
    // height and 8 for the lower margin give the 14.
    setFixedSize(186, y + FieldRowHeight + 14);

    chartdata::attachField(txtYear, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtTZ, true, chartdata::KeyFilter::SignedDecimal);
    connect(cmdCalculateVOC, &QPushButton::clicked, this, &VOCMoonForm::cmdCalculateVOC_Click);

    // Form_Load.
    show();
    // Without a loaded data-entry window the zone field keeps the text it was built with.
    if (chartdata::InputD* input = chartdata::loadedInputD())
        txtTZ->setText(input->txtTZ->text());
    txtYear->setText(QString::number(chartdata::presentMoment().date().year()));
    txtYear->setFocus(Qt::OtherFocusReason);
}

void VOCMoonForm::CalcMoonAspectarian()
{
    const platform::ui::WaitCursor busy;
    const double year = chartdata::fieldNumber(txtYear);
    const double zone = chartdata::fieldNumber(txtTZ);
    auto& v = VocMoon;
    // Only a value of 1 counts as ticked; another value leaves the option off.
    v.Include_30 = chkInclude30->Value() == 1;
    v.Include_150 = chkInclude150->Value() == 1;
    v.Include_Chiron = chkIncludeChiron->Value() == 1;
    // Taken at each run, so a change of planets made while this form stays open reaches the next
    // calculation.
    v.Selection = core::Settings.Geo_Opts;

    forms::form<StatusDlg>()->Picture2->Cls();
    const std::optional<QString> report = vocYearReport(
        year, zone, [](int day, int lastDay) { forms::Show_Progress(std::int32_t(day), std::int32_t(lastDay)); });
    // The progress window goes before the result is looked at, so it closes whether or not a
    // report came back; without a report nothing more is shown.
    forms::unloadForm<StatusDlg>();
    if (report)
        showReport<frmDisplayVOC>(*report, this);
}

void openVOCMoonForm()
{
    const QString& opts = core::Settings.Geo_Opts;
    // Geo_Opts is read by position, with the Moon at index 3. The length is tested first because
    // at(3) needs four characters: "0001" opens the form, while "0010" and "001" lead to the
    // message.
    if (opts.size() >= 4 && opts.at(3) != QLatin1Char('0')) {
        forms::openForm<VOCMoonForm>();
        return;
    }
    platform::MsgBox(QStringLiteral("You must select the Moon in order for this feature to work."),
        platform::vbCritical, QStringLiteral("Moon not selected in Select Planets"));
}

} // namespace predictive
