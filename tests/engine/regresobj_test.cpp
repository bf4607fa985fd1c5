// The polynomial least-squares fitter: effective degree, the Degree property and its
// error, and the failures of a singular system.
#include "engine/RegresObj.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using engine::RegresError;
using engine::RegresObj;

// Without points there is nothing to solve, yet reading is allowed: exponents within the degree
// and above it give 0 and no error.
TEST(RegresObj, NewObjectHasDegreeTwoAndNoPoints)
{
    RegresObj fit;
    EXPECT_EQ(fit.Degree(), 2);
    EXPECT_EQ(fit.XYCount(), 0);
    for (int e = 0; e <= 4; ++e)
        EXPECT_EQ(fit.Coeff(e), 0.0) << "exponent " << e;
    EXPECT_EQ(fit.RegVal(1.5), 0.0);
}

TEST(RegresObj, DegreeFourThroughThreePointsIsTheParabola)
{
    // Three points determine at most a parabola, so the fit lowers the requested degree 4 to 2 and
    // the two highest coefficients read 0.
    RegresObj fit;
    fit.setDegree(4);
    // y = 2x^2 - 3x + 5 at x = 1, 2, 3
    fit.XYAdd(1, 4);
    fit.XYAdd(2, 7);
    fit.XYAdd(3, 14);
    EXPECT_EQ(fit.XYCount(), 3);
    EXPECT_EQ(fit.Coeff(4), 0.0);
    EXPECT_EQ(fit.Coeff(3), 0.0);
    EXPECT_NEAR(fit.Coeff(2), 2.0, 1e-12);
    EXPECT_NEAR(fit.Coeff(1), -3.0, 1e-12);
    EXPECT_NEAR(fit.Coeff(0), 5.0, 1e-12);
    // A negative exponent is read as its absolute value, so -2 gives the x^2 coefficient.
    EXPECT_EQ(fit.Coeff(-2), fit.Coeff(2));
    EXPECT_NEAR(fit.RegVal(2.5), 2 * 6.25 - 7.5 + 5, 1e-12);
}

TEST(RegresObj, LeastSquaresOfHigherDegreeAndDegreeZero)
{
    struct Case {
        int degree;
        std::vector<std::pair<double, double>> points;
        std::vector<double> coefficients;
    };
    // Coefficients are listed from the constant upwards. For the regression line the means are 1.5
    // and 1, the slope is 3 / 5 = 0.6 and the intercept 1 - 0.9 = 0.1.
    const std::vector<Case> cases {
        { 0, { { 1, 3 }, { 2, 5 }, { 3, 10 } }, { 6 } }, // the mean
        { 1, { { 0, 1 }, { 1, 3 }, { 2, 5 }, { 3, 7 } }, { 1, 2 } }, // exact line
        { 1, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 } }, { 0.1, 0.6 } }, // regression line
        { 3, { { -2, -5 }, { -1, 1 }, { 0, 3 }, { 1, 1 }, { 2, -5 }, { 3, -15 } },
            { 3, 0, -2, 0 } }, // y = 3 - 2x^2 fitted as a cubic
        { 5, { { 0, 1 }, { 0.5, 1.5 }, { 1, 2 }, { 1.5, 2.5 }, { 2, 3 }, { 2.5, 3.5 }, { 3, 4 } },
            { 1, 1, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        RegresObj fit;
        fit.setDegree(c.degree);
        for (auto [x, y] : c.points)
            fit.XYAdd(x, y);
        for (std::size_t k = 0; k < c.coefficients.size(); ++k)
            EXPECT_NEAR(fit.Coeff(static_cast<int>(k)), c.coefficients[k], 1e-7)
                << "degree " << c.degree << " coefficient " << k;
    }
}

TEST(RegresObj, InvalidDegreeRaises6000AndKeepsThePoints)
{
    // The nearest values on either side of the permitted range 0 to 25.
    for (int bad : { 26, -1 }) {
        RegresObj fit;
        fit.setDegree(1);
        fit.XYAdd(0, 1);
        fit.XYAdd(1, 3);
        try {
            fit.setDegree(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const RegresError& e) {
            EXPECT_EQ(e.number(), 6000);
            EXPECT_EQ(e.source(), "RegresObj");
            EXPECT_EQ(e.description(), QString::number(bad) + " is an invalid property value! Use 0<= Degree <= 25");
        }
        // The bad degree must be rejected before anything changes: the line through (0,1) and
        // (1,3) still has slope 2.
        EXPECT_EQ(fit.Degree(), 1);
        EXPECT_EQ(fit.XYCount(), 2);
        EXPECT_NEAR(fit.Coeff(1), 2.0, 1e-12);
    }
}

// Setting the degree doubles as a reset, even when the value is unchanged, so it has to come
// before the points are added.
TEST(RegresObj, WritingTheSameDegreeDiscardsThePoints)
{
    RegresObj fit;
    fit.setDegree(2);
    fit.XYAdd(1, 1);
    fit.XYAdd(2, 4);
    fit.setDegree(2);
    EXPECT_EQ(fit.XYCount(), 0);
    EXPECT_EQ(fit.Coeff(0), 0.0);
}

TEST(RegresObj, PointAddedAfterASolveIsIncluded)
{
    // Reading a coefficient triggers the solve, so a later XYAdd must make the earlier result
    // invalid.
    RegresObj fit;
    fit.setDegree(1);
    fit.XYAdd(0, 0);
    fit.XYAdd(1, 1);
    EXPECT_NEAR(fit.Coeff(1), 1.0, 1e-12);
    fit.XYAdd(2, 4); // least squares through (0,0) (1,1) (2,4): slope 2, intercept -1/3
    EXPECT_NEAR(fit.Coeff(1), 2.0, 1e-12);
    EXPECT_NEAR(fit.Coeff(0), -1.0 / 3, 1e-12);
}

TEST(RegresObj, SameXTwiceFailsQuietlyAndSolvesAgain)
{
    RegresObj fit;
    fit.setDegree(1);
    fit.XYAdd(1, 2);
    fit.XYAdd(1, 4);
    // Both points have x = 1, so the two equations of the line coincide and no single slope
    // exists. The failure shows as a non-finite number, not as an exception.
    const double slope = fit.Coeff(1);
    EXPECT_FALSE(std::isfinite(slope));
    EXPECT_EQ(fit.Coeff(0), 0.0); // left as the Degree write set it
    EXPECT_FALSE(std::isfinite(fit.Coeff(1))); // solved again, same outcome
    // Degree 2 through two distinct x values is fitted as a line; three equal x values fail.
    fit.setDegree(2);
    fit.XYAdd(2, 1);
    fit.XYAdd(2, 1);
    fit.XYAdd(2, 1);
    // Called only to trigger the solve; its result is not checked.
    fit.Coeff(2);
    EXPECT_EQ(fit.Coeff(0), 0.0);
}
