#include "aspectariancalc/ResearchRecord.h"

#include "aspectariancalc/AspectarianFiles.h"
#include "engine/Calendar.h"
#include "engine/ComputationModes.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "platform/OrderedBatch.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace aspectariancalc {

namespace {

// The range a record's aspectarian runs over, when it lies inside the ephemeris with a day
// to spare at both ends for the first day's motion and the station search.
bool rangeCovered(const RangeValues& r)
{
    return engine::ephemerisCovers(r.Range_Start_JD - 1)
        && engine::ephemerisCovers(r.Range_Start_JD + r.Range_Day_Count + 1);
}

// Every aspect list of a chart pair emptied by its count: the slots its aspects used set
// to 0 (the slots after them hold 0 already), its size kept.
void emptyAspectLists(engine::AspectResults& a)
{
    for (engine::AspectFamily* f : { &a.NN_Long, &a.NN_Decl, &a.NN_HLong, &a.NN_HLat, &a.TN_Long, &a.TN_Decl,
             &a.TN_HLong, &a.TN_HLat, &a.TT_Long, &a.TT_Decl, &a.TT_HLong, &a.TT_HLat }) {
        for (std::vector<double>* column : { &f->Planet1, &f->Planet2, &f->AspCode, &f->Orb })
            std::fill_n(column->begin(), std::min(std::size_t(std::max(f->stored, 0)), column->size()), 0.0);
        f->stored = 0;
    }
}

} // namespace

ResearchChart computeResearchChart(
    const engine::ChartRequest& request, const engine::ChartPair& before, ResearchWorker& worker)
{
    ResearchChart c;
    engine::ChartPair pair = engine::chartBefore(before);
    // The worker's aspect lists, sized by its first record and emptied by count since: the
    // searches find them sized and write over them as over a fresh pair's lists.
    pair.Aspects = std::move(worker.aspectLists);
    c.outcome = engine::computeChartPair(request, worker.context, pair);
    if (c.outcome.natalComputed) {
        c.natal = natalPlacesOf(pair.Results, c.outcome.computed);
        c.natalJD = pair.Angles.Natal_JD;
    }
    emptyAspectLists(pair.Aspects);
    worker.aspectLists = std::move(pair.Aspects);
    return c;
}

namespace {

// The chart before of a request that names none.
const engine::ChartPair& noChartBefore()
{
    static const engine::ChartPair none;
    return none;
}

} // namespace

int researchThreadCount()
{
    return platform::workerThreadCount();
}

bool natalDateCovered(const engine::ChartMoment& natal)
{
    const double day = engine::typedDateDayNumber(natal.year, natal.month, natal.day);
    return engine::ephemerisCovers(day - 2) && engine::ephemerisCovers(day + 2);
}

ResearchRecordResult computeResearchRecord(
    const ResearchRequest& request, const ResearchRecord& record, ResearchWorker& worker, const RunCalls& calls)
{
    AspectarianRunState& state = worker.state;
    ResearchRecordResult out;
    const auto finish = [&] {
        out.block = summaryBlock(record.title, out.lines, out.unplaced);
        if (request.resultFiles)
            out.resultText = joinedLines(out.lines.lines());
        return std::move(out);
    };
    const auto outside = [&] {
        out.unplaced.clear();
        out.lines = RecordLines::outside();
        return finish();
    };
    if (!record.natalCovered)
        return outside();
    const ResearchChart chart = computeResearchChart(record.chart, noChartBefore(), worker);
    out.chart = chart.outcome;
    if (!chart.outcome.natalComputed)
        return outside();
    if (request.kind != ResearchKind::ProgressedAlignments)
        if (const QList<int> unplaced = unplacedNatalPoints(request.Natal_Selection, chart.natal); !unplaced.isEmpty())
            out.unplaced = unplacedNatalLine(unplaced, request.Planet_Names);

    AspectarianRequest run;
    run.Transit_Selection = request.Transit_Selection;
    run.Natal_Selection = request.Natal_Selection;
    run.Options = request.options;
    run.Natal = chart.natal;
    run.Zodiac = record.chart.zodiac;
    run.Planet_Names = request.Planet_Names;
    run.eventLines = false; // the record's lines are written from the events
    if (isProgression(request.kind)) {
        const engine::ChartMoment& m = record.chart.natal;
        const auto start = progressedDate(m.year, m.month, m.day, request.startYear, record.birthYearText);
        const auto end = progressedDate(m.year, m.month, m.day, request.endYear, record.birthYearText);
        if (!start || !end)
            return outside();
        out.progressedDates = std::pair(*start, *end);
        const RangeCheck check = Read_Range(
            { QString::number(start->month()), QString::number(start->day()), QString::number(start->year()),
                QString::number(end->month()), QString::number(end->day()), QString::number(end->year()) },
            request.Day_Month_Order);
        if (check.status != RunStatus::Completed)
            return outside();
        run.Range = check.range;
    } else {
        run.Range = request.range;
    }
    if (!rangeCovered(run.Range))
        return outside();
    if (const QList<int> unplaced = unplacedTransitPoints(request.Transit_Selection, run.Range); !unplaced.isEmpty())
        out.unplaced += (out.unplaced.isEmpty() ? QString() : QStringLiteral("\r\n"))
            + unplacedTransitLine(unplaced, request.Planet_Names);

    const RunStatus status = Run_Aspectarian_Passes(worker.context, run, state, worker.Positions, calls);
    out.ranRange = run.Range;
    out.lastDayJD = state.Last_Day_JD;
    out.geoLines = RecordLines(state.Lists.Geo_Events, request.Planet_Names);
    if (status == RunStatus::OutsideEphemeris || status == RunStatus::InvalidStartDate
        || status == RunStatus::InvalidEndDate)
        return outside();
    out.stopped = status == RunStatus::Stopped;
    out.lines = RecordLines(researchRecordEvents(state.Lists,
                                isProgression(request.kind) ? std::optional(chart.natalJD) : std::optional<double>()),
        request.Planet_Names);
    return finish();
}

QStringList RecordLines::lines() const
{
    if (outside_)
        return { outsideEphemerisLine() };
    return EventText(names_).passLines(events_);
}

QByteArray summaryBlock(const QString& title, const RecordLines& lines, const QString& unplaced)
{
    // Room for a row: its line (50 characters at most with the usual names and codes; a
    // longer one is given more), its padding, its line end.
    constexpr qsizetype Row_Room = 64;
    const QByteArray CRLF("\r\n");
    QByteArray block = platform::toSingleByte(title);
    block.reserve(block.size() + unplaced.size() + 8 + qsizetype(lines.events().size()) * Row_Room
        + (lines.isOutside() ? 64 : 0));
    block += CRLF;
    if (!unplaced.isEmpty()) {
        block += platform::toSingleByte(unplaced);
        block += CRLF;
    }
    if (lines.isOutside()) {
        block += platform::toSingleByte(outsideEphemerisLine());
        block += CRLF;
    }
    // The rows written in place, Reformat_for_Excel's form: the line padded to 32
    // characters, its commas, its line end. Room for the rows is made at once; a row whose
    // line is not written in place gets its own.
    const EventText text(lines.names());
    qsizetype used = block.size();
    block.resize(used + qsizetype(lines.events().size()) * Row_Room);
    for (const Event& e : lines.events()) {
        if (block.size() - used < Row_Room)
            block.resize(used + Row_Room);
        char* row = block.data() + used;
        char* end = text.writePassLine(row, block.constData() + block.size() - 2, e);
        if (!end) {
            const QString line = text.passLine(e);
            block.resize(std::max(block.size(), used + line.size() + 34));
            row = block.data() + used;
            end = std::transform(
                line.begin(), line.end(), row, [](QChar c) { return c.unicode() < 256 ? char(c.unicode()) : '?'; });
        }
        if (end - row < 32)
            end = std::fill_n(end, 32 - (end - row), ' ');
        for (const int column : { 2, 14, 21, 28, 32 })
            row[column - 1] = ',';
        *end++ = '\r';
        *end++ = '\n';
        used = end - block.constData();
    }
    block.resize(used);
    block += CRLF;
    block += CRLF;
    return block;
}

QString unplacedNatalLine(const QList<int>& points, const PointNames& names)
{
    QStringList named;
    for (const int p : points)
        named << names[std::size_t(p)].trimmed();
    return QStringLiteral("No events for natal %1: not computed for this chart").arg(named.join(QStringLiteral(", ")));
}

QString joinedLines(const QStringList& lines)
{
    QString text;
    text.reserve(qsizetype(mergedFileBytes(lines)));
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace aspectariancalc
