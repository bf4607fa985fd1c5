// The Arabic parts: the day/night rule, the table of 126 formulas against an evaluation
// of its own written as text, the reduction, and the report's header, two-column table
// and aspect lines.
#include "PredictiveFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseSystems.h"
#include "platform/ui/TextBox.h"
#include "predictive/ArabicParts.h"
#include "predictive/PredictiveState.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <map>

using namespace predictive;
using predictive_test::natalSelection;

namespace {

// The parts as text: name, day formula, night formula ("same": the day formula).
const struct {
    // Compared with EXPECT_STREQ against the row of the same index, so spelling and row order are
    // both part of what is tested.
    const char* name;
    // Three operands with a blank on each side of the plus and the minus, since evaluate() splits
    // on those blanks. An operand is a number of degrees or a key of the map handed to evaluate().
    const char* day;
    // Where it differs, the night formula swaps the second and third operands of the day formula.
    // The "same" marker also tells the test of absent bodies which parts keep their place when day
    // or night is not known.
    const char* night;
} Formulas[] = {
    { "ABANDONMENT", "Asc + Neptune - Pluto", "same" },
    { "ADDICTION 1", "Asc + Neptune - Pluto", "same" },
    { "ADDICTION 2", "Asc + Pluto - Neptune", "same" },
    { "ANXIETY", "Asc + Pluto - Uranus", "same" },
    { "ASSASSINATION 1", "Mars + Neptune - Uranus", "same" },
    { "ASSASSINATION 2", "Mars + Uranus - Neptune", "same" },
    { "ASSAULT 1", "Moon + Saturn - MC", "same" },
    { "ASSAULT 2", "Mars + Uranus - Venus", "same" },
    { "ASTROLOGY", "Asc + Mercury - Uranus", "Asc + Uranus - Mercury" },
    { "BANKRUPTCY", "Jupiter + Jupiter - Uranus", "same" },
    { "BRETHREN", "Asc + Saturn - Jupiter", "Asc + Jupiter - Saturn" },
    { "BRUTALITY 1", "Mars + Pluto - Saturn", "same" },
    { "BRUTALITY 2", "Mars + Saturn - Pluto", "same" },
    { "CANCER MALIGN.", "Asc + Neptune - Jupiter", "same" },
    { "CATASTROPHE", "Asc + Uranus - Sun", "same" },
    { "CHANGE-RADICAL", "Asc + Pluto - Uranus", "same" },
    { "CHILD, FEMALE", "Asc + Venus - Moon", "Asc + Moon - Venus" },
    { "CHILD, MALE", "Asc + Jupiter - Moon", "Asc + Moon - Jupiter" },
    { "COMMERCE", "Asc + Mercury - Sun", "same" },
    { "DEATH", "Asc + Cusp 8 - Moon", "Asc + Moon - Cusp 8" },
    { "DEATH, PARENTS", "Asc + Jupiter - Saturn", "same" },
    { "DEATH, POINT", "Mars + Saturn - MC", "same" },
    { "DEATH/SEP.", "Asc + Saturn - Mars", "same" },
    { "DEATH, SIBLING", "Asc + 70 - Sun", "same" },
    { "DECEIT", "Asc + Venus - Neptune", "same" },
    { "DECEIT (LOVE)", "Asc + Neptune - Venus", "same" },
    { "DEGRADATION", "Asc + Sun - Neptune", "same" },
    { "DEPENDENCY", "Asc + Neptune - Moon", "same" },
    { "DEPRESSION", "Asc + Neptune - Mars", "same" },
    { "DESTINY", "MC + Sun - Moon", "MC + Moon - Sun" },
    { "DISASTER 1", "Asc + Pluto - Mars", "same" },
    { "DISASTER 2", "Asc + Mars - Pluto", "same" },
    { "DISASTER 3", "Uranus + Pluto - Mars", "same" },
    { "DISCORD", "Asc + Jupiter - Mars", "same" },
    { "DIVORCE", "Asc + Venus - Cusp 7", "Asc + Cusp 7 - Venus" },
    { "FAITH & TRUST", "Asc + Mercury - Moon", "same" },
    { "FAME/MONEY 1", "Asc + Jupiter - Sun", "same" },
    { "FAME/MONEY 2", "Asc + Sun - Jupiter", "same" },
    { "FASCINATION", "Asc + Venus - Uranus", "same" },
    { "FATHER", "Asc + Sun - Saturn", "Asc + Saturn - Sun" },
    { "FORCE 1", "Mars + Pluto - Uranus", "same" },
    { "FORCE 2", "Mars + Uranus - Pluto", "same" },
    { "FORTUNE, day", "Asc + Moon - Sun", "same" },
    { "FORTUNE, night", "Asc + Sun - Moon", "same" },
    { "FRAUD", "Asc + Neptune - Mercury", "same" },
    { "FRIENDS", "Asc + Moon - Uranus", "same" },
    { "FRIENDSHIP", "Asc + Spirit - Fortune", "Asc + Fortune - Spirit" },
    { "FRUGALITY", "Asc + Saturn - Venus", "same" },
    { "HAPPINESS", "Asc + Uranus - Jupiter", "same" },
    { "HEAD INJURY 1", "Cusp 8 + Mars - Moon", "same" },
    { "HEAD INJURY 2", "Cusp 8 + Moon - Mars", "same" },
    { "HOMOSEXUAL", "Asc + Mars - Uranus", "same" },
    { "HONOR", "Asc + 19 - Sun", "same" },
    { "ILLUMINATION 1", "MC + Uranus - Neptune", "same" },
    { "ILLUMINATION 2", "Asc + Uranus - Neptune", "same" },
    { "ILLUMINATION 3", "MC + Neptune - Uranus", "same" },
    { "ILLUMINATION 4", "Asc + Neptune - Uranus", "same" },
    { "IMPRISONMENT", "Asc + Fortune - Saturn", "same" },
    { "INDIVIDUALITY", "Asc + Sun - Uranus", "same" },
    { "INHERITANCE", "Asc + Moon - Saturn", "same" },
    { "JEALOUSY", "Venus + Saturn - Mars", "same" },
    { "KARMA", "Asc + Saturn - Sun", "Asc + Sun - Saturn" },
    { "LAWSUITS", "Asc + Mercury - Mars", "same" },
    { "LEGAL AFFAIRS", "Cusp 9 + Cusp 3 - Venus", "same" },
    { "LOVE", "Asc + Venus - Sun", "Asc + Sun - Venus" },
    { "LOVERS", "Mars + Venus - Cusp 5", "same" },
    { "LUCK 1", "Asc + Moon - Jupiter", "same" },
    { "LUCK 2", "Asc + Jupiter - Uranus", "same" },
    { "MARRIAGE", "Asc + Cusp 7 - Venus", "Asc + Venus - Cusp 7" },
    { "MARRIAGE, MAN", "Asc + Venus - Saturn", "same" },
    { "MARRIAGE, WOMAN", "Asc + Saturn - Venus", "same" },
    { "MOTHER", "Asc + Moon - Venus", "Asc + Venus - Moon" },
    { "MOTHER/FAMILY", "Asc + Jupiter - Venus", "same" },
    { "OBSESSION", "Venus + Mars - Uranus", "same" },
    { "OPPRESSED", "Asc + Uranus - Saturn", "same" },
    { "ORGANIZATION", "Asc + Pluto - Sun", "same" },
    { "PASSION", "Asc + Mars - Venus", "Asc + Venus - Mars" },
    { "PERVERSION", "Venus + Mars - Neptune", "same" },
    { "PLAY", "Asc + Venus - Mars", "same" },
    { "POLICE", "Asc + Saturn - Mars", "same" },
    { "PRFL. FRIENDS", "Asc + Sun - Fortune", "same" },
    { "QUAKE 1a", "Mars + Pluto - Saturn", "same" },
    { "QUAKE 1b", "Mars + Saturn - Pluto", "same" },
    { "QUAKE 1c", "Saturn + Pluto - Mars", "same" },
    { "QUAKE 2a", "Mars + Pluto - Uranus", "same" },
    { "QUAKE 2b", "Mars + Uranus - Pluto", "same" },
    { "QUAKE 2c", "Uranus + Pluto - Mars", "same" },
    { "QUAKE 3a", "MC + Saturn - Moon", "same" },
    { "QUAKE 3b", "MC + Moon - Saturn", "same" },
    { "QUAKE 3c", "Moon + Saturn - MC", "same" },
    { "QUAKE 4a", "Asc + Pluto - Saturn", "same" },
    { "QUAKE 4b", "Asc + Saturn - Pluto", "same" },
    { "QUAKE 4c", "Saturn + Pluto - Asc", "same" },
    { "RAGE/MURDER 1", "Asc + Pluto - Saturn", "same" },
    { "RAGE/MURDER 2", "Asc + Saturn - Pluto", "same" },
    { "RAPE 1", "Mars + Pluto - Venus", "same" },
    { "RAPE 2", "Venus + Mars - Pluto", "same" },
    { "SELF-UNDOING", "Asc + Cusp 12 - Neptune", "same" },
    { "SEX DRIVE", "Asc + Pluto - Venus", "same" },
    { "SICKNESS", "Asc + Mars - Saturn", "same" },
    { "SLANDER", "Asc + Saturn - Neptune", "same" },
    { "SORROW 1", "Asc + (Asc + Moon - Sun) - Neptune", "same" },
    { "SORROW 2", "Asc + (Asc + Sun - Moon) - Neptune", "same" },
    { "SOUL", "Cusp 4 + Moon - Sun", "Cusp 4 + Sun - Moon" },
    { "SPECULATION", "Asc + Cusp 5 - Jupiter", "same" },
    { "SPIRIT, day", "Asc + Sun - Moon", "same" },
    { "SPIRIT, night", "Asc + Moon - Sun", "same" },
    { "SUCCESS, day", "Jupiter + Sun - Moon", "same" },
    { "SUCCESS, night", "Jupiter + Moon - Sun", "same" },
    { "SUDDEN ADVANCE", "Asc + Fortune - Saturn", "same" },
    { "SUDDEN PARTING", "Asc + Saturn - Uranus", "same" },
    { "SUFFERING 1", "Asc + Neptune - Saturn", "same" },
    { "SUFFERING 2", "Asc + Saturn - Neptune", "same" },
    { "SUICIDE 1", "Asc + Cusp 8 - Neptune", "same" },
    { "SUICIDE 2", "Asc + Neptune - Cusp 8", "same" },
    { "SURGERY", "Asc + Saturn - Mars", "same" },
    { "TERMINATION", "Asc + Uranus - Neptune", "same" },
    { "TORTURE 1", "MC + Saturn - Moon", "same" },
    { "TORTURE 2", "MC + Moon - Saturn", "same" },
    { "TRANSFORM 1", "Asc + Pluto - Uranus", "same" },
    { "TRANSFORM 2", "Asc + Uranus - Pluto", "same" },
    { "TREACHERY", "Asc + Neptune - Sun", "same" },
    { "UNDERSTANDING", "Asc + Mars - Mercury", "same" },
    { "VICTORY/AID", "Asc + Jupiter - Spirit", "Asc + Spirit - Jupiter" },
    { "VIOLENCE", "Mars + Uranus - Saturn", "same" },
    { "WIDOWHOOD", "Asc + 189.8 - Neptune", "same" },
};

// Evaluates "A + B - C" (B may be a bracketed "(X + Y - Z)") on named operands, left to
// right, reducing the total once.
double evaluate(QString formula, const std::map<QString, double>& operands)
{
    // Captures the text between the parentheses. Only the first bracket is looked for, and it must
    // hold a plain "X + Y - Z" without a bracket of its own.
    static const QRegularExpression bracket(QStringLiteral("\\(([^)]*)\\)"));
    // Declared ahead of the lambda that captures it by reference, so value() sees the bracket's
    // result once it has been assigned below.
    double inner = 0;
    const auto m = bracket.match(formula);
    const auto value = [&](const QString& term) {
        if (term == QLatin1String("(inner)"))
            return inner;
        // Numbers are tried before names: "70" or "189.8" stands for itself in degrees, while
        // "Cusp 8" does not parse and is looked up. A name that is not in the map makes at()
        // throw, so a misspelt operand cannot pass as zero.
        bool number = false;
        const double v = term.toDouble(&number);
        return number ? v : operands.at(term);
    };
    const auto sum = [&](const QString& text) {
        // The groups are greedy, so a bracket must be gone before this runs: "Asc + (Asc + Moon -
        // Sun) - Neptune" would otherwise split at the inner plus into "Asc + (Asc", "Moon - Sun)"
        // and "Neptune".
        static const QRegularExpression form(QStringLiteral("^(.+) \\+ (.+) - (.+)$"));
        const auto f = form.match(text);
        // An EXPECT and not an ASSERT, because the fatal form needs a function that returns void
        // and this lambda returns the sum.
        EXPECT_TRUE(f.hasMatch()) << text.toStdString();
        return value(f.captured(1)) + value(f.captured(2)) - value(f.captured(3));
    };
    // The bracket is worked out first and replaced by the "(inner)" marker, which leaves a plain
    // three-operand formula. Its value is not reduced: with Asc 350, Moon 100, Sun 20 and Neptune
    // 50 the inner sum is 430, the total 350 + 430 - 50 = 730, and the result 10.
    if (m.hasMatch()) {
        inner = sum(m.captured(1));
        formula.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("(inner)"));
    }
    // fmod keeps the sign of the sum, so -15 stays -15 and the next line lifts it to 345. A NaN
    // operand survives both steps, because NaN < 0 is false; the test of absent bodies relies on
    // that.
    double v = std::fmod(sum(formula), 360);
    return v < 0 ? v + 360 : v;
}

// Used for Fortune and Spirit, which are put into the operand map as finished longitudes. Taking
// whole turns out of them early cannot change a part built on them, as the total is reduced again.
double reduce(double a)
{
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

} // namespace

// With mode 2 the cases describe a half circle running forward from the seventh cusp, left out, to
// the first cusp, included. For cusps 350 and 170 that is 170 to 350, so 200 is day and 100 night;
// for 100 and 280 it passes through 0 degrees, so 300 and 50 are day and 200 is night.
TEST(ArabicDayNight, TheSunAboveTheHorizonMakesADayChart)
{
    const struct {
        // 0 and 1 fix the day or the night column; 2 lets the Sun's place decide.
        int mode;
        double one, seven, sun;
        // 0 is day, 1 is night and -1 is not known, which comes up only in mode 2, since the fixed
        // modes do not need the Sun.
        int expected;
    } cases[] = {
        { 0, 100, 280, 50, 0 },
        { 1, 100, 280, 200, 1 }, // the chosen column whatever the Sun
        { 2, 350, 170, 200, 0 },
        { 2, 350, 170, 100, 1 }, // first cusp above the seventh
        { 2, 350, 170, 350, 0 },
        { 2, 350, 170, 170, 1 }, // on the first cusp day, on the seventh night
        { 2, 100, 280, 200, 1 },
        { 2, 100, 280, 300, 0 },
        { 2, 100, 280, 50, 0 },
        { 2, 100, 280, 100, 0 },
        { 2, 100, 280, 280, 1 },
        { 2, 100, 280, engine::No_Value, -1 }, // a Sun without a place: not known
        { 0, 100, 280, engine::No_Value, 0 },
        { 1, 100, 280, engine::No_Value, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(arabicDayNight(c.mode, c.one, c.seven, c.sun), c.expected)
            << "mode " << c.mode << " cusps " << c.one << "/" << c.seven << " Sun " << c.sun;
}

namespace {

// The index is the body's slot in ArabicOperands and in the natal longitudes, which is why slot 0
// is an empty name. The Moon is 4, after Venus, not next to the Sun.
const char* const Bodies[]
    = { "", "Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };

// Random operands of a chart, and the same by the names the formulas use.
void randomOperands(QRandomGenerator& random, ArabicOperands& o, std::map<QString, double>& named)
{
    // One draw goes into both the operand array and the map, so the two evaluations start from
    // identical bits.
    for (int p = 1; p <= 10; ++p)
        named[QString::fromLatin1(Bodies[p])] = o.body[std::size_t(p)] = random.bounded(360.0);
    // The cusps are drawn independently, so the seventh is not the first plus 180 and the tenth
    // has no tie to the others. A formula that took the wrong cusp would therefore show up as a
    // different longitude.
    for (int h = 1; h <= 12; ++h)
        o.cusp[std::size_t(h)] = random.bounded(360.0);
    named["Asc"] = o.cusp[1];
    named["MC"] = o.cusp[10];
    // These are the cusps that the formula table names by number; the first and tenth go by Asc
    // and MC. Fortune and Spirit are left to the caller, because they depend on day or night.
    for (int h : { 3, 4, 5, 7, 8, 9, 12 })
        named[QStringLiteral("Cusp %1").arg(h)] = o.cusp[std::size_t(h)];
}

} // namespace

TEST(ArabicPartValues, EveryRowAgreesWithItsFormulaForDayAndNight)
{
    // A fixed seed, so a failure comes back with the same charts on the next run.
    QRandomGenerator random(7);
    for (int chart = 0; chart < 20; ++chart) {
        ArabicOperands o;
        std::map<QString, double> named;
        randomOperands(random, o, named);
        for (int night = 0; night <= 1; ++night) {
            const double asc = named["Asc"], sun = named["Sun"], moon = named["Moon"];
            // Night exchanges the two lights, and so exchanges Fortune and Spirit. With Asc 100,
            // Sun 50 and Moon 20, Fortune is 70 by day and 130 by night, and Spirit the reverse.
            // Both must be set anew on each pass, before any formula that names them is evaluated.
            named["Fortune"] = reduce(night ? asc + sun - moon : asc + moon - sun);
            named["Spirit"] = reduce(night ? asc + moon - sun : asc + sun - moon);
            const std::vector<ArabicPartValue> parts = arabicPartValues(o, night);
            // Fatal, because the loop below uses one index for both tables and would read past the
            // end of Formulas if the result were longer.
            ASSERT_EQ(parts.size(), std::size(Formulas));
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const auto& f = Formulas[k];
                const QString formula
                    = QString::fromLatin1(night && QLatin1String(f.night) != QLatin1String("same") ? f.night : f.day);
                // The names stay the same by night as by day; only the longitudes may change.
                EXPECT_STREQ(parts[k].name, f.name);
                // The tolerance allows for rounding where the two calculations add in a different
                // order or reduce an intermediate value.
                EXPECT_NEAR(parts[k].longitude, evaluate(formula, named), 1e-9)
                    << f.name << (night ? " night: " : " day: ") << formula.toStdString();
                EXPECT_GE(parts[k].longitude, 0);
                EXPECT_LT(parts[k].longitude, 360);
            }
        }
    }
}

// A body without a value (not computed for the chart) leaves without a place every part
// whose formula takes it, Fortune and Spirit too where it is a light, and, with day or
// night not known, every part whose day and night formulas differ; the others keep theirs.
TEST(ArabicPartValues, ABodyWithoutAValueLeavesItsPartsWithoutAPlace)
{
    QRandomGenerator random(11);
    // The Sun and the Moon also enter Fortune and Spirit, so their loss spreads to parts such as
    // IMPRISONMENT that name neither light. Saturn stands for a body that enters neither of those
    // two.
    for (int missing : { 1, 4, 7 }) {
        ArabicOperands o;
        std::map<QString, double> named;
        randomOperands(random, o, named);
        // The code under test gets the engine's mark for no value, while the text evaluation gets
        // NaN, which passes through sums and fmod and so marks each formula that takes the body,
        // directly or through Fortune and Spirit.
        o.body[std::size_t(missing)] = engine::No_Value;
        named[QString::fromLatin1(Bodies[missing])] = std::nan("");
        for (int dayNight : { 0, 1, -1 }) {
            // With -1 this is false, so the day formula is chosen below. That does no harm: a part
            // whose formulas differ is then expected to have no place, and for the others the day
            // formula is the only one.
            const bool night = dayNight == 1;
            const double asc = named["Asc"], sun = named["Sun"], moon = named["Moon"];
            // Fortune and Spirit are day or night parts themselves.
            named["Fortune"] = dayNight < 0 ? std::nan("") : reduce(night ? asc + sun - moon : asc + moon - sun);
            // With day or night not known these two are NaN, which also removes parts marked
            // "same" that use them, such as PRFL. FRIENDS (Asc + Sun - Fortune).
            named["Spirit"] = dayNight < 0 ? std::nan("") : reduce(night ? asc + moon - sun : asc + sun - moon);
            const std::vector<ArabicPartValue> parts = arabicPartValues(o, dayNight);
            ASSERT_EQ(parts.size(), std::size(Formulas));
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const auto& f = Formulas[k];
                const bool same = QLatin1String(f.night) == QLatin1String("same");
                const QString formula = QString::fromLatin1(night && !same ? f.night : f.day);
                const double expected = evaluate(formula, named);
                // Both conditions are needed. With -1 and Saturn absent, LOVE evaluates to a
                // number by its day formula but has no place because its night formula differs,
                // while COMMERCE keeps its place.
                const bool known = !std::isnan(expected) && (dayNight >= 0 || same);
                const std::string trace = std::string(f.name) + " without " + Bodies[missing] + ", day/night "
                    + std::to_string(dayNight) + ": " + formula.toStdString();
                EXPECT_EQ(engine::hasValue(parts[k].longitude), known) << trace;
                // The distance is checked only for a part that should have a place, since NaN is
                // not near anything and EXPECT_NEAR would fail on it.
                if (known)
                    EXPECT_NEAR(parts[k].longitude, expected, 1e-9) << trace;
            }
        }
    }
}

// Covers a sum below zero, a sum of exactly zero and a sum of exactly 360, the last two having to
// give the same place.
TEST(ArabicPartValues, OneReductionIntoTheCircle)
{
    ArabicOperands o;
    o.cusp[1] = 10;
    o.body[4] = 5; // Moon
    o.body[1] = 20; // Sun
    // Index 42 is the zero-based row of FORTUNE, day in the table above; a row added or removed
    // before it would move the index here.
    EXPECT_DOUBLE_EQ(arabicPartValues(o, 0)[42].longitude, 355); // FORTUNE, day: 10 + 5 - 20
    o.body[4] = 20;
    o.body[1] = 30; // 10 + 20 - 30 = 0; 10 + 380 ... a sum of exactly 360 gives 0 too
    EXPECT_DOUBLE_EQ(arabicPartValues(o, 0)[42].longitude, 0);
    o.cusp[1] = 350;
    o.body[4] = 40;
    o.body[1] = 30;
    // 350 + 40 - 30 = 360, which must come back as 0 because the range excludes 360.
    EXPECT_DOUBLE_EQ(arabicPartValues(o, 0)[42].longitude, 0);
}

class ArabicReportTest : public predictive_test::PredictiveStateTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that its own set-up cannot undo the computed flags set
        // after it.
        PredictiveStateTest::SetUp();
        // The positions the tests set straight into the slots count as computed.
        chartdata::session().Current.Computed = engine::everyPointComputed();
    }
    // The natal chart of the whole-report tests (bodies at 33.3 x point), Sun to Mars
    // selected, formulas chosen by the Sun.
    static void setReportChart()
    {
        auto& in = chartdata::session().Current.Input;
        in.Natal_Year = 1975, in.Natal_Month = 3, in.Natal_Day = 5;
        in.Natal_Hour = 10.45f, in.Natal_AMPM = QStringLiteral("P.M."), in.Natal_TZ = -5.5f;
        // The stored longitude is negative for East; the report prints 77.13 without the sign and
        // lets the word give the direction.
        in.Natal_Longitude = -77.13f, in.Natal_EastWest = QStringLiteral("East");
        in.Natal_Latitude = 28.39f, in.Natal_NorthSouth = QStringLiteral("North");
        chartdata::session().Current.ChartRun.Natal_Chart_Name = QStringLiteral("Test Chart");
        // The largest product is 333, so the longitudes need no reduction, and the step of 33.3
        // gives each body a place of its own.
        for (int p = 1; p <= 10; ++p)
            chartdata::session().Current.Results.Natal_Geo_Long[std::size_t(p)] = 33.3 * p;
        core::Settings.Geo_Opts = natalSelection({ 1, 2, 3, 4, 5 });
        chartdata::session().Current.Houses.House_System = QStringLiteral("Placidus");
        ArabicParts.Arabic_Formula_Mode = 2;
    }
    // Reports one part at longitude z and returns its aspect lines.
    QString report(double z, const QString& name = QStringLiteral("FORTUNE, day"))
    {
        // The orb travels as text through InputD's field, which lets a test pass something that is
        // not a number.
        chartdata::inputD()->txtOrb_gl->setText(orb_);
        auto& a = ArabicParts;
        // Report_Arabic_Part appends to both texts, so they are emptied to leave only this call's
        // lines.
        a.Arabic_Aspect_Text.clear();
        a.Arabic_Report_Text.clear();
        // Report_Arabic_Part moves the index on after each part, so it is set back to the slot
        // that receives the name.
        a.Arabic_Part_Index = 1;
        a.Arabic_Part_Names[1] = name;
        Report_Arabic_Part(z);
        return a.Arabic_Aspect_Text;
    }
    QString orb_ = QStringLiteral("3.00");
};

TEST_F(ArabicReportTest, AspectLinesFollowTheOrbTheSelectionAndTheTestOrder)
{
    auto& a = ArabicParts;
    core::Settings.Geo_Opts = natalSelection({ 1, 4 });
    // 2.5 degrees from the part at 10, inside the orb of 3. The Sun at 200 is 170 degrees away and
    // makes no aspect, so the first report has one line.
    a.Arabic_Positions[4] = 12.5; // Moon at 12 ARI 30
    a.Arabic_Positions[1] = 200;
    EXPECT_EQ(report(10), "  (10 ARI 00) FORTUNE, day     CONJUNCTS   moon\r\n");
    a.Arabic_Positions[1] = 190; // exactly opposite
    // The lines follow the order of the points, Sun (1) before Moon (4), not the kind of aspect.
    EXPECT_EQ(report(10),
        "  (10 ARI 00) FORTUNE, day     OPPOSES     sun\r\n"
        "  (10 ARI 00) FORTUNE, day     CONJUNCTS   moon\r\n");

    // Limits inclusive, in single precision; overlapping windows: the first test wins.
    core::Settings.Geo_Opts = natalSelection({ 2 });
    // Each row places Mercury the given separation after a part at 100. With an orb of 40, 35 lies
    // in the windows of both conjunction and sextile, and 50 in those of both sextile and square;
    // the first named wins each time. The orb "x" counts as 0, so 60 still matches and 60.01 does
    // not.
    const struct {
        const char* orb;
        double separation;
        // Padded to 13 characters, so that the point names line up; nullptr means that no line is
        // expected.
        const char* word;
    } cases[] = {
        { "3", 57, " sextiles    " },
        { "3", 63, " sextiles    " },
        { "3", 56.9, nullptr },
        { "3", 93, " squares     " },
        { "3", 117, " trines      " },
        { "3", 152.5, " inconjuncts " },
        { "3", 177, " OPPOSES     " },
        { "40", 35, " CONJUNCTS   " },
        { "40", 50, " sextiles    " },
        { "x", 60, " sextiles    " },
        { "x", 60.01, nullptr },
        { "0.5", 180, " OPPOSES     " },
    };
    for (const auto& c : cases) {
        orb_ = QString::fromLatin1(c.orb);
        a.Arabic_Positions[2] = 100 + c.separation;
        const QString lines = report(100);
        // 100 degrees is 10 degrees into Cancer. The part's name is padded to 16 characters, and
        // the aspect word brings its own leading blank.
        const QString expected = c.word
            ? QStringLiteral("  (10 CAN 00) FORTUNE, day    ") + QLatin1String(c.word) + "mercury\r\n"
            : QString();
        EXPECT_EQ(lines, expected) << "orb " << c.orb << " separation " << c.separation;
    }

    // Across 0 degrees: 359 and 1 are 2 degrees apart.
    orb_ = QStringLiteral("3");
    a.Arabic_Positions[2] = 1;
    EXPECT_EQ(report(359), "  (29 PIS 00) FORTUNE, day     CONJUNCTS   mercury\r\n");

    // The Earth is never listed; an unselected point neither; the angles are.
    core::Settings.Geo_Opts = natalSelection({ 11, 18, 19, 20 });
    // All four points sit exactly on the part, so the orb cannot be what keeps point 11 out of the
    // list.
    a.Arabic_Positions[11] = a.Arabic_Positions[18] = a.Arabic_Positions[19] = a.Arabic_Positions[20] = 50;
    // Venus is also at 50 but is not in the selection, so no line may name it.
    a.Arabic_Positions[3] = 50;
    EXPECT_EQ(report(50),
        "  (20 TAU 00) FORTUNE, day     CONJUNCTS   ascendant\r\n"
        "  (20 TAU 00) FORTUNE, day     CONJUNCTS   mc \r\n"
        "  (20 TAU 00) FORTUNE, day     CONJUNCTS   partf\r\n");
}

TEST_F(ArabicReportTest, TwoEntriesARowAndThePositionText)
{
    auto& a = ArabicParts;
    // The two blanks are the left margin of the first row. Completing a row appends the margin of
    // the next one, which is why the expected text ends in a line break and two blanks.
    a.Arabic_Report_Text = QStringLiteral("  ");
    // -1 means that the next entry goes into the left column; each entry flips it.
    a.Arabic_Left_Column = -1;
    a.Arabic_Part_Index = 1;
    a.Arabic_Part_Names[1] = QStringLiteral("ABANDONMENT");
    a.Arabic_Part_Names[2] = QStringLiteral("ADDICTION 1");
    Report_Arabic_Part(123.9999); // minutes round to 60: held at 59
    Report_Arabic_Part(0);
    EXPECT_EQ(
        a.Arabic_Report_Text, "  03 LEO 59 = ABANDONMENT                00 ARI 00 = ADDICTION 1            \r\n  ");
    // Two entries move the index from 1 to 3, so consecutive calls take consecutive names without
    // the caller setting it.
    EXPECT_EQ(a.Arabic_Part_Index, 3);
    EXPECT_EQ(a.Arabic_Left_Column, -1);
}

TEST_F(ArabicReportTest, TheWholeReportOfAChart)
{
    setReportChart();
    const QString text = buildArabicPartsReport().text;
    // The fixed layout behind the indices below is six header lines (0 to 5), 63 table rows (6 to
    // 68), a line with only the margin, a blank line, and the aspect lines from 71 on.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], "  Test Chart");
    EXPECT_EQ(lines[1], "  05 Mar 1975    10.45 P.M. (-5.5)");
    EXPECT_EQ(lines[2], "  77.13 East     28.39 North");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "     Arabian Parts                          Arabian Parts");
    EXPECT_EQ(lines[5], "");
    // 126 parts, two to a row.
    for (int row = 0; row < 63; ++row) {
        const QString& line = lines[6 + row];
        // The margin, an entry, the gap, an entry and the trailing blanks. An entry is 28 wide: 9
        // for the position, 3 for the equals sign with its blanks and 16 for the name.
        EXPECT_EQ(line.size(), 2 + 28 + 11 + 28 + 7) << line.toStdString();
        EXPECT_EQ(line.mid(11, 3), " = ");
    }
    EXPECT_TRUE(lines[6].contains("= ABANDONMENT")) << lines[6].toStdString();
    // The right-hand entry starts at 41, so this skips its 9-character position. WIDOWHOOD has 9
    // letters, hence 7 blanks to fill the name and 7 more to end the row.
    EXPECT_EQ(lines[6 + 62].mid(2 + 28 + 11 + 9), " = WIDOWHOOD" + QString(7 + 7, ' '));
    // The margin that the last full row left for a row that never came.
    EXPECT_EQ(lines[69], "  ");
    EXPECT_EQ(lines[70], "");
    // The aspect lines follow, each naming its part and a selected point.
    for (int k = 71; k < lines.size() - 1; ++k)
        EXPECT_TRUE(lines[k].startsWith("  (")) << lines[k].toStdString();
    EXPECT_EQ(lines.last(), "");
    // The table's Ascendant is the first-house cusp of the house system in use.
    const double asc = engine::natalHouseCusps(
        chartdata::session().Chart_Context, chartdata::chosenZodiac(), chartdata::session().Current)
                           .wheel[4];
    // ABANDONMENT is Asc + Neptune - Pluto; Neptune is body 9 and Pluto body 10 in the chart set
    // above, so the part lies 33.3 degrees before the Ascendant.
    const QString first = arabicPositionText(engine::Reduce_To_360(asc + 9 * 33.3 - 10 * 33.3));
    EXPECT_EQ(lines[6].mid(2, 9), first);
    // The same chart twice gives the same report.
    EXPECT_EQ(buildArabicPartsReport().text, text);
}

// A natal body the chart did not compute (its switch off, as for an unknown birth time)
// has a slot that holds an earlier chart's place: the parts that take it have no place and
// no aspect lines, the report says which body, and it is the same whatever the slot holds.
TEST_F(ArabicReportTest, ABodyTheChartDidNotComputeLendsNoPlace)
{
    setReportChart();
    // The report with all bodies computed, kept as the reference for the places that must not
    // change below.
    const QStringList fullLines = buildArabicPartsReport().text.split(QStringLiteral("\r\n"));
    const struct {
        int point;
        const char* name;
    } cases[] = { { 4, "moon" }, { 1, "sun" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t k = std::size_t(c.point);
        // Set afresh on each pass, so that the body switched off in the previous pass counts as
        // computed again.
        chartdata::session().Current.Computed = engine::everyPointComputed();
        chartdata::session().Current.Computed.natalGeo[k] = false;
        auto& slot = chartdata::session().Current.Results.Natal_Geo_Long[k];
        slot = 100;
        const QString text = buildArabicPartsReport().text;
        // A second leftover longitude, with nothing else changed: any use of the slot would make
        // the two reports differ.
        slot = 250;
        EXPECT_EQ(buildArabicPartsReport().text, text);
        // Puts the chart's own longitude back, because the next pass compares its places with
        // those of the full report.
        slot = 33.3 * c.point;

        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 72);
        EXPECT_EQ(lines[71],
            QStringLiteral("  No place for the parts that take natal %1: not computed for this chart")
                .arg(QLatin1String(c.name)));
        EXPECT_EQ(lines[72], "");
        for (int k2 = 73; k2 < lines.size() - 1; ++k2) {
            EXPECT_TRUE(lines[k2].startsWith("  (")) << lines[k2].toStdString();
            // An aspect line ends with the name of the aspected point, so this shows that the
            // absent body is not listed as one, although it is in the selection.
            EXPECT_FALSE(lines[k2].endsWith(QLatin1String(c.name))) << lines[k2].toStdString();
        }
        // Table rows: a part keeps its place where it takes neither the body nor (for the
        // Sun, whose place decides day or night) a formula that differs by day and night.
        int blank = 0;
        // The two columns start at 2 and 41; the name begins 12 characters after its position,
        // past the 9-character place and the equals sign.
        for (int row = 0; row < 63; ++row)
            for (int column : { 2, 2 + 28 + 11 }) {
                const QString place = lines[6 + row].mid(column, 9);
                const QString name = lines[6 + row].mid(column + 12, 16).trimmed();
                if (place.trimmed().isEmpty()) {
                    ++blank;
                    // A part without a place still keeps its entry and its name in the table; only
                    // the position is blank.
                    EXPECT_FALSE(name.isEmpty());
                } else {
                    // Losing a body must not shift the parts that do not depend on it, so their
                    // text is the same as in the full report.
                    EXPECT_EQ(place, fullLines[6 + row].mid(column, 9)) << name.toStdString();
                }
            }
        // Loose bounds that keep the loop from proving nothing: some parts must have lost their
        // place, and some must have kept theirs for the comparison above to have run.
        EXPECT_GT(blank, 2);
        EXPECT_LT(blank, 125);
    }
}
