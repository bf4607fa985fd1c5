/*
 * Stores pane texts with uniform line ends, whatever mix the caller passes.
 */
#include "synch/SynchPanes.h"

namespace synch {

QString withCrLf(const QString& text)
{
    QString lf = text;
    // Pairs go first; otherwise the CR and LF of one line end would count as two.
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString SynchTextPanes::orbText(int coordinate) const
{
    return coordinate >= 0 && coordinate <= 3 ? orbs[coordinate] : QString();
}

void SynchTextPanes::setPaneText(Pane pane, const QString& text)
{
    panes[pane] = withCrLf(text);
}

} // namespace synch
