/*
 * Reduces a set of points to sums of powers of x and of y times those powers, so the points
 * themselves are not kept. Adding a point only updates the sums and marks the fit stale; the first
 * read afterwards builds the matrix from them and eliminates. That work overwrites the matrix but
 * not the sums, so more points can follow a read.
 */
#include "engine/RegresObj.h"

#include <cmath>
#include <utility>

namespace engine {

RegresObj::RegresObj()
{
    Init();
    degree_ = 2;
}

void RegresObj::Init()
{
    Solved = false;
    PowerSums.fill(0.0);
    CrossSums.fill(0.0);
    Coefficients.fill(0.0);
}

void RegresObj::setDegree(int value)
{
    if (value < 0 || value > MaxDegree)
        throw RegresError(InvalidDegreeError,
            QString::number(value) + QStringLiteral(" is an invalid property value! Use 0<= Degree <= ")
                + QString::number(MaxDegree));
    // The sums reach only twice the degree they were gathered under, so they cannot serve another
    // degree.
    Init();
    degree_ = value;
}

int RegresObj::XYCount() const
{
    return static_cast<int>(std::lround(PowerSums[0]));
}

void RegresObj::XYAdd(double x, double y)
{
    Solved = false;
    PowerSums[0] += 1;
    CrossSums[0] += y;
    double p = 1;
    for (int k = 1; k <= degree_; ++k) {
        p *= x;
        PowerSums[k] += p;
        CrossSums[k] += p * y;
    }
    // The matrix needs powers up to twice the degree, the right-hand side only up to the degree; p
    // carries on from the loop above.
    for (int k = degree_ + 1; k <= 2 * degree_; ++k) {
        p *= x;
        PowerSums[k] += p;
    }
    // The point is already in the sums when this throws; Init or setDegree clears them.
    if (!std::isfinite(PowerSums[2 * degree_]) || !std::isfinite(CrossSums[degree_]))
        throw RegresError(platform::errOverflow);
}

// Too few points lower the degree: with degree 2, two points give a line (1), and none gives -1,
// which reads as 0 everywhere.
int RegresObj::effectiveDegree() const
{
    const int count = XYCount();
    return count <= degree_ ? count - 1 : degree_;
}

double RegresObj::Coeff(int exponent)
{
    if (!Solved)
        Solve();
    const int e = std::abs(exponent);
    return effectiveDegree() >= e ? Coefficients[e] : 0.0;
}

double RegresObj::RegVal(double x)
{
    if (!Solved)
        Solve();
    double sum = 0;
    for (int k = 0; k <= effectiveDegree(); ++k)
        sum += std::pow(x, k) * Coefficients[k];
    return sum;
}

void RegresObj::Solve()
{
    const int d = effectiveDegree();
    if (d < 0)
        return;
    // For (1,2), (2,4), (3,6) at degree 1 the rows are 3 6 | 12 and 6 14 | 28, giving coefficients
    // 0 and 2.
    BuildNormalEquations(d);
    // Solved stays false after a failure, so the next read solves again.
    if (!Eliminate(d) && d > 1)
        Coefficients[0] = 0;
}

void RegresObj::BuildNormalEquations(int d)
{
    for (int i = 0; i <= d; ++i) {
        for (int j = 0; j <= d; ++j)
            NormalMatrix[i][j] = PowerSums[i + j];
        NormalMatrix[i][d + 1] = CrossSums[i];
    }
}

// Gaussian elimination with partial pivoting on the augmented (d+1)×(d+2) system, then
// back substitution. A division by a zero pivot or an overflow stops it where it happens
// (false, Solved stays clear); in the back substitution the failed quotient is kept in its
// coefficient, as the fit always did.
bool RegresObj::Eliminate(int d)
{
    auto& m = NormalMatrix;
    for (int k = 0; k <= d; ++k) {
        int p = k;
        double best = std::fabs(m[k][k]);
        for (int i = k + 1; i <= d; ++i) {
            if (std::fabs(m[i][k]) > best) {
                best = std::fabs(m[i][k]);
                p = i;
            }
        }
        if (p > k) {
            // Columns left of k are already zero in both rows.
            for (int j = k; j <= d + 1; ++j)
                std::swap(m[k][j], m[p][j]);
        }
        for (int i = k + 1; i <= d; ++i) {
            if (m[k][k] == 0)
                return false;
            const double f = m[i][k] / m[k][k];
            if (!std::isfinite(f))
                return false;
            m[i][k] = 0;
            for (int j = k + 1; j <= d + 1; ++j) {
                const double v = m[i][j] - m[k][j] * f;
                if (!std::isfinite(v))
                    return false;
                m[i][j] = v;
            }
        }
    }
    // The last pivot has no row below it, so its zero test happens here.
    for (int i = d; i >= 0; --i) {
        double s = m[i][d + 1];
        for (int j = i + 1; j <= d; ++j)
            s -= m[i][j] * Coefficients[j];
        Coefficients[i] = s / m[i][i];
        if (m[i][i] == 0 || !std::isfinite(Coefficients[i]))
            return false;
    }
    Solved = true;
    return true;
}

} // namespace engine
