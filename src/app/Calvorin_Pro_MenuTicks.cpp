// The main window's menu ticks as display settings: each tick item shows a field of
// core::Display, and choosing the item flips the field. The windows read the fields, never
// the items. The items show the settings after every menu choice and whenever a menu
// opens, so a setting a window changed (a wheel that turns the natal aspect lines off, a
// report that finds no interpretation set) is what the user sees.
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct TickField {
    const char* name;
    bool core::DisplayState::*field;
};

using D = core::DisplayState;
const TickField tickFields[] = {
    { "mnuDataViewCrucialPlanets", &D::Crucial_Planet_Colour },
    { "mnuDataCommandCrucialLines", &D::Crucial_Lines_Only },
    { "mnuDataViewOptionSolid", &D::Applying_Planets_View },
    { "mnuDataToggleBackgroundColor", &D::Wheel_Backgrounds_On },
    { "mnuDataLongAspectLines", &D::Long_Aspect_Lines },
    { "mnuDataDekLatAspectLines", &D::DekLat_Aspect_Lines },
    { "mnuDataVariableLines", &D::Variable_Lines },
    { "mnuDataDisplayAllAsSolid", &D::All_Lines_Solid },
    { "mnuVUZGeometricPatternLines", &D::Show_Natal_Aspect_Lines },
};

const TickField* tickField(const char* name)
{
    for (const TickField& t : tickFields)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

} // namespace

bool Calvorin_Pro::toggleTick(const char* name)
{
    if (const TickField* t = tickField(name)) {
        bool& ticked = core::Display.*(t->field);
        ticked = !ticked;
        showDisplaySettings();
        return ticked;
    }
    // The main window's own ticks (the transfer and the Part of Fortune/Vertex toggles),
    // which only its handlers read.
    QAction* item = menuItem(QString::fromLatin1(name));
    if (!item)
        return false;
    item->setChecked(!item->isChecked());
    return item->isChecked();
}

void Calvorin_Pro::showDisplaySettings()
{
    const auto& d = core::Display;
    for (const TickField& t : tickFields)
        if (QAction* item = menuItem(QString::fromLatin1(t.name)))
            item->setChecked(d.*(t.field));
    // The 1750 set is loaded once per run: its item is ticked then, and not chosen again.
    if (QAction* item = menuItem(QStringLiteral("mnuData1750EphemerisOption"))) {
        item->setChecked(d.Ephem_1750_Chosen);
        item->setEnabled(!d.Ephem_1750_Chosen);
    }
    if (QAction* item = menuItem(QStringLiteral("mnuInterpsDisplayEditPrintInterps")))
        item->setEnabled(d.Interp_Reports_Item_Enabled);
}

void Calvorin_Pro::showDisplaySettingsWhenMenusOpen()
{
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &Calvorin_Pro::showDisplaySettings);
}
