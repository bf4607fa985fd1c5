// Chart files (*.opt): the reader in each of its modes and the transit load's first-chart
// reader, into a target that takes every field; then the two charts read are written back.
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <array>
#include <string_view>

namespace {

// Takes every field and option button by name, in a table of fixed room: the names are the
// reader's literals, compared as they are, and no memory is taken per field.
class Fields : public chartfiles::ChartFileTarget {
public:
    void setText(const char* control, const QString& value) override { entry(control).text = value; }
    void select(const char* optionButton) override { entry(optionButton).selected = true; }
    QString text(const char* control) const
    {
        const Entry* e = find(control);
        return e ? e->text : QString();
    }
    bool isSelected(const char* optionButton) const
    {
        const Entry* e = find(optionButton);
        return e && e->selected;
    }

private:
    struct Entry {
        std::string_view name;
        QString text;
        bool selected = false;
    };
    const Entry* find(std::string_view name) const
    {
        for (std::size_t k = 0; k < used_; ++k)
            if (entries_[k].name == name)
                return &entries_[k];
        return nullptr;
    }
    Entry& entry(std::string_view name)
    {
        for (std::size_t k = 0; k < used_; ++k)
            if (entries_[k].name == name)
                return entries_[k];
        fuzz::require(used_ < entries_.size(), "room for every field the reader names");
        entries_[used_].name = name;
        return entries_[used_++];
    }
    std::array<Entry, 64> entries_ {};
    std::size_t used_ = 0;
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
