#pragma once
// RegresObj: polynomial least-squares fit of points (x, y) added one at a time into
// running power sums; the coefficients come from the normal equations, solved by
// Gaussian elimination with partial pivoting when first asked for.
//
// Every user writes Degree (which discards earlier points), adds its points with XYAdd,
// then reads Coeff. Storage is fixed: adding points allocates nothing.
#include "platform/RuntimeError.h"

#include <QString>
#include <array>

namespace engine {

// The error a RegresObj raises to its caller (a Degree outside 0..MaxDegree, an overflow
// while adding a point); its source is "RegresObj".
struct RegresError : platform::RuntimeError {
    using platform::RuntimeError::RuntimeError;
    QString source() const { return QStringLiteral("RegresObj"); }
};

class RegresObj {
public:
    static constexpr int MaxDegree = 25;
    static constexpr int InvalidDegreeError = 6000;

    RegresObj();

    // Forgets every point and coefficient (the degree stays).
    void Init();

    int Degree() const { return degree_; }
    // 0..MaxDegree: discards the points (even for the current value) and stores it.
    // Otherwise throws RegresError 6000 and changes nothing.
    void setDegree(int value);

    int XYCount() const;
    void XYAdd(double x, double y);

    // Coefficient of x^|exponent| of the fit; 0 above the effective degree.
    double Coeff(int exponent);
    // The fitted polynomial at x; 0 without points.
    double RegVal(double x);

private:
    int effectiveDegree() const;
    void Solve();
    void BuildNormalEquations(int d);
    bool Eliminate(int d);

    int degree_ = 2;
    bool Solved = false;
    std::array<double, 2 * MaxDegree + 1> PowerSums {};
    std::array<double, MaxDegree + 1> CrossSums {};
    std::array<std::array<double, MaxDegree + 2>, MaxDegree + 1> NormalMatrix {};
    std::array<double, MaxDegree + 1> Coefficients {};
};

} // namespace engine
