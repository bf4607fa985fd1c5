#include "chartfiles/ChartDates.h"

#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"

#include <QStringList>

namespace chartfiles {

QString headerDateText(const QString& dateText)
{
    const QStringList parts = dateText.split(u'/');
    const bool dayFirst = core::Run.Day_Month_Order != 0;
    // Whole parts, held at the 16-bit bounds: a date text may hold any number ("9e99").
    const auto part = [&](int i) {
        return i < parts.size() ? int(platform::boundedCInt(platform::Fix(platform::Val(parts[i])))) : 0;
    };
    const int day = part(dayFirst ? 0 : 1), month = part(dayFirst ? 1 : 0), year = part(2);
    const QString monthText = month >= 1 && month <= 12 ? platform::monthName(month, true) : QString::number(month);
    return QString::number(day).rightJustified(2, u'0') + u' ' + monthText + u' '
        + QString::number(year).rightJustified(4, u'0');
}

} // namespace chartfiles
