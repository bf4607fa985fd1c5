#include "chartdata/CurrentChart.h"

#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"

namespace chartdata {

QString convertedDate(double jd)
{
    engine::Current.LastDate.Date_Text = engine::JD_To_Date_Text(jd, engine::dateOrderOf(core::Run.Day_Month_Order));
    return engine::Current.LastDate.Date_Text;
}

engine::DateAndTime convertedDateAndTime(double instant)
{
    const engine::DateAndTime at = engine::JD_To_Date_and_Time(instant, engine::dateOrderOf(core::Run.Day_Month_Order));
    engine::Current.LastDate.Date_Text = at.date;
    return at;
}

} // namespace chartdata
