#include "synchcalc/SynchPoints.h"

#include "core/AppState.h"
#include "engine/PointNames.h"
#include "platform/GatheredMessages.h"
#include "synchcalc/SynchSearch.h"

#include <QHash>
#include <optional>

namespace synchcalc {

namespace {

// The points of the names met in the run now going (none outside a run).
std::optional<QHash<QString, int>> runPoints;

} // namespace

SynchRun::SynchRun()
    : messages_(QStringLiteral("Synchronization"))
    , outermost_(!runPoints)
{
    if (!outermost_)
        return;
    runPoints.emplace();
    resetSynchNotices();
}

SynchRun::~SynchRun()
{
    if (outermost_)
        runPoints.reset();
}

namespace {

// The point of `name` (Synch_Point_Number), an unknown one said as `written`: the name as
// its list wrote it, of which the lookup reads the first five characters.
int pointNamed(const QString& name, const QString& written)
{
    if (name == QLatin1String("mc"))
        return 19;
    if (runPoints) {
        if (const auto known = runPoints->constFind(written); known != runPoints->cend())
            return *known;
    }
    const int point = engine::Get_Planet_Number(name);
    if (point == engine::Invalid_Point)
        platform::sayOrGather(engine::unknownPlanetError(written));
    if (runPoints)
        runPoints->insert(written, point);
    return point;
}

} // namespace

int Synch_Point_Number(const QString& name)
{
    return pointNamed(name, name);
}

int entryPoint(const QString& entry)
{
    const QString written = engine::Text_Before_Dash(entry);
    return pointNamed(written.left(5), written.trimmed());
}

QString Strip_Extra_Body_Prefix(const QString& Text)
{
    const qsizetype dash = Text.indexOf(QLatin1Char('-'));
    if (Text.startsWith(QLatin1Char('x')) && dash >= 0)
        return Text.mid(dash + 1);
    return Text;
}

void forEachGroupMember(const QString& text, const std::function<void(bool transit, int point)>& visit)
{
    bool transit = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('(')) {
            transit = true;
        } else if (c == QLatin1Char('<')) {
            transit = false;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char(')') && c != QLatin1Char('-') && c != QLatin1Char('>')) {
            const int p = Synch_Point_Number(text.mid(pos, 5).trimmed());
            if (p >= 1 && p <= core::Num_Points)
                visit(transit, p);
            pos += 5;
            continue;
        }
        ++pos;
    }
}

} // namespace synchcalc
