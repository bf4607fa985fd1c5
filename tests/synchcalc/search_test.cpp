// The synchronization search on constructed positions: groups, report lines, listings,
// natal-only groups, the rating and Get_Interp_Key_Planets.
#include "chartfiles/ChartFilesState.h"
#include "engine/Ephemeris.h"
#include "platform/TextFile.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchPoints.h"
#include "synchcalc/SynchSearch.h"
#include "tests/synchcalc/SynchCalcFixture.h"

namespace {

using namespace synchtest;

// A point of a constructed chart: list entry (name-n / name-t) and its value in the
// coordinate under test.
struct Placed {
    const char* entry;
    // The number has to belong to the name in entry: place() stores the value under this number,
    // while the search finds its points by name. A mismatch would leave the named point with a
    // position the case never set.
    int point;
    double value;
};

// The lines of one coordinate's section of a report or listing: after its title line, up
// to the first empty line.
QStringList section(const QString& text, const QString& title)
{
    const QStringList lines = platform::splitLines(text);
    QStringList out;
    // The title has to equal a whole line, so "Geo longitude synchronization" does not stop at the
    // listing's "Geo longitude synchronization (natal)".
    const qsizetype start = lines.indexOf(title);
    // A missing title gives a line of its own instead of an empty list, so that an absent section
    // cannot pass for an empty one and the failure names the title.
    if (start < 0)
        return { QStringLiteral("<no section ") + title + u'>' };
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
        out << lines.at(i);
    return out;
}

// Runs one search per step: place() sets positions and point lists, search() or searchWithOrbs()
// turns the orb texts into numbers and runs the day, and report() reads one coordinate's lines
// back from the shared results. A test that needs other lists or positions than place() gives
// calls setLists() and setPosition() itself.
class SearchTest : public SynchCalcTest {
protected:
    // Places the points in coordinate c; every other coordinate gets values that never
    // group (points apart by more than any orb used here).
    void place(int c, std::initializer_list<Placed> points)
    {
        QStringList entries;
        int k = 0;
        for (const Placed& p : points) {
            entries << QLatin1String(p.entry);
            // An entry without "-t" goes to the natal chart.
            const bool transit = QLatin1String(p.entry).contains(QLatin1String("-t"));
            // k goes up only for the three coordinates not under test, so successive points stand
            // 3 x 7.1 = 21.3 apart in each of them. With c = 0 the first three points get
            // heliocentric longitudes 14.7, 36.0 and 57.3, which within a sign are 14.7, 6.0 and
            // 27.3, still too far apart for a group.
            for (int other = 0; other <= 3; ++other)
                setPosition(transit, other, p.point, other == c ? p.value : (other % 2 == 0 ? 0.5 : -0.3) + 7.1 * ++k);
        }
        setLists(entries);
    }
    void search(const QString& orb = QStringLiteral("4.00"), int c = 0)
    {
        // The orb stays in orbs_ for later searches of the same test; the other three coordinates
        // keep the texts they had.
        orbs_[c] = orb;
        searchWithOrbs();
    }
    // The day's search with the orbs as the window's boxes hold them.
    void searchWithOrbs()
    {
        std::array<float, 4> orbs {};
        for (int c = 0; c <= 3; ++c)
            orbs[c] = synchcalc::synchOrb(orbs_[c]);
        // The search returns the day's texts and also fills synchcalc::Results, and the tests
        // check both.
        day_ = synchcalc::CalculateSynchOneDay(chart_, computed_, orbs);
    }
    QStringList report(int c = 0) const
    {
        // Taken from the results and not from day_.report, which has the header in front of the
        // same text.
        return section(synchcalc::Results.Synch_Report_Text, synchcalc::coordinateTitle(c));
    }

    // The outer orbs' texts, as the window starts with them.
    std::array<QString, 4> orbs_ { QStringLiteral("4.00"), QStringLiteral("1.50"), QStringLiteral("4.00"),
        QStringLiteral("0.45") };
    synchcalc::SynchDayTexts day_;
};

TEST_F(SearchTest, GroupsFollowTheAnchorRuleInLongitude)
{
    struct Case {
        const char* what;
        // An initializer_list does not own its elements. These live as long as the cases array,
        // because the array is initialized directly from the braces; a Case copied to somewhere
        // that outlives the array would point at elements that are gone.
        std::initializer_list<Placed> points;
        QStringList lines;
        // Groups made of natal points alone are kept in a table of their own and do not appear in
        // the report.
        QStringList natalGroups;
    };
    // An anchor gathers the points from its own place up to one orb above it, here 4.00. A group
    // needs at least three points, and a report line needs both transit points, shown in round
    // brackets, and natal ones, shown in angle brackets. In the first case 31.2 - 28.9 = 2.3 is
    // within the orb; in the last, Venus is 3 from the Sun but Mars is 6, so no anchor gathers
    // three.
    const Case cases[] = {
        { "wrap-around: Venus joins as its copy at 31.2; the Sun's own group has no natal point",
            { { "mars-n", 5, 28.9 }, { "sun-t", 1, 29.6 }, { "venus-t", 3, 1.2 } }, { "(sun   venus) - <mars >" }, {} },
        { "four points: one line, the group anchored at the Sun ends at the same member",
            { { "moon-n", 4, 10.0 }, { "sun-t", 1, 11.0 }, { "venus-n", 3, 12.0 }, { "mars-t", 5, 13.0 } },
            { "(sun   mars ) - <moon  venus>" }, {} },
        { "a copy is only compared with anchors at or above 30 - orb",
            { { "mars-n", 5, 25.9 }, { "sun-t", 1, 0.5 }, { "venus-t", 3, 1.0 } }, { "none found" }, {} },
        { "two points never group", { { "mars-n", 5, 10.0 }, { "sun-t", 1, 11.0 } }, { "none found" }, {} },
        { "three natal points: a natal-only group but no report line",
            { { "mars-n", 5, 10.0 }, { "sun-n", 1, 11.0 }, { "venus-n", 3, 12.5 } }, { "none found" },
            { "mars  sun   venus" } },
        { "longitudes are reduced to their sign: 41 and 72 group with 9.5",
            { { "jupiter-n", 6, 41.0 }, { "saturn-t", 7, 72.0 }, { "uranus-t", 8, 9.5 } },
            { "(uranu satur) - <jupit>" }, {} },
        { "groups do not chain: Mars is within the orb of Venus but not of the Sun",
            { { "sun-n", 1, 10.0 }, { "venus-t", 3, 13.0 }, { "mars-t", 5, 16.0 } }, { "none found" }, {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        place(0, test.points);
        search();
        EXPECT_EQ(report(), test.lines);
        QStringList natal;
        // Groups are counted from 1, and the second index is the coordinate.
        for (int g = 1; g <= synchcalc::Results.Natal_Synch_Group_Count[0]; ++g)
            natal << synchcalc::Results.Natal_Synch_Groups[g][0];
        EXPECT_EQ(natal, test.natalGroups);
    }
}

TEST_F(SearchTest, TheGroupTableHoldsMembersAndDisplayText)
{
    // The anchor at 10.0 takes in all four points, since 13.0 - 10.0 = 3.0 is within the orb of
    // 4.00. The transit and natal members are then stored apart.
    place(0, { { "moon-n", 4, 10.0 }, { "sun-t", 1, 11.0 }, { "venus-n", 3, 12.0 }, { "mars-t", 5, 13.0 } });
    search();
    const auto& r = synchcalc::Results;
    ASSERT_EQ(r.Synch_Group_Count[0], 1);
    // Names are cut or padded to five characters, so the blanks after "mars" belong to the cell.
    EXPECT_EQ(r.Synch_Groups[1][0][0], "sun   mars ");
    EXPECT_EQ(r.Synch_Groups[1][0][1], "moon  venus");
    EXPECT_EQ(r.Synch_Groups[1][0][2], "(sun   mars ) - <moon  venus>");
    // The row after the last group stays empty.
    EXPECT_EQ(r.Synch_Groups[2][0][2], QString());
}

TEST_F(SearchTest, DeclinationsCompareWithoutSignAndListWithThreeDigits)
{
    // Without the sign, -12.9 lies between the other two as 12.9, and the three span only 0.7.
    // With the sign the Sun would be more than 25 away from both.
    place(1, { { "mars-n", 5, 12.3 }, { "sun-t", 1, -12.9 }, { "venus-t", 3, 13.0 } });
    search(QStringLiteral("1.50"), 1);
    EXPECT_EQ(report(1), QStringList { "(sun   venus) - <mars >" });
    const QString title = synchcalc::coordinateTitle(1);
    EXPECT_EQ(
        section(synchcalc::Results.Synch_Natal_Positions_Text, title + " (natal)"), QStringList { "mars  012.300" });
    EXPECT_EQ(section(synchcalc::Results.Synch_Transit_Positions_Text, title + " (transits)"),
        (QStringList { "sun   012.900", "venus 013.000" }));
    // The listing file holds natal and transit points together, natal ones first, and tells them
    // apart by the prefix "n. " or "t. " that the two listing texts do not have.
    EXPECT_EQ(readFile("reports/synch_gd.txt"), "n. mars  012.300\r\nt. sun   012.900\r\nt. venus 013.000\r\n");
}

TEST_F(SearchTest, TheOrbIsInclusiveAndHeldInSinglePrecision)
{
    // |0| and |-0.45| differ by 0.45 exactly as doubles; the orb 0.45 held as a Single is a
    // hair below it, so only 0.46 lets the third point join.
    struct Case {
        const char* orb;
        QStringList lines;
    };
    for (const Case& test : { Case { "0.45", { "none found" } }, Case { "0.46", { "(mercu venus) - <mars >" } },
             Case { "0.5", { "(mercu venus) - <mars >" } }, Case { "abc", { "none found" } } }) {
        SCOPED_TRACE(test.orb);
        // Mercury at 0.2 is within each numeric orb tried here, so Venus decides whether there are
        // three points. A text that is no number lets nothing group.
        place(3, { { "mars-n", 5, 0.0 }, { "mercury-t", 2, 0.2 }, { "venus-t", 3, -0.45 } });
        search(QLatin1String(test.orb), 3);
        EXPECT_EQ(report(3), test.lines);
    }
    // An orb equal to a difference that both sides hold exactly joins.
    place(0, { { "mars-n", 5, 10.0 }, { "sun-t", 1, 10.5 }, { "venus-t", 3, 10.25 } });
    // 10.0, 10.25 and 10.5 have exact binary forms, so the outermost difference is exactly the orb
    // of 0.5. The transit names come out by position, Venus before the Sun, though the Sun was
    // placed first.
    search(QStringLiteral("0.5"));
    EXPECT_EQ(report(), QStringList { "(venus sun  ) - <mars >" });
}

TEST_F(SearchTest, PointsAreSkippedByCoordinateAndSelection)
{
    // All four coordinates share the same small values, so every listed point groups.
    const int points[] = { 1, 4, 11, 13, 18, 19, 20, 5 };
    QStringList entries;
    for (int p : points) {
        // The names come from the point table, so the entries follow whatever spelling it holds.
        entries << core::Tables.Planet_Names[p].trimmed() + "-n";
        for (int c = 0; c <= 3; ++c)
            setPosition(false, c, p, 1.0 + 0.1 * p);
    }
    // One transit point is needed for a report line. At 1.0 it lies below every natal point, and
    // the highest of those, point 20, is at 3.0, so a single group can hold them all.
    entries << "saturn-t";
    for (int c = 0; c <= 3; ++c)
        setPosition(true, c, 7, 1.0);
    // Geo_Opts is indexed from 0 while points count from 1, hence the - 1.
    core::Settings.Geo_Opts[5 - 1] = u'0'; // Mars not displayed
    setLists(entries);
    // An orb of 9 is far wider than the spread of 2.0, so a point can be absent only because it
    // was skipped, not because it was out of reach.
    orbs_ = { "9", "9", "9", "9" };
    searchWithOrbs();
    // Listing lines begin with a name column five characters wide; cutting there drops the
    // position.
    const auto names = [](const QString& text, const QString& title) {
        QStringList out;
        for (const QString& l : section(text, title))
            out << l.left(5).trimmed();
        return out;
    };
    // The geocentric coordinates leave out the Earth, and Mars is gone because it is not selected.
    for (int c : { 0, 1 })
        EXPECT_EQ(names(synchcalc::Results.Synch_Natal_Positions_Text, synchcalc::coordinateTitle(c) + " (natal)"),
            (QStringList { "sun", "moon", "node", "ascen", "mc", "partf" }))
            << c;
    // Of the same points the heliocentric coordinates keep the Earth alone: the Sun, Moon, node,
    // angles and part of fortune have no place there.
    for (int c : { 2, 3 })
        EXPECT_EQ(names(synchcalc::Results.Synch_Natal_Positions_Text, synchcalc::coordinateTitle(c) + " (natal)"),
            QStringList { "earth" })
            << c;
    // The "mc" entry of the planet-list window is point 19 (its file form "mc " too).
    EXPECT_EQ(report(0), QStringList { "(satur) - <sun   moon  node  ascen mc    partf>" });
}

// A point without a value (no ephemeris for the day), or one its chart did not compute in
// the coordinate's centre (its slot holds an earlier chart's value), takes no part.
TEST_F(SearchTest, PointsWithoutAValueTakeNoPart)
{
    // Reads the shared results anew at each call, so it shows the latest search.
    const auto transitList = [&] {
        return section(synchcalc::Results.Synch_Transit_Positions_Text, synchcalc::coordinateTitle(0) + " (transits)");
    };
    // With all three points present, 10.0, 11.0 and 12.0 would group; losing Venus leaves two,
    // which is too few.
    place(0, { { "mars-n", 5, 10.0 }, { "sun-t", 1, 11.0 }, { "venus-t", 3, 12.0 } });
    setPosition(true, 0, 3, engine::No_Value);
    search();
    EXPECT_EQ(report(), QStringList { "none found" });
    EXPECT_EQ(transitList(), QStringList { "sun   011.000" });

    // The position is put back first, so that the cleared flag alone keeps Venus out.
    setPosition(true, 0, 3, 12.0);
    computed_.transitGeo[3] = false;
    search();
    EXPECT_EQ(report(), QStringList { "none found" });
    EXPECT_EQ(transitList(), QStringList { "sun   011.000" });
    // Computed heliocentrically only: the geocentric coordinates still leave it out.
    computed_.transitHelio[3] = true;
    search();
    EXPECT_EQ(transitList(), QStringList { "sun   011.000" });
    // The same position is listed again once the geocentric flag is back, which shows that the
    // flag and not the value had kept it out.
    computed_.transitGeo[3] = true;
    search();
    EXPECT_EQ(transitList(), (QStringList { "sun   011.000", "venus 012.000" }));
}

TEST_F(SearchTest, EmptySelectionGivesEmptyListingsAndNoneFound)
{
    // An empty list still has its unused entry 0, and both counts become 0.
    setLists({});
    search();
    for (int c = 0; c <= 3; ++c) {
        EXPECT_EQ(report(c), QStringList { "none found" });
        // The files must exist and be empty: for a file that was not written readFile() returns
        // "<missing>" and the comparison fails.
        EXPECT_EQ(readFile("reports/synch_" + synchcalc::coordinateTag(c) + ".txt"), QByteArray());
    }
    EXPECT_EQ(synchcalc::Results.Synch_Report_Text,
        "Geo longitude synchronization\r\nnone found\r\n\r\nGeo declination synchronization\r\nnone found\r\n\r\n"
        "Helio longitude synchronization\r\nnone found\r\n\r\nHelio latitude synchronization\r\nnone "
        "found\r\n\r\n\r\n");
    // A listing without points has just its title and the empty line, with no "none found" as in
    // the report.
    EXPECT_EQ(synchcalc::Results.Synch_Natal_Positions_Text,
        "Geo longitude synchronization (natal)\r\n\r\nGeo declination synchronization (natal)\r\n\r\n"
        "Helio longitude synchronization (natal)\r\n\r\nHelio latitude synchronization (natal)\r\n\r\n\r\n");
}

TEST_F(SearchTest, TheDaysTextsGetTheHeaderInFront)
{
    auto& in = chart_.Input;
    chart_.ChartRun.Natal_Chart_Name = "Ann";
    chart_.ChartRun.Transit_Chart_Name = "Bob";
    chartfiles::DateTexts.Natal_Date_Text = "5/17/1960";
    chartfiles::DateTexts.Transit_Date_Text = "3/5/2007";
    // The hour is printed with two decimals (12.3 gives "12.30"), while the places are printed as
    // short as they go (-2.2 gives "-2.2E", 0.5 gives "0.5N"). The direction is cut to its first
    // letter, and the day of the month is filled up to two digits.
    in.Natal_Hour = 9.45f;
    in.Natal_AMPM = "A.M.";
    in.Natal_TZ = 5;
    in.Natal_Longitude = 73.58f;
    in.Natal_EastWest = "West";
    in.Natal_Latitude = 40.45f;
    in.Natal_NorthSouth = "North";
    in.Transit_Hour = 12.3f;
    in.Transit_AMPM = "P.M.";
    in.Transit_TZ = -1;
    in.Transit_Longitude = -2.2f;
    in.Transit_EastWest = "East";
    in.Transit_Latitude = 0.5f;
    in.Transit_NorthSouth = "North";
    setLists({});
    search();
    const QString header = "Ann - 17 May 1960 at 9.45 A.M. (5) at 73.58W and 40.45N\r\n"
                           "Bob - 05 Mar 2007 at 12.30 P.M. (-1) at -2.2E and 0.5N\r\n\r\n"
                           "Synch file used = group1.syn\r\n\r\n";
    EXPECT_EQ(day_.report, header + synchcalc::Results.Synch_Report_Text);
    EXPECT_EQ(day_.natalListing, header + synchcalc::Results.Synch_Natal_Positions_Text);
    EXPECT_EQ(day_.transitListing, header + synchcalc::Results.Synch_Transit_Positions_Text);
    // Set after the search, as it would change the header of the day's texts. The wording for the
    // form appears only when both this flag and the second argument are true; with either one
    // false the file name is used.
    synchcalc::Selection.Synch_From_Form = true;
    EXPECT_TRUE(
        synchcalc::synchHeader(chart_, true).endsWith("Synch file used = from Select Synch Planets form\r\n\r\n"));
    EXPECT_TRUE(synchcalc::synchHeader(chart_, false).endsWith("Synch file used = group1.syn\r\n\r\n"));
}

// The day's texts come from the orbs given, each coordinate its own: the same three points
// group in heliocentric longitude only when that coordinate's orb reaches them, whatever
// the others' orbs are; the texts follow the results of that search.
TEST_F(SearchTest, EachCoordinateSearchesWithItsOwnOrb)
{
    struct Case {
        std::array<QString, 4> orbs;
        QStringList lines;
    };
    // The points at 10, 11 and 12 need an orb of 2.0, which is inclusive: 1.9 and 1.99 leave Venus
    // out, 2.0 takes it in. The last two cases give the other coordinates their usual orbs to show
    // that these change nothing.
    const Case cases[] = {
        { { "0", "0", "1.9", "0" }, { "none found" } },
        { { "0", "0", "2.0", "0" }, { "(jupit venus) - <mars >" } },
        { { "4.00", "1.50", "1.99", "0.45" }, { "none found" } },
        { { "4.00", "1.50", "4.00", "0.45" }, { "(jupit venus) - <mars >" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.orbs[2].toStdString());
        place(2, { { "mars-n", 5, 10.0 }, { "jupiter-t", 6, 11.0 }, { "venus-t", 3, 12.0 } });
        orbs_ = test.orbs;
        searchWithOrbs();
        EXPECT_EQ(section(day_.report, synchcalc::coordinateTitle(2)), test.lines);
        for (int c : { 0, 1, 3 })
            EXPECT_EQ(section(day_.report, synchcalc::coordinateTitle(c)), QStringList { "none found" }) << c;
        // The header is built from the chart and the settings, not from the search results, so
        // building it again here gives the same text the day's search put in front.
        const QString header = synchcalc::synchHeader(chart_, true);
        EXPECT_EQ(day_.report, header + synchcalc::Results.Synch_Report_Text);
        EXPECT_EQ(day_.natalListing, header + synchcalc::Results.Synch_Natal_Positions_Text);
        EXPECT_EQ(day_.transitListing, header + synchcalc::Results.Synch_Transit_Positions_Text);
    }
}

TEST_F(SearchTest, TooLongASelectionIsCutWithOneMessage)
{
    // 3 x N entries exceed the limit of 2 x N. The natal list gets only every second one, about
    // 1.5 x N, and stays below it.
    QStringList entries;
    for (int k = 0; k < 3 * N; ++k)
        entries << (k % 2 ? "sun-t" : "sun-n");
    setLists(entries);
    search();
    // Four coordinates search the same long list, yet the user sees one box.
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "Limit reached");
    // Each pass lists at most 2 x Num_Points entries.
    EXPECT_EQ(platform::splitLines(QString::fromLatin1(readFile("reports/synch_gl.txt"))).size(), 2 * N);
}

// ---------------------------------------------------------------- rating

class RatingTest : public SearchTest {
protected:
    // The weights are written over the shared group state; the fixture's saved copy brings the old
    // ones back after each test.
    void SetUp() override
    {
        SearchTest::SetUp();
        // One table holds both charts: natal point p has its weight at p, the transit point at N +
        // p. Points not named here weigh 0.
        auto& w = chartfiles::Groups.Planet_Priorities;
        w.fill(0);
        w[1] = 70; // natal Sun
        w[5] = 35; // natal Mars
        w[19] = 10; // natal MC
        w[N + 1] = 80; // transit Sun
        w[N + 3] = 90; // transit Venus
        w[N + 6] = 99; // transit Jupiter
        w[N + 7] = 55; // transit Saturn
    }
};

TEST_F(RatingTest, GroupsAreSortedByTheirWeightsHighestFirst)
{
    // Three groups in geocentric longitude, in search order: 90 + 70 + 0, 55 + 35 + 10 (the
    // MC as the planet-list window writes it), 99 + 80 + 0.
    setLists({ "sun-n", "venus-t", "mercury-n", "saturn-t", "mars-n", "mc-n", "jupiter-t", "sun-t", "pluto-n" });
    // The groups span 1.5, 2.0 and 1.0, each within the orb of 2, and lie more than 7 apart, so
    // none can run into the next.
    setPosition(false, 0, 1, 1.0);
    setPosition(true, 0, 3, 2.0);
    setPosition(false, 0, 2, 2.5);
    setPosition(true, 0, 7, 10.0);
    setPosition(false, 0, 5, 11.0);
    setPosition(false, 0, 19, 12.0);
    setPosition(true, 0, 6, 20.0);
    setPosition(true, 0, 1, 20.5);
    setPosition(false, 0, 10, 21.0);
    search(QStringLiteral("2"));
    ASSERT_EQ(
        report(), (QStringList { "(venus) - <sun   mercu>", "(satur) - <mars  mc   >", "(jupit sun  ) - <pluto>" }));

    // Sorts the groups inside the shared results as well as returning the text, so the tables read
    // below are already in the new order.
    const QString text = synchcalc::Rearrange_Sync_Data(chart_);
    EXPECT_EQ(section(text, synchcalc::coordinateTitle(0)),
        (QStringList { "(jupit sun  ) - <pluto>", "(venus) - <sun   mercu>", "(satur) - <mars  mc   >" }));
    const auto& r = synchcalc::Results;
    // The totals are 99 + 80 = 179, 90 + 70 = 160 and 55 + 35 + 10 = 100. Entry 0 is unused, so
    // that priorities and groups share the same numbers.
    EXPECT_EQ(r.Geo_Synch_Priority, (std::vector<std::int32_t> { 0, 179, 160, 100 }));
    EXPECT_EQ(r.Synch_Groups[1][0][0], "jupit sun  ");
    EXPECT_TRUE(text.endsWith("end of synch file used - group1.syn\r\n" + QString(69, u'-') + "\r\n\r\n"));
    // Run again: the order does not change.
    EXPECT_EQ(synchcalc::Rearrange_Sync_Data(chart_), text);
}

TEST_F(RatingTest, EqualWeightsKeepTheOrderTheSortLeaves)
{
    // Weights 10, 10, 20 in search order: the exchange that brings the third group to the
    // top moves the first behind the second, and equal weights are never exchanged.
    auto& w = chartfiles::Groups.Planet_Priorities;
    // One transit point per group has a weight, so each group's total is simply that of the Sun,
    // Mars or Jupiter.
    w.fill(0);
    w[N + 1] = w[N + 5] = 10;
    w[N + 6] = 20;
    setLists({ "sun-t", "mercury-n", "venus-n", "mars-t", "moon-n", "saturn-n", "jupiter-t", "pluto-n", "neptune-n" });
    const double values[] = { 1.0, 1.5, 2.0, 10.0, 10.5, 11.0, 20.0, 20.5, 21.0 };
    const int points[] = { 1, 2, 3, 5, 4, 7, 6, 10, 9 };
    // Every third entry, starting with the first, is the transit point of its group, matching the
    // "-t" entries in the list above.
    for (int k = 0; k < 9; ++k)
        setPosition(k % 3 == 0, 0, points[k], values[k]);
    search(QStringLiteral("1.5"));
    // Sun 10, Mars 10, Jupiter 20 becomes Jupiter, Mars, Sun, because the first and third groups
    // change places. A stable sort would leave the Sun before Mars and fail here.
    EXPECT_EQ(section(synchcalc::Rearrange_Sync_Data(chart_), synchcalc::coordinateTitle(0)),
        (QStringList { "(jupit) - <pluto neptu>", "(mars ) - <moon  satur>", "(sun  ) - <mercu venus>" }));
    EXPECT_EQ(synchcalc::Results.Geo_Synch_Priority, (std::vector<std::int32_t> { 0, 20, 10, 10 }));
}

TEST_F(RatingTest, MembersAreReadFromTheDisplayText)
{
    // Extra bodies named with a leading bracket or digit are rated as every other point.
    core::Tables.Planet_Names[21] = "[diana";
    core::Tables.Planet_Names[22] = "1sjmp";
    core::Tables.Num_Bodies = 23;
    auto& w = chartfiles::Groups.Planet_Priorities;
    w[21] = 7;
    w[N + 22] = 11;
    // No search is run: the rows are filled in by hand, which allows names that the usual point
    // table does not hold.
    synchcalc::Results = {};
    auto& g = synchcalc::Results.Synch_Groups;
    synchcalc::Results.Synch_Group_Count[2] = 2;
    g[1][2] = { "sun  ", "mc   ", "(sun  ) - <mc   >" };
    g[2][2] = { "1sjmp venus", "[dian mars ", "(1sjmp venus) - <[dian mars >" };
    (void)synchcalc::Rearrange_Sync_Data(chart_);
    // The second row totals 11 + 90 + 7 + 35 = 143 and the first 80 + 10 = 90, so the two change
    // places. "[diana" is found by its five-letter form "[dian".
    EXPECT_EQ(synchcalc::Results.Helio_Synch_Priority, (std::vector<std::int32_t> { 0, 11 + 90 + 7 + 35, 80 + 10 }));

    std::int16_t group = 1, coordinate = 2;
    // Group numbers refer to the sorted table, so group 1 is now the row that was entered second.
    synchcalc::Get_Interp_Key_Planets(group, coordinate);
    const auto& k = synchcalc::KeyPlanets;
    ASSERT_EQ(k.Interp_Transit_Planet_Count, 2);
    ASSERT_EQ(k.Interp_Natal_Planet_Count, 2);
    EXPECT_EQ(k.Interp_Transit_Planets, (std::vector<std::int16_t> { 0, 22, 3 }));
    EXPECT_EQ(k.Interp_Natal_Planets, (std::vector<std::int16_t> { 0, 21, 5 }));
    group = 2;
    synchcalc::Get_Interp_Key_Planets(group, coordinate);
    // The lists shrink with the group: nothing of the two members found before is left behind.
    EXPECT_EQ(k.Interp_Transit_Planets, (std::vector<std::int16_t> { 0, 1 }));
    EXPECT_EQ(k.Interp_Natal_Planets, (std::vector<std::int16_t> { 0, 19 }));
    // A group number outside the table empties both lists, without a message and without keeping
    // the last group's planets.
    for (std::int16_t bad : { std::int16_t(0), std::int16_t(1001), std::int16_t(-3) }) {
        synchcalc::Get_Interp_Key_Planets(bad, coordinate);
        EXPECT_EQ(k.Interp_Transit_Planet_Count + k.Interp_Natal_Planet_Count, 0);
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Runs without the fixture and reads the point names as the program starts with them; this relies
// on the other tests putting the shared tables back.
TEST(SynchPoints, NamesAndCaptions)
{
    EXPECT_EQ(synchcalc::Synch_Point_Number("mc"), 19);
    // Trailing blanks do not matter, so the padded name from a group cell finds the same point as
    // the plain one.
    EXPECT_EQ(synchcalc::Synch_Point_Number("mc "), 19);
    EXPECT_EQ(synchcalc::entryPoint("mc-n"), 19);
    EXPECT_EQ(synchcalc::entryPoint("jupiter-t"), 6);
    EXPECT_EQ(synchcalc::entryPoint("sun"), 1);
    struct Case {
        const char* text;
        const char* name;
    };
    // The prefix is an "x" at the very start, digits and a dash, and it is removed once: "x12-a-b"
    // keeps its second dash. If any of these parts is missing, as in "xmars" or "ax-b", the text
    // stays whole.
    for (const Case& c : { Case { "x0-[diana", "[diana" }, Case { "x12-a-b", "a-b" }, Case { "mars", "mars" },
             Case { "x", "x" }, Case { "xmars", "xmars" }, Case { "ax-b", "ax-b" } })
        EXPECT_EQ(synchcalc::Strip_Extra_Body_Prefix(QLatin1String(c.text)), QLatin1String(c.name)) << c.text;
}

} // namespace
