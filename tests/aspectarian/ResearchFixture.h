#pragma once
// What the research window tests share: invented people for a generated database, and the
// research state a test changes, put back as it was when the test ends.
#include "aspectarian/AspectarianState.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QDate>
#include <QList>

namespace windowtest {

// `count` invented people born over the century from 1900 (every one inside the
// ephemeris), at every hour, in zones from -11 to +12 hours, in both hemispheres.
inline QList<samples::Person> inventedPeople(int count)
{
    QList<samples::Person> people;
    for (int i = 0; i < count; ++i) {
        const QDate birth = QDate(1900, 1, 1).addDays(qint64(i) * 36524 / count + i % 17);
        people.append({ QStringLiteral("Person %1").arg(i + 1), QStringLiteral("Place %1").arg(i % 40), birth.year(),
            birth.month(), birth.day(), i % 24, (i * 7) % 60, double(i % 24 - 11), (i * 13) % 180, i % 60, (i * 7) % 66,
            (i * 3) % 60, i % 2 == 1, i % 3 == 0, QStringLiteral("person_%1").arg(i + 1, 4, 10, QLatin1Char('0')) });
    }
    return people;
}

// The research runs' state, the summary file choice and the open database as they stood
// when made; put back (the database files closed) when it goes.
class KeptResearchState {
public:
    KeptResearchState()
        : research_(aspectarian::Research)
        , summary_(aspectarian::Summary)
        , database_(recordfiles::Current)
    { }
    ~KeptResearchState()
    {
        recordfiles::Close_Database_Files();
        recordfiles::Current = database_;
        aspectarian::Research = research_;
        aspectarian::Summary = summary_;
    }
    KeptResearchState(const KeptResearchState&) = delete;
    KeptResearchState& operator=(const KeptResearchState&) = delete;

private:
    aspectarian::ResearchRunState research_;
    aspectarian::SummaryFileChoice summary_;
    recordfiles::CurrentDatabase database_;
};

} // namespace windowtest
