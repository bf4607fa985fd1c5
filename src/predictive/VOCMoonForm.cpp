#include "predictive/VOCMoonForm.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFieldBlock.h"
#include "chartdata/ChartInput.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/Context.h"
#include "forms/LongRun.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowKeys.h"
#include "predictive/ReportWindows.h"
#include "predictivecalc/PredictiveCalcState.h"
#include "predictivecalc/VocMoon.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace predictive {

using platform::ui::addButton;
using platform::ui::addCheckBox;

using platform::ui::FieldRowHeight;
using platform::ui::twipsToPixels;

VOCMoonForm::VOCMoonForm(QWidget* owner)
    : DefaultInstanceWindow(owner)
{
    setObjectName(QStringLiteral("VOCMoonForm"));
    setWindowTitle(QStringLiteral("Void of Course Moon"));
    int y = 120;
    platform::ui::addFieldLabel(this, QStringLiteral("Year"), 120, y, 720)->setObjectName(QStringLiteral("lblYear"));
    txtYear = platform::ui::addFieldText(this, QStringLiteral("txtYear"), 900, y, 660, 4);
    udYear = platform::ui::addSpin(this, QStringLiteral("udYear"), txtYear, 1500, 2300);
    y += FieldRowHeight + 30;
    platform::ui::addFieldLabel(this, QStringLiteral("T Zone"), 120, y, 720)
        ->setObjectName(QStringLiteral("lblBirthTZ"));
    txtTZ = platform::ui::addFieldText(this, QStringLiteral("txtTZ"), 900, y, 660, 6);
    udTZ = platform::ui::addSpin(this, QStringLiteral("udTZ"), txtTZ, -13, 13);
    txtTZ->setToolTip(QString::fromLatin1(chartdata::Zone_Tooltip));
    y += FieldRowHeight + 90;
    const char* const includes[][2] = { { "chkInclude30", "Include 30 deg." }, { "chkInclude150", "Include 150 deg." },
        { "chkIncludeChiron", "Include Chiron" } };
    platform::ui::CheckBox** const boxes[] = { &chkInclude30, &chkInclude150, &chkIncludeChiron };
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = addCheckBox(
            this, QLatin1String(includes[i][0]), QLatin1String(includes[i][1]), { 120, y, 2550, FieldRowHeight - 30 });
        y += FieldRowHeight;
    }
    y += 60;
    cmdCalculateVOC = addButton(this, QStringLiteral("cmdCalculateVOC"), QStringLiteral("Calculate VOC"),
        { 120, y, 2550, FieldRowHeight + 90 });
    QFont bold = cmdCalculateVOC->font();
    bold.setBold(true);
    cmdCalculateVOC->setFont(bold);
    setFixedSize(twipsToPixels(2790), twipsToPixels(y + FieldRowHeight + 210));

    chartdata::attachField(txtYear, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtTZ, true, chartdata::KeyFilter::SignedDecimal);
    connect(cmdCalculateVOC, &QPushButton::clicked, this, &VOCMoonForm::cmdCalculateVOC_Click);
    // The window's one command: Enter in the year or the zone runs it.
    platform::ui::setDefaultButton(this, cmdCalculateVOC);

    // Form_Load.
    show();
    if (chartdata::InputD* input = chartdata::loadedInputD())
        txtTZ->setText(input->txtTZ->text());
    txtYear->setText(QString::number(chartdata::presentMoment().date().year()));
    txtYear->setFocus(Qt::OtherFocusReason);
}

void VOCMoonForm::CalcMoonAspectarian()
{
    // One run at a time (during another, said before any work); it yields at the screen's
    // pace, so the windows paint meanwhile, and stops when the window is closed.
    if (!forms::noRunInProgress(
            this, QStringLiteral("The void-of-course table cannot be calculated"), QStringLiteral("Calculate it")))
        return;
    forms::LongRun run(this);
    if (!run.began())
        return;
    const platform::ui::WaitCursor busy;
    const double year = chartdata::fieldNumber(txtYear);
    const double zone = chartdata::fieldNumber(txtTZ);
    predictivecalc::VocOptions options;
    options.Include_30 = chkInclude30->Value() == 1;
    options.Include_150 = chkInclude150->Value() == 1;
    options.Include_Chiron = chkIncludeChiron->Value() == 1;
    options.Selection = core::Settings.Geo_Opts;

    run.showProgress(forms::RunProgress::Plain);
    // A new table of no chart: in the zodiac the user has chosen (the report says when it is
    // sidereal).
    const engine::Zodiac zodiac = chartdata::chosenZodiac();
    // A context of the run's own: what the windows compute while it yields does not pass
    // through its memos.
    engine::Context context;
    const predictivecalc::VocYearReport report
        = predictivecalc::vocYearReport(context, zodiac, year, zone, options, [&run](int day, int lastDay) {
              run.tell(std::int32_t(day), std::int32_t(lastDay));
              return run.step();
          });
    run.closeProgress();
    if (report.refusal)
        platform::MsgBox(*report.refusal);
    // Stopped by the window's close: nothing is shown, and the window closes as the run ends.
    if (report.text && !run.stopWanted())
        showReport<frmDisplayVOC>(*report.text, this);
}

void openVOCMoonForm()
{
    const QString& opts = core::Settings.Geo_Opts;
    if (opts.size() >= 4 && opts.at(3) != QLatin1Char('0')) {
        forms::openForm<VOCMoonForm>();
        return;
    }
    platform::MsgBox(QStringLiteral("You must select the Moon in order for this feature to work."),
        platform::vbCritical, QStringLiteral("Moon not selected in Select Planets"));
}

} // namespace predictive
