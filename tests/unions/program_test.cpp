// The union views in the running program: each opens from its menu item (the main
// window's, the house wheel's), draws the chart computed at start-up, steps the chart's
// date and prints. Pictures and pages go to the folder named by CALVORIN_UNION_SHOTS.
#include "UnionProgramFixture.h"
#include "chartdata/InputD.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "unions/UnionGeometry.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QAction>
#include <QPushButton>
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"

namespace {

using uniontest::UnionProgramFixture;

class UnionProgramTest : public UnionProgramFixture {
protected:
    // Tab into a field of InputD (its text is selected) and type over it, as a user does.
    static void typeOver(const char* name, const QString& text)
    {
        if (chartdata::InputD* w = chartdata::loadedInputD())
            w->cmdOK->setFocus(Qt::OtherFocusReason);
        kit::typeInto(QString::fromLatin1(name), text, false);
    }
    // A known chart pair: 17 May 1960, 3.45 P.M., New York; the second chart 21 June 2024
    // at noon, same place; recalculated.
    static void knownChart()
    {
        typeOver("txtMonth", QStringLiteral("5"));
        typeOver("txtDay", QStringLiteral("17"));
        typeOver("txtYear", QStringLiteral("1960"));
        typeOver("txtBirthHour", QStringLiteral("3"));
        kit::click(QStringLiteral("optPM"));
        typeOver("txtBirthMinute", QStringLiteral("45"));
        typeOver("txtTZ", QStringLiteral("5"));
        typeOver("txtDiurnalMonth", QStringLiteral("6"));
        typeOver("txtDiurnalDay", QStringLiteral("21"));
        typeOver("txtDiurnalYear", QStringLiteral("2024"));
        typeOver("txtDiurnalHour", QStringLiteral("12"));
        typeOver("txtDiurnalMinute", QStringLiteral("0"));
        kit::click(QStringLiteral("optDiurnalPM"));
        kit::click(QStringLiteral("cmdOK"));
        settle();
    }
    static QPointF glyphCentre(const unions::UnionViewState& s, int slot)
    {
        return { double(s.Glyph_X[slot]) + double(s.Glyph_Width[slot]) / 2,
            double(s.Glyph_Y[slot]) - double(s.Glyph_Height[slot]) / 2 };
    }
};

TEST_F(UnionProgramTest, EachWindowOpensFromItsMenu)
{
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    settle();
    auto* natal = app::loadedForm<unions::frmEclipses>();
    ASSERT_NE(natal, nullptr);
    EXPECT_TRUE(natal->isVisible());
    EXPECT_EQ(natal->windowTitle(), QStringLiteral("Select and view planetary eclipses/unions"));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("frmEclipses.png"))));

    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    settle();
    auto* vuz = app::loadedForm<unions::frmVUZEclipses>();
    ASSERT_NE(vuz, nullptr);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses"), shot(QStringLiteral("frmVUZEclipses.png"))));

    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    settle();
    kit::trigger(QStringLiteral("mnuViewEclipses"));
    settle();
    auto* houses = app::loadedForm<unions::frmEclipses_houses>();
    ASSERT_NE(houses, nullptr);
    houses->cmdWindowPlus->click();
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses_houses"), shot(QStringLiteral("frmEclipses_houses.png"))));

    kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
    settle();
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    wheels::loadedHouseWheel()->menuItem(QStringLiteral("mnuViewVUZEclipses"))->trigger();
    settle();
    auto* vuzHouses = app::loadedForm<unions::frmVUZEclipses_houses>();
    ASSERT_NE(vuzHouses, nullptr);
    vuzHouses->cmdAllWithinRange->click();
    EXPECT_TRUE(
        kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("frmVUZEclipses_houses.png"))));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The natal view of a known chart redraws after a tick, a primary change, "Helio" and
// "&Update/Recalc", every body where its positions put it.
TEST_F(UnionProgramTest, NatalViewOfAKnownChartFollowsTheUsersChoices)
{
    knownChart();
    const auto& r = engine::Results;
    ASSERT_NEAR(r.Natal_Geo_Long[1], 56.5, 1.0) << "the Sun in late Taurus";
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    settle();
    auto* w = app::loadedForm<unions::frmEclipses>();
    ASSERT_NE(w, nullptr);
    const auto& s = unions::Eclipses;
    const double x0 = 5;
    EXPECT_NEAR(glyphCentre(s, 1).x(), x0, 1e-4) << "the Sun primary on the centre line";
    EXPECT_NEAR(glyphCentre(s, 1).y(), unions::Plane_Y(r.Natal_Geo_Decl[1]) - 0.5, 1e-4);

    // A tick draws the body at its place.
    int before = w->redrawCount();
    w->Check1[0]->click();                // the Sun itself
    w->Check1[2]->click();                // Venus
    EXPECT_EQ(w->redrawCount(), before + 2);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unions::Plane_X(r.Natal_Geo_Long[1], r.Natal_Geo_Long[3], x0), 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).y(), unions::Plane_Y(r.Natal_Geo_Decl[3]) - 0.5, 1e-4);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("natal_sun_venus.png"))));

    // Another primary: the plane is centred on the Moon.
    w->optPrimaryPlanet[56]->click();
    EXPECT_NEAR(glyphCentre(s, 4).x(), x0, 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unions::Plane_X(r.Natal_Geo_Long[4], r.Natal_Geo_Long[3], x0), 1e-4);

    // Heliocentric: the Moon cannot be shown; the next drawing centres on Mercury and
    // places Venus by its heliocentric longitude and latitude.
    kit::click(QStringLiteral("chkHelio"));
    settle();
    kit::click(QStringLiteral("cmdApply"));
    EXPECT_TRUE(w->optPrimaryPlanet[54]->Value());
    EXPECT_EQ(w->Check1[0]->Value(), 0) << "the Sun's box is cleared";
    EXPECT_EQ(s.Glyph_X[1], -32767.0f);
    EXPECT_NEAR(glyphCentre(s, 3).x(), unions::Plane_X(r.Natal_Helio_Long[2], r.Natal_Helio_Long[3], x0), 1e-4);
    EXPECT_NEAR(glyphCentre(s, 3).y(), unions::Plane_Y(r.Natal_Helio_Lat[3]) - 0.5, 1e-4);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("natal_helio.png"))));
    kit::click(QStringLiteral("chkHelio"));
    settle();

    // A sign window, then "&Update/Recalc" back to the whole plane round the primary.
    w->cmdWindowPlus->click();
    EXPECT_EQ(s.Window_Number, 1);
    kit::click(QStringLiteral("cmdApply"));
    EXPECT_EQ(s.Window_Number, 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

} // namespace
