#include "engine/StartupData.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/UiServices.h"

#include <array>
#include <functional>

namespace engine {
namespace {

void showStep(const char* caption)
{
    if (hooks.titleStep)
        hooks.titleStep(QString::fromLatin1(caption));
}

void call(const std::function<void()>& step)
{
    if (step)
        step();
}

// After a group reader: false (and the report made) when it found unknown names.
bool groupNamesKnown()
{
    auto& run = core::Run;
    if (run.Group_Load_Messages.isEmpty())
        return true;
    run.Group_Load_Messages = QStringLiteral("You are missing the following ephemeris files. Please add them.")
        + run.CRLF + run.CRLF + run.Group_Load_Messages;
    run.Ephem_Files_Missing = 1;
    platform::MsgBox(
        run.Group_Load_Messages, platform::vbCritical | platform::vbOKOnly, QStringLiteral("Missing ephemeris files"));
    return false;
}

} // namespace

void Load_Startup_Data()
{
    const BusyPointer busy; // back off on every way out

    showStep("Reading the symbolism.txt file");
    call(hooks.Read_Symbolism_File);

    showStep("Reading the various symbols files");
    for (std::int16_t k = 0; k <= 17; ++k) {
        std::int16_t index = k; // passed by reference; the reader may not move the loop
        if (hooks.Read_Symbols_Files)
            hooks.Read_Symbols_Files(index);
    }

    showStep("Setting up select planet group #1 data");
    call(hooks.Write_Default_Select_Group_File);
    showStep("Setting up crucial planet group #1 data");
    call(hooks.Write_Default_Crucial_Group_File);
    showStep("Setting up synch planet group #1 data");
    call(hooks.Write_Default_Synch_Group_File);
    showStep("Setting up synch planet priority group #1 data");
    call(hooks.Write_Default_Priorities_File);

    const std::array<std::pair<const char*, const std::function<void()>*>, 4> readers { {
        { "Reading select planet groups data", &hooks.Read_Select_Group_File },
        { "Reading crucial planet groups data", &hooks.Read_Crucial_Group_File },
        { "Reading synch planet groups data", &hooks.Read_Synch_Group_File },
        { "Reading synch planet priority groups data", &hooks.Read_Priorities_File },
    } };
    for (const auto& [caption, reader] : readers) {
        showStep(caption);
        core::Run.Group_Load_Messages.clear(); // a reader that is not there found nothing
        call(*reader);
        if (!groupNamesKnown()) {
            return; // the program ends now
        }
    }

    showStep("Setting up planetary arrays");
}

void Make_Planet_Abbrevs()
{
    auto& t = core::Tables;
    auto& abbrevs = t.Planet_Abbrevs;

    for (int p = core::Num_Core_Points + 1; p <= t.Num_Bodies - 1 && p <= core::Num_Points; ++p) {
        const QString name = t.Planet_Names[p].toLower();
        bool asteroid = false;
        for (const QString& a : t.Asteroid_Names)
            asteroid = asteroid || a.toLower() == name;
        if (!asteroid)
            abbrevs[p] = name.left(2);
    }

    // One counter per first letter; a later copy becomes the letter and the counter's
    // number. A value already in the table is passed over, so that no two entries end
    // up equal (a body's own two letters may be "s1").
    std::array<int, 26> counter;
    counter.fill(1);
    const auto inTable = [&](const QString& text) {
        for (int k = 1; k <= core::Num_Points; ++k) {
            if (abbrevs[k] == text)
                return true;
        }
        return false;
    };
    for (int p = 1; p <= core::Num_Points - 1; ++p) {
        const QString first = abbrevs[p];
        if (first.isEmpty() || first[0] < u'a' || first[0] > u'z')
            continue;
        int& letterCount = counter[first[0].unicode() - u'a'];
        for (int q = p + 1; q <= core::Num_Points; ++q) {
            if (abbrevs[q].isEmpty() || abbrevs[q] != first)
                continue;
            QString candidate;
            do {
                candidate = first.left(1) + QString::number(letterCount);
                ++letterCount;
            } while (inTable(candidate));
            abbrevs[q] = candidate;
        }
    }

    for (int p = 1; p <= core::Num_Points - 1; ++p) {
        if (t.Planet_Names[p] == QLatin1String("[pandora"))
            abbrevs[p] = QStringLiteral("[P");
        else if (t.Planet_Names[p] == QLatin1String("[psyche"))
            abbrevs[p] = QStringLiteral("[p");
    }
}

} // namespace engine
