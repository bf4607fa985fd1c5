#pragma once
// Registration of the predictive windows with the engine: the sidereal option that the
// chart computation reads (hooks.siderealSVPSelected). The start-up calls it once.
namespace predictive {

void installPredictiveHooks();

} // namespace predictive
