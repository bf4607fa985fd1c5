// Chart files (*.opt): the reader in each of its modes and the transit load's first-chart
// reader, into a target that takes every field; then the two charts read are written back.
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <map>
#include <string_view>

namespace {

// Takes every field and option button by name (the names are the reader's literals, used
// as they are: no key is made per field).
class Fields : public chartfiles::ChartFileTarget {
public:
    void setText(const char* control, const QString& value) override { texts[control] = value; }
    void select(const char* optionButton) override { selected[optionButton] = true; }
    QString text(const char* control) const
    {
        const auto found = texts.find(control);
        return found == texts.end() ? QString() : found->second;
    }
    bool isSelected(const char* optionButton) const
    {
        const auto found = selected.find(optionButton);
        return found != selected.end() && found->second;
    }

    std::map<std::string_view, QString> texts;
    std::map<std::string_view, bool> selected;
};

chartfiles::ChartFileChart chartOf(const Fields& f, bool transit)
{
    const auto t = [&](const char* natal, const char* diurnal) { return f.text(transit ? diurnal : natal); };
    chartfiles::ChartFileChart c;
    c.name = t("txtName", "txtDiurnalName");
    c.place = t("txtPlace", "txtDiurnalPlace");
    c.year = t("txtYear", "txtDiurnalYear");
    c.month = t("txtMonth", "txtDiurnalMonth");
    c.day = t("txtDay", "txtDiurnalDay");
    c.hour = t("txtBirthHour", "txtDiurnalHour");
    c.am = f.isSelected(transit ? "optDiurnalAM" : "optAM");
    c.minute = t("txtBirthMinute", "txtDiurnalMinute");
    c.tz = t("txtTZ", "txtDiurnalTZ");
    c.longDeg = t("txtLongDeg", "txtDiurnalLongDeg");
    c.longMin = t("txtLongMin", "txtDiurnalLongMin");
    c.latDeg = t("txtLatDeg", "txtDiurnalLatDeg");
    c.latMin = t("txtLatMin", "txtDiurnalLatMin");
    c.east = f.isSelected(transit ? "optDiurnalEast" : "optEast");
    c.south = f.isSelected(transit ? "optDiurnalSouth" : "optSouth");
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Of the shared state the reader writes only the point selection (its length made
    // whole): that is put back for each input, the rest reset once.
    static const QString startOpts = [] {
        fuzz::resetState();
        return core::Settings.Geo_Opts;
    }();
    core::Settings.Geo_Opts = startOpts;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    Fields last;
    for (int mode = 0; mode <= 5; ++mode) {
        Fields fields;
        platform::TextReader in(bytes);
        try {
            chartfiles::readChartFile(in, mode, fields);
        } catch (const platform::RuntimeError&) { }
        if (mode == 0)
            last = fields;
    }
    Fields transit;
    platform::TextReader in(bytes);
    try {
        chartfiles::readChartFileFirstChart(in, transit);
    } catch (const platform::RuntimeError&) { }
    const chartfiles::ChartFileChart natal = chartOf(last, false), second = chartOf(last, true);
    (void)chartfiles::chartFileProblem(natal, second);
    platform::TextWriter out;
    chartfiles::writeChartFileLines(out, natal, second);
    return 0;
}
