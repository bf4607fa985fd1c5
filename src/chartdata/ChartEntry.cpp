/*
 * Carries the two chart blocks of the data-entry window as plain values through a run over many
 * charts. A batch copies the window and the other request inputs when it is built; its caller then
 * reads a file into the entry, takes request(), and reports to starting() before and computed()
 * after the computation done elsewhere. File text reaches the entry through a target that maps
 * control names to fields. The destructor writes to the window, so a batch must end while InputD
 * still exists.
 */
#include "chartdata/ChartEntry.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <cstring>
#include <functional>

namespace chartdata {

namespace {

using platform::ui::OptionButton;
using platform::ui::TextBox;

const QString Natal_Hour_Prompt = QStringLiteral("Please fill in a value for birth hour.");
const QString Transit_Hour_Prompt = QStringLiteral("Please fill in a value for transit hour.");

// The entry's fields by the names of InputD's controls ("txtBirthHour", "optDiurnalEast").
class EntryTarget : public chartfiles::ChartFileTarget {
public:
    explicit EntryTarget(ChartEntry& entry)
        : entry_(entry)
    { }

    // "Diurnal" anywhere in the name picks the transit chart; the name without "Diurnal" and
    // "Birth" then picks the field. So txtBirthHour and txtDiurnalHour both end as txtHour, one in
    // the natal and one in the transit chart.
    void setText(const char* control, const QString& value) override
    {
        const bool transit = std::strstr(control, "Diurnal") != nullptr;
        chartfiles::ChartFileChart& c = transit ? entry_.transit : entry_.natal;
        // The name with "Diurnal" and the hour's "Birth" taken out: "txtHour", "txtLongDeg".
        QString name = QString::fromLatin1(control);
        name.remove(QStringLiteral("Diurnal")).remove(QStringLiteral("Birth"));
        QString* field = name == QLatin1String("txtName") ? &c.name
            : name == QLatin1String("txtPlace")           ? &c.place
            : name == QLatin1String("txtYear")            ? &c.year
            : name == QLatin1String("txtMonth")           ? &c.month
            : name == QLatin1String("txtDay")             ? &c.day
            : name == QLatin1String("txtHour")            ? &c.hour
            : name == QLatin1String("txtMinute")          ? &c.minute
            : name == QLatin1String("txtTZ")              ? &c.tz
            : name == QLatin1String("txtLongDeg")         ? &c.longDeg
            : name == QLatin1String("txtLongMin")         ? &c.longMin
            : name == QLatin1String("txtLatDeg")          ? &c.latDeg
            : name == QLatin1String("txtLatMin")          ? &c.latMin
                                                          : nullptr;
        // A name outside the table raises error 438, which readChartFileInto turns into false.
        if (!field)
            throw platform::RuntimeError(438);
        *field = value;
        // The rule may change both hour and am as soon as the hour is stored: 15 becomes 3 with am
        // false. A later select() of an A.M. or P.M. button overrides that am.
        if (field == &c.hour)
            applyHourRule(c.hour, c.am, transit ? Transit_Hour_Prompt : Natal_Hour_Prompt);
    }

    // One flag stands for a pair of buttons, so either name settles both: optWest sets east to
    // false.
    void select(const char* optionButton) override
    {
        const bool transit = std::strstr(optionButton, "Diurnal") != nullptr;
        chartfiles::ChartFileChart& c = transit ? entry_.transit : entry_.natal;
        QString name = QString::fromLatin1(optionButton);
        name.remove(QStringLiteral("Diurnal"));
        if (name == QLatin1String("optAM") || name == QLatin1String("optPM"))
            c.am = name == QLatin1String("optAM");
        else if (name == QLatin1String("optEast") || name == QLatin1String("optWest"))
            c.east = name == QLatin1String("optEast");
        else if (name == QLatin1String("optSouth") || name == QLatin1String("optNorth"))
            c.south = name == QLatin1String("optSouth");
        else
            throw platform::RuntimeError(438);
    }

    QString& pointSwitches() override { return entry_.pointSelection; }
    std::array<double, 2>& passThrough() override { return entry_.passThrough; }

private:
    ChartEntry& entry_;
};

// One chart block of InputD written from a chart's fields.
void showChart(const chartfiles::ChartFileChart& c, TextBox* name, TextBox* place, TextBox* year, TextBox* month,
    TextBox* day, TextBox* hour, TextBox* minute, TextBox* tz, TextBox* longDeg, TextBox* longMin, TextBox* latDeg,
    TextBox* latMin, OptionButton* am, OptionButton* pm, OptionButton* west, OptionButton* east, OptionButton* north,
    OptionButton* south)
{
    name->setText(c.name);
    place->setText(c.place);
    year->setText(c.year);
    month->setText(c.month);
    day->setText(c.day);
    hour->setText(c.hour);
    minute->setText(c.minute);
    tz->setText(c.tz);
    longDeg->setText(c.longDeg);
    longMin->setText(c.longMin);
    latDeg->setText(c.latDeg);
    latMin->setText(c.latMin);
    (c.am ? am : pm)->setValue(true);
    (c.east ? east : west)->setValue(true);
    (c.south ? south : north)->setValue(true);
}

} // namespace

ChartEntry chartEntryOfInputD()
{
    // Filled by position, so the order must stay that of ChartEntry's members.
    return { natalChartOfInputD(), transitChartOfInputD(), core::Settings.Geo_Opts,
        chartfiles::ChartFile.OPT_Pass_Through };
}

void showChartEntry(const ChartEntry& e)
{
    InputD* w = inputD();
    // The controls go by position and share two types, so swapped arguments still compile. Mind
    // the button order: A.M. before P.M., but west before east and north before south.
    showChart(e.natal, w->txtName, w->txtPlace, w->txtYear, w->txtMonth, w->txtDay, w->txtBirthHour, w->txtBirthMinute,
        w->txtTZ, w->txtLongDeg, w->txtLongMin, w->txtLatDeg, w->txtLatMin, w->optAM, w->optPM, w->optWest, w->optEast,
        w->optNorth, w->optSouth);
    showChart(e.transit, w->txtDiurnalName, w->txtDiurnalPlace, w->txtDiurnalYear, w->txtDiurnalMonth, w->txtDiurnalDay,
        w->txtDiurnalHour, w->txtDiurnalMinute, w->txtDiurnalTZ, w->txtDiurnalLongDeg, w->txtDiurnalLongMin,
        w->txtDiurnalLatDeg, w->txtDiurnalLatMin, w->optDiurnalAM, w->optDiurnalPM, w->optDiurnalWest,
        w->optDiurnalEast, w->optDiurnalNorth, w->optDiurnalSouth);
}

void applyHourRule(QString& hour, bool& am, const QString& prompt)
{
    // Repeats because one step can leave an hour that needs another: 30 becomes 18, then 6, and 0
    // becomes 12, which the next pass accepts. An hour given as 1 to 12 returns with am as it
    // came.
    for (;;) {
        bool ok = false;
        const double n = hour.isEmpty() ? 0 : platform::CDbl(hour, &ok);
        if (!ok) {
            platform::MsgBox(prompt, platform::vbInformation | platform::vbOKOnly, QStringLiteral("Warning!"));
            return;
        }
        if (n == 0) {
            hour = QStringLiteral("12"); // midnight: 12 A.M.
            am = true;
        } else if (n > 12) {
            am = false;
            hour = plainNumber(n - 12);
        } else {
            return;
        }
    }
}

bool readChartFileInto(platform::TextReader& in, ChartEntry& entry)
{
    // Fields are written straight into the entry during reading, so a failure leaves new and old
    // values mixed. Exceptions other than RuntimeError pass on to the caller.
    try {
        EntryTarget target(entry);
        chartfiles::readChartFile(in, 0, target);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return true;
}

// rest_ is built from entry_, which works because the class declares entry_ first; members are
// initialised in declaration order.
ChartBatch::ChartBatch()
    : entry_(chartEntryOfInputD())
    , rest_(chartRequest(entry_.natal, entry_.transit))
    , dayMonthOrder_(core::Run.Day_Month_Order)
{ }

ChartBatch::~ChartBatch()
{
    // Done even when nothing was computed. If the last chart read was not computed, InputD shows
    // it while the windows show an earlier one.
    showChartEntry(entry_);
    if (!computed_)
        return;
    // Computed as a Recalc of InputD computes them now, with the program's point selection
    // and options (a chart file's switches were its record's alone). The chart before the
    // last gives the last the values it takes over (the house labels of points 18 to 20
    // among them).
    for (const auto* entry : { &computeBefore_, &computeAgain_ }) {
        if (!*entry)
            continue;
        const engine::ChartRequest request = chartRequest((*entry)->natal, (*entry)->transit);
        chartfiles::DateTexts.Natal_Date_Text = request.natal.dateText;
        chartfiles::DateTexts.Transit_Date_Text = request.transit.dateText;
        computeCurrentChart(request);
    }
    showComputedChart();
}

engine::ChartRequest ChartBatch::request() const
{
    // Works on a copy, so rest_ can serve the next chart unchanged. An empty selection in the
    // entry leaves the one taken at the start.
    engine::ChartRequest r = rest_;
    r.natal = momentOf(entry_.natal, dayMonthOrder_);
    r.transit = momentOf(entry_.transit, dayMonthOrder_);
    if (!entry_.pointSelection.isEmpty())
        r.pointSelection = entry_.pointSelection;
    return r;
}

void ChartBatch::starting(const engine::ChartRequest& r)
{
    // Later calls in the same batch do nothing, so the text windows are closed once and not again
    // for the following charts.
    if (started_)
        return;
    started_ = true;
    if (ChartDataHooks.Reset_Text_Windows)
        ChartDataHooks.Reset_Text_Windows();
    prepareComputation();
}

void ChartBatch::computed(const ChartEntry& entry, const engine::ChartRequest& r, const engine::ChartOutcome& outcome)
{
    // The date texts change even when the natal chart was not computed; such a chart is then left
    // out of the recomputation at the end.
    chartfiles::DateTexts.Natal_Date_Text = r.natal.dateText;
    chartfiles::DateTexts.Transit_Date_Text = r.transit.dateText;
    if (!outcome.natalComputed)
        return;
    computed_ = true;
    // Shifts before storing, or the older chart would be lost: after charts A, B and C,
    // computeBefore_ holds B and computeAgain_ holds C. The entry is copied, so reading the next
    // file does not alter it.
    computeBefore_ = std::move(computeAgain_);
    computeAgain_ = entry;
}

} // namespace chartdata
