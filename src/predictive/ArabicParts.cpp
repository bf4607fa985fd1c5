/*
 * Works out 126 points of a natal chart, each as A + B - C from longitudes, house cusps and fixed
 * arcs, and prints them as a two-column text followed by a list of their aspects to the chart's
 * points. buildArabicPartsReport() copies the computed longitudes into the shared ArabicParts
 * state, adds the cusps, settles day or night, has arabicPartValues() evaluate the table and
 * passes the results in order to reportArabicPart(). That function appends to the texts in
 * ArabicParts and moves its index and column on, so the state must be reset before a run. Input
 * that is not known travels as engine::No_Value and leaves a blank position instead of a wrong
 * one. Calc_Arabic_Parts() shows the report in its window, and refreshArabicPartsReport() rewrites
 * it there when called through the grids' hook.
 */
#include "predictive/ArabicParts.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseSystems.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/ui/WaitCursor.h"
#include "predictive/PredictiveState.h"
#include "predictive/ReportWindows.h"
#include "predictive/frmArabicParts.h"
#include "predictivecalc/PredictiveCalc.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace predictive {

namespace {

// Sun to Pluto (1 to 10) double as indices into ArabicOperands::body and must keep the numbering
// of the chart's point tables, because the report copies slot p to slot p. The values from Asc on
// are only labels that the switch in arabicPartValues() resolves. A new one needs a case there, or
// the default branch would use it as a body index.
enum Operand {
    Sun = 1,
    Mercury,
    Venus,
    Moon,
    Mars,
    Jupiter,
    Saturn,
    Uranus,
    Neptune,
    Pluto,
    Asc,
    MC,
    Cusp3,
    Cusp4,
    Cusp5,
    Cusp7,
    Cusp8,
    Cusp9,
    Cusp12,
    Fortune,
    Spirit, // the derived parts, by the day/night flag
    DayFortuneSum,
    NightFortuneSum, // Asc + Moon - Sun and Asc + Sun - Moon, not reduced
    Arc19,
    Arc70,
    Arc189_8,
};

// One part with its three operands A, B, C for each kind of chart. Equal day and night triples
// mark a formula that does not change with the kind of chart; arabicPartValues() relies on this to
// decide what it can still give when day or night is unknown.
struct PartRow {
    const char* name;
    Operand day[3];
    Operand night[3];
};

// The parts in report order: A + B - C for a day chart, then for a night chart.
constexpr PartRow Part_Table[] = {
    { "ABANDONMENT", { Asc, Neptune, Pluto }, { Asc, Neptune, Pluto } },
    { "ADDICTION 1", { Asc, Neptune, Pluto }, { Asc, Neptune, Pluto } },
    { "ADDICTION 2", { Asc, Pluto, Neptune }, { Asc, Pluto, Neptune } },
    { "ANXIETY", { Asc, Pluto, Uranus }, { Asc, Pluto, Uranus } },
    { "ASSASSINATION 1", { Mars, Neptune, Uranus }, { Mars, Neptune, Uranus } },
    { "ASSASSINATION 2", { Mars, Uranus, Neptune }, { Mars, Uranus, Neptune } },
    { "ASSAULT 1", { Moon, Saturn, MC }, { Moon, Saturn, MC } },
    { "ASSAULT 2", { Mars, Uranus, Venus }, { Mars, Uranus, Venus } },
    { "ASTROLOGY", { Asc, Mercury, Uranus }, { Asc, Uranus, Mercury } },
    { "BANKRUPTCY", { Jupiter, Jupiter, Uranus }, { Jupiter, Jupiter, Uranus } },
    { "BRETHREN", { Asc, Saturn, Jupiter }, { Asc, Jupiter, Saturn } },
    { "BRUTALITY 1", { Mars, Pluto, Saturn }, { Mars, Pluto, Saturn } },
    { "BRUTALITY 2", { Mars, Saturn, Pluto }, { Mars, Saturn, Pluto } },
    { "CANCER MALIGN.", { Asc, Neptune, Jupiter }, { Asc, Neptune, Jupiter } },
    { "CATASTROPHE", { Asc, Uranus, Sun }, { Asc, Uranus, Sun } },
    { "CHANGE-RADICAL", { Asc, Pluto, Uranus }, { Asc, Pluto, Uranus } },
    { "CHILD, FEMALE", { Asc, Venus, Moon }, { Asc, Moon, Venus } },
    { "CHILD, MALE", { Asc, Jupiter, Moon }, { Asc, Moon, Jupiter } },
    { "COMMERCE", { Asc, Mercury, Sun }, { Asc, Mercury, Sun } },
    { "DEATH", { Asc, Cusp8, Moon }, { Asc, Moon, Cusp8 } },
    { "DEATH, PARENTS", { Asc, Jupiter, Saturn }, { Asc, Jupiter, Saturn } },
    { "DEATH, POINT", { Mars, Saturn, MC }, { Mars, Saturn, MC } },
    { "DEATH/SEP.", { Asc, Saturn, Mars }, { Asc, Saturn, Mars } },
    { "DEATH, SIBLING", { Asc, Arc70, Sun }, { Asc, Arc70, Sun } },
    { "DECEIT", { Asc, Venus, Neptune }, { Asc, Venus, Neptune } },
    { "DECEIT (LOVE)", { Asc, Neptune, Venus }, { Asc, Neptune, Venus } },
    { "DEGRADATION", { Asc, Sun, Neptune }, { Asc, Sun, Neptune } },
    { "DEPENDENCY", { Asc, Neptune, Moon }, { Asc, Neptune, Moon } },
    { "DEPRESSION", { Asc, Neptune, Mars }, { Asc, Neptune, Mars } },
    { "DESTINY", { MC, Sun, Moon }, { MC, Moon, Sun } },
    { "DISASTER 1", { Asc, Pluto, Mars }, { Asc, Pluto, Mars } },
    { "DISASTER 2", { Asc, Mars, Pluto }, { Asc, Mars, Pluto } },
    { "DISASTER 3", { Uranus, Pluto, Mars }, { Uranus, Pluto, Mars } },
    { "DISCORD", { Asc, Jupiter, Mars }, { Asc, Jupiter, Mars } },
    { "DIVORCE", { Asc, Venus, Cusp7 }, { Asc, Cusp7, Venus } },
    { "FAITH & TRUST", { Asc, Mercury, Moon }, { Asc, Mercury, Moon } },
    { "FAME/MONEY 1", { Asc, Jupiter, Sun }, { Asc, Jupiter, Sun } },
    { "FAME/MONEY 2", { Asc, Sun, Jupiter }, { Asc, Sun, Jupiter } },
    { "FASCINATION", { Asc, Venus, Uranus }, { Asc, Venus, Uranus } },
    { "FATHER", { Asc, Sun, Saturn }, { Asc, Saturn, Sun } },
    { "FORCE 1", { Mars, Pluto, Uranus }, { Mars, Pluto, Uranus } },
    { "FORCE 2", { Mars, Uranus, Pluto }, { Mars, Uranus, Pluto } },
    { "FORTUNE, day", { Asc, Moon, Sun }, { Asc, Moon, Sun } },
    { "FORTUNE, night", { Asc, Sun, Moon }, { Asc, Sun, Moon } },
    { "FRAUD", { Asc, Neptune, Mercury }, { Asc, Neptune, Mercury } },
    { "FRIENDS", { Asc, Moon, Uranus }, { Asc, Moon, Uranus } },
    { "FRIENDSHIP", { Asc, Spirit, Fortune }, { Asc, Fortune, Spirit } },
    { "FRUGALITY", { Asc, Saturn, Venus }, { Asc, Saturn, Venus } },
    { "HAPPINESS", { Asc, Uranus, Jupiter }, { Asc, Uranus, Jupiter } },
    { "HEAD INJURY 1", { Cusp8, Mars, Moon }, { Cusp8, Mars, Moon } },
    { "HEAD INJURY 2", { Cusp8, Moon, Mars }, { Cusp8, Moon, Mars } },
    { "HOMOSEXUAL", { Asc, Mars, Uranus }, { Asc, Mars, Uranus } },
    { "HONOR", { Asc, Arc19, Sun }, { Asc, Arc19, Sun } },
    { "ILLUMINATION 1", { MC, Uranus, Neptune }, { MC, Uranus, Neptune } },
    { "ILLUMINATION 2", { Asc, Uranus, Neptune }, { Asc, Uranus, Neptune } },
    { "ILLUMINATION 3", { MC, Neptune, Uranus }, { MC, Neptune, Uranus } },
    { "ILLUMINATION 4", { Asc, Neptune, Uranus }, { Asc, Neptune, Uranus } },
    { "IMPRISONMENT", { Asc, Fortune, Saturn }, { Asc, Fortune, Saturn } },
    { "INDIVIDUALITY", { Asc, Sun, Uranus }, { Asc, Sun, Uranus } },
    { "INHERITANCE", { Asc, Moon, Saturn }, { Asc, Moon, Saturn } },
    { "JEALOUSY", { Venus, Saturn, Mars }, { Venus, Saturn, Mars } },
    { "KARMA", { Asc, Saturn, Sun }, { Asc, Sun, Saturn } },
    { "LAWSUITS", { Asc, Mercury, Mars }, { Asc, Mercury, Mars } },
    { "LEGAL AFFAIRS", { Cusp9, Cusp3, Venus }, { Cusp9, Cusp3, Venus } },
    { "LOVE", { Asc, Venus, Sun }, { Asc, Sun, Venus } },
    { "LOVERS", { Mars, Venus, Cusp5 }, { Mars, Venus, Cusp5 } },
    { "LUCK 1", { Asc, Moon, Jupiter }, { Asc, Moon, Jupiter } },
    { "LUCK 2", { Asc, Jupiter, Uranus }, { Asc, Jupiter, Uranus } },
    { "MARRIAGE", { Asc, Cusp7, Venus }, { Asc, Venus, Cusp7 } },
    { "MARRIAGE, MAN", { Asc, Venus, Saturn }, { Asc, Venus, Saturn } },
    { "MARRIAGE, WOMAN", { Asc, Saturn, Venus }, { Asc, Saturn, Venus } },
    { "MOTHER", { Asc, Moon, Venus }, { Asc, Venus, Moon } },
    { "MOTHER/FAMILY", { Asc, Jupiter, Venus }, { Asc, Jupiter, Venus } },
    { "OBSESSION", { Venus, Mars, Uranus }, { Venus, Mars, Uranus } },
    { "OPPRESSED", { Asc, Uranus, Saturn }, { Asc, Uranus, Saturn } },
    { "ORGANIZATION", { Asc, Pluto, Sun }, { Asc, Pluto, Sun } },
    { "PASSION", { Asc, Mars, Venus }, { Asc, Venus, Mars } },
    { "PERVERSION", { Venus, Mars, Neptune }, { Venus, Mars, Neptune } },
    { "PLAY", { Asc, Venus, Mars }, { Asc, Venus, Mars } },
    { "POLICE", { Asc, Saturn, Mars }, { Asc, Saturn, Mars } },
    { "PRFL. FRIENDS", { Asc, Sun, Fortune }, { Asc, Sun, Fortune } },
    { "QUAKE 1a", { Mars, Pluto, Saturn }, { Mars, Pluto, Saturn } },
    { "QUAKE 1b", { Mars, Saturn, Pluto }, { Mars, Saturn, Pluto } },
    { "QUAKE 1c", { Saturn, Pluto, Mars }, { Saturn, Pluto, Mars } },
    { "QUAKE 2a", { Mars, Pluto, Uranus }, { Mars, Pluto, Uranus } },
    { "QUAKE 2b", { Mars, Uranus, Pluto }, { Mars, Uranus, Pluto } },
    { "QUAKE 2c", { Uranus, Pluto, Mars }, { Uranus, Pluto, Mars } },
    { "QUAKE 3a", { MC, Saturn, Moon }, { MC, Saturn, Moon } },
    { "QUAKE 3b", { MC, Moon, Saturn }, { MC, Moon, Saturn } },
    { "QUAKE 3c", { Moon, Saturn, MC }, { Moon, Saturn, MC } },
    { "QUAKE 4a", { Asc, Pluto, Saturn }, { Asc, Pluto, Saturn } },
    { "QUAKE 4b", { Asc, Saturn, Pluto }, { Asc, Saturn, Pluto } },
    { "QUAKE 4c", { Saturn, Pluto, Asc }, { Saturn, Pluto, Asc } },
    { "RAGE/MURDER 1", { Asc, Pluto, Saturn }, { Asc, Pluto, Saturn } },
    { "RAGE/MURDER 2", { Asc, Saturn, Pluto }, { Asc, Saturn, Pluto } },
    { "RAPE 1", { Mars, Pluto, Venus }, { Mars, Pluto, Venus } },
    { "RAPE 2", { Venus, Mars, Pluto }, { Venus, Mars, Pluto } },
    { "SELF-UNDOING", { Asc, Cusp12, Neptune }, { Asc, Cusp12, Neptune } },
    { "SEX DRIVE", { Asc, Pluto, Venus }, { Asc, Pluto, Venus } },
    { "SICKNESS", { Asc, Mars, Saturn }, { Asc, Mars, Saturn } },
    { "SLANDER", { Asc, Saturn, Neptune }, { Asc, Saturn, Neptune } },
    { "SORROW 1", { Asc, DayFortuneSum, Neptune }, { Asc, DayFortuneSum, Neptune } },
    { "SORROW 2", { Asc, NightFortuneSum, Neptune }, { Asc, NightFortuneSum, Neptune } },
    { "SOUL", { Cusp4, Moon, Sun }, { Cusp4, Sun, Moon } },
    { "SPECULATION", { Asc, Cusp5, Jupiter }, { Asc, Cusp5, Jupiter } },
    { "SPIRIT, day", { Asc, Sun, Moon }, { Asc, Sun, Moon } },
    { "SPIRIT, night", { Asc, Moon, Sun }, { Asc, Moon, Sun } },
    { "SUCCESS, day", { Jupiter, Sun, Moon }, { Jupiter, Sun, Moon } },
    { "SUCCESS, night", { Jupiter, Moon, Sun }, { Jupiter, Moon, Sun } },
    { "SUDDEN ADVANCE", { Asc, Fortune, Saturn }, { Asc, Fortune, Saturn } },
    { "SUDDEN PARTING", { Asc, Saturn, Uranus }, { Asc, Saturn, Uranus } },
    { "SUFFERING 1", { Asc, Neptune, Saturn }, { Asc, Neptune, Saturn } },
    { "SUFFERING 2", { Asc, Saturn, Neptune }, { Asc, Saturn, Neptune } },
    { "SUICIDE 1", { Asc, Cusp8, Neptune }, { Asc, Cusp8, Neptune } },
    { "SUICIDE 2", { Asc, Neptune, Cusp8 }, { Asc, Neptune, Cusp8 } },
    { "SURGERY", { Asc, Saturn, Mars }, { Asc, Saturn, Mars } },
    { "TERMINATION", { Asc, Uranus, Neptune }, { Asc, Uranus, Neptune } },
    { "TORTURE 1", { MC, Saturn, Moon }, { MC, Saturn, Moon } },
    { "TORTURE 2", { MC, Moon, Saturn }, { MC, Moon, Saturn } },
    { "TRANSFORM 1", { Asc, Pluto, Uranus }, { Asc, Pluto, Uranus } },
    { "TRANSFORM 2", { Asc, Uranus, Pluto }, { Asc, Uranus, Pluto } },
    { "TREACHERY", { Asc, Neptune, Sun }, { Asc, Neptune, Sun } },
    { "UNDERSTANDING", { Asc, Mars, Mercury }, { Asc, Mars, Mercury } },
    { "VICTORY/AID", { Asc, Jupiter, Spirit }, { Asc, Spirit, Jupiter } },
    { "VIOLENCE", { Mars, Uranus, Saturn }, { Mars, Uranus, Saturn } },
    { "WIDOWHOOD", { Asc, Arc189_8, Neptune }, { Asc, Arc189_8, Neptune } },
};
// Catches a row lost or added by accident. The count is even, so the last part closes a right-hand
// column (63 full rows), and it stays below the 201 name slots the report sets up.
static_assert(std::size(Part_Table) == 126);

// The cusp of house h from the wheel-order table (slot h + 3 for houses 1..9, h - 9 for 10..12).
double wheelCusp(const std::array<double, 14>& cusps, int house)
{
    // House 1 is read from slot 4 and house 9 from slot 12, while houses 10, 11 and 12 are in
    // slots 1, 2 and 3. Slots 0 and 13 are not read.
    return cusps[std::size_t(house <= 9 ? house + 3 : house - 9)];
}

} // namespace

// Returns 0 for the day formulas, 1 for the night formulas and -1 when it cannot tell. Modes 0 and
// 1 force the answer; with any other mode the Sun's place between the first and seventh cusps
// decides.
int arabicDayNight(int mode, double cuspOne, double cuspSeven, double sun)
{
    if (mode == 0)
        return 0;
    if (mode == 1)
        return 1;
    // Tested after the forced modes, so that those still work for a chart without a Sun.
    if (!engine::hasValue(sun))
        return -1;
    // The day half runs from the seventh cusp forward to the first. With cusp one at 200 and cusp
    // seven at 20 it does not cross 0 degrees, so a Sun at 100 gives day. A Sun exactly on cusp
    // one counts as day, exactly on cusp seven as night.
    if (cuspOne > cuspSeven)
        return cuspSeven < sun && sun <= cuspOne ? 0 : 1;
    // Here the day half crosses 0 degrees, so the night half is tested instead. With cusp one at
    // 20 and cusp seven at 200, a Sun at 100 gives night and one at 10 gives day; the cusps
    // themselves fall as in the branch above.
    return cuspOne < sun && sun <= cuspSeven ? 1 : 0;
}

// Evaluates the table row by row and returns one entry per row in table order, including those
// that cannot be worked out. It touches no shared state: everything comes from the operands and
// the flag.
std::vector<ArabicPartValue> arabicPartValues(const ArabicOperands& o, int dayNight)
{
    // An unknown flag (-1) makes both false, so the night triples are read below. That is
    // harmless, since only rows with equal triples are then accepted.
    const bool day = dayNight == 0, dayKnown = dayNight >= 0;
    const double asc = o.cusp[1], sunL = o.body[Sun], moonL = o.body[Moon];
    const bool lights = engine::hasValue(sunL) && engine::hasValue(moonL);
    // Needs both lights and the day/night flag. With the ascendant at 100, the Moon at 50 and the
    // Sun at 200, the day sum is -50, which is 310 on the circle, and the night sum is 250.
    const double fortune = !lights || !dayKnown ? double(engine::No_Value)
                                                : engine::Reduce_To_360(day ? asc + moonL - sunL : asc + sunL - moonL);
    // The same sum with the lights exchanged, so its day formula is the night formula of fortune.
    const double spirit = !lights || !dayKnown ? double(engine::No_Value)
                                               : engine::Reduce_To_360(day ? asc + sunL - moonL : asc + moonL - sunL);
    // Turns an operand into degrees. A missing body comes back as engine::No_Value, which the
    // caller must test before adding.
    const auto value = [&](Operand op) -> double {
        switch (op) {
        case Asc:
            return o.cusp[1];
        case MC:
            return o.cusp[10];
        case Cusp3:
            return o.cusp[3];
        case Cusp4:
            return o.cusp[4];
        case Cusp5:
            return o.cusp[5];
        case Cusp7:
            return o.cusp[7];
        case Cusp8:
            return o.cusp[8];
        case Cusp9:
            return o.cusp[9];
        case Cusp12:
            return o.cusp[12];
        case Fortune:
            return fortune;
        case Spirit:
            return spirit;
        // Unlike Fortune, these two sums do not depend on the flag, so the SORROW rows can be
        // given even when day or night is unknown. They may lie outside the circle, because the
        // finished part is reduced anyway.
        case DayFortuneSum:
            return lights ? asc + moonL - sunL : engine::No_Value;
        case NightFortuneSum:
            return lights ? asc + sunL - moonL : engine::No_Value;
        // Fixed arcs in degrees, known for every chart.
        case Arc19:
            return 19;
        case Arc70:
            return 70;
        case Arc189_8:
            return 189.8;
        // Sun to Pluto, whose enum value is the index.
        default:
            return o.body[std::size_t(op)];
        }
    };
    std::vector<ArabicPartValue> parts;
    parts.reserve(std::size(Part_Table));
    for (const PartRow& row : Part_Table) {
        const Operand* f = day ? row.day : row.night;
        const double a = value(f[0]), b = value(f[1]), c = value(f[2]);
        // The operands are tested before the sum, because arithmetic on the No_Value marker would
        // give a number that no longer shows anything was missing. With the flag unknown,
        // ABANDONMENT is still given, since its triples are equal, but ASTROLOGY is not, since its
        // B and C change places at night.
        const bool known = engine::hasValue(a) && engine::hasValue(b) && engine::hasValue(c)
            && (dayKnown || std::equal(std::begin(row.day), std::end(row.day), std::begin(row.night)));
        // An unknown part keeps its entry, so names and positions stay in step with the table.
        parts.push_back({ row.name, known ? engine::Reduce_To_360(a + b - c) : double(engine::No_Value) });
    }
    return parts;
}

// Gives a nine-character text: degrees in the sign, the sign's abbreviation and minutes, as 2 + 1
// + 3 + 1 + 2. The report leaves nine blanks for a part without a place, so a change of width must
// be made there too. The longitude must be a real value.
QString arabicPositionText(double longitude)
{
    const engine::DegSignMin d = engine::Split_Deg_Sign_Min(longitude);
    // Keeps the lookup inside the abbreviation table, which is one string of three letters per
    // sign: sign 4 starts at offset 9.
    const int sign = std::clamp(int(d.sign), 1, 12);
    return platform::Format(d.signDegrees, QStringLiteral("00")) + QLatin1Char(' ')
        + core::Tables.Sign_Abbrevs.mid(3 * (sign - 1), 3) + QLatin1Char(' ')
        + platform::Format(d.minutes, QStringLiteral("00"));
}

// Builds the lines above the parts from the current chart's typed input: name, date, time, place,
// a sidereal line where it applies, and the column headings.
QString arabicReportHeader()
{
    const auto& in = chartdata::session().Current.Input;
    const QString& crlf = core::Run.CRLF;
    const double dayNumber = predictivecalc::dayNumberOf(in.Natal_Month, in.Natal_Day, in.Natal_Year);
    // The cast drops any fraction of the day number, as QDate counts whole days.
    const QDate date = QDate::fromJulianDay(qint64(dayNumber));
    // Longitude and latitude are printed without their sign, since the direction text after them
    // tells the side. The two headings start 39 characters apart (13 letters and 26 blanks), which
    // matches the width of a left-hand entry. The closing two blanks indent the first row; later
    // rows get theirs from the end of the row before.
    return QStringLiteral("  ") + chartdata::session().Current.ChartRun.Natal_Chart_Name + crlf + QStringLiteral("  ")
        + platform::Format(date, QStringLiteral("dd mmm yyyy")) + QStringLiteral("    ")
        + platform::Format(engine::typedValue(in.Natal_Hour), QStringLiteral("#0.00")) + QLatin1Char(' ')
        + in.Natal_AMPM + QStringLiteral(" (") + platform::CStr(in.Natal_TZ) + QLatin1Char(')') + crlf
        + QStringLiteral("  ")
        + platform::Format(std::fabs(engine::typedValue(in.Natal_Longitude)), QStringLiteral("##0.00"))
        + QLatin1Char(' ') + in.Natal_EastWest + QStringLiteral("     ")
        + platform::Format(std::fabs(engine::typedValue(in.Natal_Latitude)), QStringLiteral("#0.00")) + QLatin1Char(' ')
        + in.Natal_NorthSouth + crlf
        + (chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn == -1 ? QStringLiteral("  Sidereal") + crlf
                                                                               : QString())
        + crlf + QStringLiteral("     Arabian Parts") + QString(26, QLatin1Char(' ')) + QStringLiteral("Arabian Parts")
        + crlf + crlf + QStringLiteral("  ");
}

namespace {

// The orb of the parts' aspects: the chart's geocentric longitude orb.
float arabicOrb()
{
    // Converting a double beyond the range of float is undefined in C++, so a huge orb is first
    // limited to a size float can hold.
    return float(std::clamp(chartdata::chartRequest().orbs.geoLong, -1e30, 1e30));
}

// Report_Arabic_Part with the orb found once for the whole report.
void reportArabicPart(double longitude, float orb)
{
    // Works on the shared report state: the part's name must already stand at Arabic_Part_Index,
    // and Arabic_Left_Column must tell which column comes next. Both are moved on at the end, so
    // the parts have to be passed in order.
    auto& a = ArabicParts;
    const QString& crlf = core::Run.CRLF;
    const double z = longitude;
    const bool placed = engine::hasValue(z);
    const QString position = placed ? arabicPositionText(z) : QString(9, QLatin1Char(' '));
    const QString name = a.Arabic_Part_Names.value(a.Arabic_Part_Index);
    // Pads the name to 16 characters so that the columns line up. A longer name would be kept
    // whole and would push the rest of its row to the right.
    const QString padded = name + QString(std::max<qsizetype>(0, 16 - name.size()), QLatin1Char(' '));
    a.Arabic_Report_Text += position + QStringLiteral(" = ") + padded;

    // Indexed by the aspect number found below; the words are all padded to 13 characters so that
    // the point names after them align.
    static const char* const words[]
        = { " CONJUNCTS   ", " sextiles    ", " squares     ", " trines      ", " inconjuncts ", " OPPOSES     " };
    const QString& opts = core::Settings.Geo_Opts;
    // Point i takes part when character i - 1 of the options is 1. A short options string leaves
    // the remaining points out, and its length is tested before the character is read. A part
    // without a place gets no aspects at all.
    for (int i = 1; i <= core::Num_Points && placed; ++i) {
        if (i == core::Earth_Point || i > opts.size() || opts.at(i - 1) != QLatin1Char('1')
            || !engine::hasValue(a.Arabic_Positions[std::size_t(i)]))
            continue;
        // The shorter way round the circle: a part at 350 and a point at 10 differ by 340, which
        // becomes 20. The result is at most 180 for longitudes within one circle.
        float d = float(std::fabs(z - a.Arabic_Positions[std::size_t(i)]));
        if (d > 180)
            d = 360 - d;
        // The first band that fits wins. With an orb of 3, a distance of 118 lies in 117 to 123
        // and is a trine. Neighbouring bands overlap once the orb is wide: with 16, a distance of
        // 75 fits both sextile and square and is reported as the sextile. The opposition needs no
        // upper limit, because the distance has already been folded to 180 or less.
        int aspect = -1;
        if (d <= orb)
            aspect = 0;
        else if (60 - orb <= d && d <= 60 + orb)
            aspect = 1;
        else if (90 - orb <= d && d <= 90 + orb)
            aspect = 2;
        else if (120 - orb <= d && d <= 120 + orb)
            aspect = 3;
        else if (150 - orb <= d && d <= 150 + orb)
            aspect = 4;
        else if (d >= 180 - orb)
            aspect = 5;
        if (aspect < 0)
            continue;
        // Collected apart from the parts, because the aspects are printed as one list below the
        // finished columns.
        a.Arabic_Aspect_Text += QStringLiteral("  (") + position + QStringLiteral(") ") + padded
            + QLatin1String(words[aspect]) + core::Tables.Planet_Names[std::size_t(i)] + crlf;
    }

    // Nonzero means the left column was just written. A left entry takes 9 + 3 + 16 + 11 = 39
    // characters; a right entry ends the line and writes the indent of the next row.
    if (a.Arabic_Left_Column != 0)
        a.Arabic_Report_Text += QString(11, QLatin1Char(' '));
    else
        a.Arabic_Report_Text += QString(7, QLatin1Char(' ')) + crlf + QStringLiteral("  ");
    ++a.Arabic_Part_Index;
    a.Arabic_Left_Column = a.Arabic_Left_Column != 0 ? 0 : -1;
}

} // namespace

// Adds one part to the report in progress, looking up the orb on each call. It needs the same
// prepared ArabicParts state as the loop in buildArabicPartsReport().
void Report_Arabic_Part(double longitude)
{
    reportArabicPart(longitude, arabicOrb());
}

// Rebuilds the whole report from the current chart and returns it with the house system's fallback
// message, which is empty when there was none. It overwrites the texts, positions, names and
// counters in ArabicParts; of that state only Arabic_Formula_Mode is taken as input.
ArabicReport buildArabicPartsReport()
{
    auto& a = ArabicParts;
    a.Arabic_Aspect_Text.clear();
    a.Arabic_Positions = {};
    // The natal points the chart computed; another slot may hold an earlier chart's place.
    const engine::PointMask& computed = chartdata::session().Current.Computed.natalGeo;
    QStringList unplaced;
    for (int i = 1; i <= core::Num_Points; ++i) {
        const std::size_t k = std::size_t(i);
        a.Arabic_Positions[k]
            = computed[k] ? chartdata::session().Current.Results.Natal_Geo_Long[k] : double(engine::No_Value);
        // Only Sun to Pluto serve as operands, so only their absence costs parts and is reported.
        // A later point that was not computed merely gets no aspects.
        if (i <= Pluto && !computed[k])
            unplaced << core::Tables.Planet_Names[k].trimmed();
    }
    // Placed after the text was cleared and before any part is reported, so the note heads the
    // aspect list.
    if (!unplaced.isEmpty())
        a.Arabic_Aspect_Text
            = QStringLiteral("  No place for the parts that take natal %1: not computed for this chart")
                  .arg(unplaced.join(QStringLiteral(", ")))
            + core::Run.CRLF + core::Run.CRLF;
    a.Arabic_Report_Text = arabicReportHeader();
    // The natal cusps of the house system in use, in the zodiac the chart was computed in
    // (its longitudes are in it), whatever the sidereal window holds meanwhile.
    const engine::HouseCusps cusps = engine::natalHouseCusps(chartdata::session().Chart_Context,
        chartdata::session().Current.ChartRun.Chart_Zodiac, chartdata::session().Current);

    ArabicOperands o;
    for (int p = 1; p <= 10; ++p)
        o.body[std::size_t(p)] = a.Arabic_Positions[std::size_t(p)];
    for (int h = 1; h <= 12; ++h)
        o.cusp[std::size_t(h)] = wheelCusp(cusps.wheel, h);
    // Must follow the filling of the operands, as it compares the Sun with cusps one and seven. A
    // Sun that was not computed gives -1 unless the mode forces an answer.
    const int dayNight = arabicDayNight(a.Arabic_Formula_Mode, o.cusp[1], o.cusp[7], o.body[Sun]);

    // Starts in the left column at name slot 1; slot 0 stays empty. The list is sized first
    // because the loop assigns by index, which does not make a QStringList grow.
    a.Arabic_Left_Column = -1;
    a.Arabic_Part_Names = QStringList(201);
    a.Arabic_Part_Index = 1;
    const float orb = arabicOrb();
    for (const ArabicPartValue& part : arabicPartValues(o, dayNight)) {
        // The name goes in first: the call below reads it at the current index and then advances
        // that index.
        a.Arabic_Part_Names[a.Arabic_Part_Index] = QString::fromLatin1(part.name);
        reportArabicPart(part.longitude, orb);
    }
    return { a.Arabic_Report_Text + core::Run.CRLF + core::Run.CRLF + a.Arabic_Aspect_Text, cusps.fallbackMessage };
}

void Calc_Arabic_Parts()
{
    const platform::ui::WaitCursor busy;
    const ArabicReport report = buildArabicPartsReport();
    // The fallback is told before the report appears, so the user knows which cusps the figures
    // rest on.
    if (!report.houseFallback.isEmpty())
        platform::MsgBox(engine::houseFallbackError(report.houseFallback));
    showReport<frmDisplayArabicParts>(report.text, forms::loadedForm<frmArabicParts>());
    // The window is looked up again and may be absent. It remembers the message just told, so that
    // a later refresh does not repeat it.
    if (frmDisplayArabicParts* shown = forms::loadedForm<frmDisplayArabicParts>())
        shown->houseFallbackSaid = report.houseFallback;
}

// Brings an open report up to date with the current chart; with no report window loaded it does
// nothing, not even the calculation.
void refreshArabicPartsReport()
{
    frmDisplayArabicParts* shown = forms::loadedForm<frmDisplayArabicParts>();
    if (!shown)
        return;
    // A new chart whose house system falls back (a polar latitude) is said once over the
    // report it changes, as the report shown first said its own.
    const ArabicReport report = buildArabicPartsReport();
    if (!report.houseFallback.isEmpty() && report.houseFallback != shown->houseFallbackSaid)
        platform::MsgBox(engine::houseFallbackError(report.houseFallback));
    // Stored even when empty: after a chart without a fallback, the same message counts as new and
    // is told again.
    shown->houseFallbackSaid = report.houseFallback;
    shown->RichText1->setText(report.text);
}

// Lets the grids' code start the refresh through a function pointer. It has to run before that
// hook can reach this report; running it again just stores the same pointer.
void installPredictiveHooks()
{
    aspectgrids::GridHooks.refreshArabicParts = &refreshArabicPartsReport;
}

} // namespace predictive
