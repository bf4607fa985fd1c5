/*
 * Turns a chart request into plain lines and back, and prints a computed chart as text that can be
 * compared as a string. requestText and requestFromText are tied together only by the order of
 * their lines: no line carries a field name, so a field added to one must be added at the same
 * place in the other. chartDump computes no chart itself; the caller runs the computation first
 * and then passes the pair with the selection string. That string decides which points are
 * printed, so two dumps are comparable only when made with the same selection.
 */
#pragma once
// A chart request as text lines and back, and every value a chart computation leaves in the
// pair it is given as text (positions, marks, labels, angles, aspect families, midpoint
// tables, the chart input and the display arrays, numbers to the last bit): two
// computations that print the same dump left the same chart. Points selected in neither
// chart are left out: their slots keep what earlier computations left, as do the labels of
// the angles in a chart's first computation (the labels are placed before the angles), so
// compare the second of two computations of the same request.
#include "core/AppState.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"

#include <QString>
#include <QStringList>
#include <array>

namespace chartdump {

// Seventeen significant digits tell any two different finite doubles apart, so equal text means
// equal values: 0.1 prints as 0.10000000000000001. A float widened to double also survives the
// trip through toFloat.
inline QString number(double v)
{
    return QString::number(v, 'g', 17);
}

inline QString requestText(const engine::ChartRequest& r)
{
    QStringList lines;
    for (const auto* m : { &r.natal, &r.transit })
        lines << m->name << QString::number(m->year) << QString::number(m->month) << QString::number(m->day)
              << number(m->hour) << m->ampm << number(m->zone) << number(m->longitude) << number(m->latitude)
              << m->eastWest << m->northSouth << m->dateText;
    // The flags go out as numbers, 0 or 1 for a bool, and the reader tests them against 0.
    lines << number(r.orbs.geoLong) << number(r.orbs.geoDecl) << number(r.orbs.helioLong) << number(r.orbs.helioLat)
          << QString::number(r.natalHarmonic) << QString::number(r.transitHarmonic) << QString::number(r.lensNumber)
          << QString::number(r.exact) << QString::number(r.helio) << r.pointSelection
          << QString::number(r.zodiac.siderealOn) << QString::number(r.zodiac.svp) << QString::number(r.solarArc.on)
          << number(r.solarArc.geo) << number(r.solarArc.helio) << QString::number(r.partOfFortune) << r.houseNames
          << QString::number(r.aspectCapacity);
    return lines.join(u'\n');
}

// Reads the lines back by position. Text that ends early causes no error: the remaining fields
// become 0, false or empty, replacing the defaults of the request. Lines past the last field are
// ignored.
inline engine::ChartRequest requestFromText(const QString& text)
{
    // split keeps empty parts by default, and this depends on it: an empty name still takes up its
    // line, so the year stays on the second.
    const QStringList lines = text.split(u'\n');
    int k = 0;
    // Each call uses up one line through the shared counter k, so the order of the calls below is
    // the file format. Reordering two statements swaps their fields.
    const auto next = [&] { return k < lines.size() ? lines[k++] : QString(); };
    engine::ChartRequest r;
    for (auto* m : { &r.natal, &r.transit }) {
        m->name = next();
        m->year = std::int16_t(next().toInt());
        m->month = std::int16_t(next().toInt());
        m->day = std::int16_t(next().toInt());
        m->hour = next().toFloat();
        m->ampm = next();
        m->zone = next().toFloat();
        m->longitude = next().toFloat();
        m->latitude = next().toFloat();
        m->eastWest = next();
        m->northSouth = next();
        m->dateText = next();
    }
    // The elements of a braced list are evaluated from left to right, so the four calls take their
    // lines in the order written. As arguments of an ordinary function call they would have no
    // guaranteed order.
    r.orbs = { next().toDouble(), next().toDouble(), next().toDouble(), next().toDouble() };
    r.natalHarmonic = std::int16_t(next().toInt());
    r.transitHarmonic = std::int16_t(next().toInt());
    r.lensNumber = std::int16_t(next().toInt());
    // Text that isn't a number converts to 0 and so reads as false.
    r.exact = next().toInt() != 0;
    r.helio = next().toInt() != 0;
    r.pointSelection = next();
    r.zodiac.siderealOn = std::int16_t(next().toInt());
    r.zodiac.svp = next().toInt() != 0;
    r.solarArc.on = next().toInt() != 0;
    r.solarArc.geo = next().toFloat();
    r.solarArc.helio = next().toFloat();
    r.partOfFortune = next().toInt() != 0;
    r.houseNames = next();
    r.aspectCapacity = next().toInt();
    return r;
}

// The dump of `chart`, the points `selection` selects in either chart (reading its midpoint
// tables fills them).
inline QString chartDump(engine::ChartPair& chart, const QString& selection)
{
    // One entry per output line, in a fixed order, so a difference between two dumps can be traced
    // to a section by its line.
    QStringList out;
    // The selection holds two runs of Num_Points characters, one for each chart. Point k is
    // selected if character k or character Num_Points + k is '1', counting from 1.
    const auto selected = [&](int k) {
        // The length test comes first because at() must not be called past the end; a selection
        // that is too short counts as not selected there.
        const auto on
            = [&](int position) { return position <= selection.size() && selection.at(position - 1) == u'1'; };
        return on(k) || on(core::Num_Points + k);
    };
    // Slot 0 of these arrays is unused, hence the extra element and the loops from 1. Unselected
    // points leave no placeholder: with points 2 and 5 selected, the line holds two numbers after
    // the name.
    const auto points = [&](const char* name, const std::array<double, core::Num_Points + 1>& values) {
        QString line = QString::fromLatin1(name);
        for (int k = 1; k <= core::Num_Points; ++k)
            if (selected(k))
                line += u' ' + number(values[std::size_t(k)]);
        out << line;
    };
    // Ten characters a point.
    const auto labels = [&](const QString& text) {
        // Point k takes the characters from 10 * (k - 1): point 3 has 20 to 29. mid returns less,
        // or nothing, past the end, so a short text does no harm.
        QString line;
        for (int k = 1; k <= core::Num_Points; ++k)
            if (selected(k))
                line += text.mid(10 * (k - 1), 10);
        return line;
    };
    const auto& r = chart.Results;
    points("Natal_Geo_Long", r.Natal_Geo_Long);
    points("Natal_Geo_Decl", r.Natal_Geo_Decl);
    points("Natal_Helio_Long", r.Natal_Helio_Long);
    points("Natal_Helio_Lat", r.Natal_Helio_Lat);
    points("Transit_Geo_Long", r.Transit_Geo_Long);
    points("Transit_Geo_Decl", r.Transit_Geo_Decl);
    points("Transit_Helio_Long", r.Transit_Helio_Long);
    points("Transit_Helio_Lat", r.Transit_Helio_Lat);
    points("Planet_Long", chart.Positions.Planet_Long);
    points("Planet_Decl", chart.Positions.Planet_Decl);
    const auto& run = chart.ChartRun;
    // Only the three label texts are cut down to the selected points. The names, flags and
    // sidereal times are printed whole.
    out << QStringLiteral("harmonics %1 %2 lens %3")
               .arg(run.Natal_Harmonic)
               .arg(run.Transit_Harmonic)
               .arg(run.Veskian_Lens_Number)
        << run.Natal_Chart_Name << run.Transit_Chart_Name << run.Natal_Geo_Retro_Flags << run.Natal_Helio_Retro_Flags
        << run.Transit_Geo_Retro_Flags << run.Natal_Geo_Decl_Flags << run.Transit_Geo_Decl_Flags
        << run.Natal_Helio_Lat_Flags << run.Transit_Helio_Lat_Flags << labels(run.House_Numbers)
        << labels(run.Natal_Helio_House_Labels) << run.Natal_Sidereal_Time_Text << run.Transit_Sidereal_Time_Text
        << labels(chart.Houses.House_Labels);
    const auto& g = chart.Angles;
    // The angles don't depend on the selection and are always printed.
    out << QStringList { number(g.Natal_JD), number(g.Transit_JD), number(g.Natal_MC), number(g.Natal_Asc),
        number(g.Natal_Vertex), number(g.Natal_PartOfFortune), number(g.Natal_RAMC), number(g.Natal_Asc_Decl),
        number(g.Natal_MC_Decl) }
               .join(u' ');
    const auto& in = chart.Input;
    // An empty text field still gets its separator, leaving two blanks in a row, so a missing
    // value shows up as a difference.
    out << QStringList { QString::number(in.Natal_Year), QString::number(in.Natal_Month), QString::number(in.Natal_Day),
        number(in.Natal_Hour), in.Natal_AMPM, number(in.Natal_TZ), number(in.Natal_Longitude),
        number(in.Natal_Latitude), in.Natal_EastWest, in.Natal_NorthSouth, QString::number(in.Transit_Year),
        QString::number(in.Transit_Month), QString::number(in.Transit_Day), number(in.Transit_Hour), in.Transit_AMPM,
        number(in.Transit_TZ), number(in.Transit_Longitude), number(in.Transit_Latitude), in.Transit_EastWest,
        in.Transit_NorthSouth }
               .join(u' ');
    const auto& a = chart.Aspects;
    // Each line starts with the same word, so its place identifies the family: the fifth, for
    // instance, is TN_Long.
    for (const engine::AspectFamily* f : { &a.NN_Long, &a.NN_Decl, &a.NN_HLong, &a.NN_HLat, &a.TN_Long, &a.TN_Decl,
             &a.TN_HLong, &a.TN_HLat, &a.TT_Long, &a.TT_Decl, &a.TT_HLong, &a.TT_HLat }) {
        QString line = QStringLiteral("family");
        // Only the first count() entries are read. They aren't filtered by the selection, and a
        // family without aspects prints the bare word.
        for (int n = 0; n < f->count(); ++n)
            line += QStringLiteral(" %1/%2/%3/%4")
                        .arg(number(f->Planet1[std::size_t(n)]), number(f->Planet2[std::size_t(n)]),
                            number(f->AspCode[std::size_t(n)]), number(f->Orb[std::size_t(n)]));
        out << line;
    }
    const auto& m = chart.Midpoints.tables();
    for (const auto* t : { &m.Natal_Geo_Long_Midpoints, &m.Natal_Geo_Decl_Midpoints, &m.Natal_Helio_Long_Midpoints,
             &m.Natal_Helio_Lat_Midpoints, &m.Transit_Geo_Long_Midpoints, &m.Transit_Helio_Long_Midpoints }) {
        QString line = QStringLiteral("midpoints");
        // Both orders of a pair are printed, (i, j) and (j, i), and the diagonal is skipped: three
        // selected points give six numbers. A table that loses its symmetry therefore shows in the
        // dump.
        for (int i = 1; i <= core::Num_Points; ++i)
            for (int j = 1; j <= core::Num_Points; ++j)
                if (i != j && selected(i) && selected(j))
                    line += u' ' + number((*t)[std::size_t(i)][std::size_t(j)]);
        out << line;
    }
    // The lines are joined without a line break after the last one.
    return out.join(u'\n');
}

} // namespace chartdump
