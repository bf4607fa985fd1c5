/*
 * Retitles the OutputD2 window, obtained through app::form, with a caption that also tells how to
 * clear it.
 */
#include "wheels/AspectDataCaption.h"

#include "app/Forms.h"
#include "interp/InformationWindows.h"

namespace wheels {

void Set_Aspect_Data_Caption()
{
    app::form<OutputD2>()->setWindowTitle(
        QStringLiteral("Planet Data - Aspect Data (left double-click on window to clear data)"));
}

} // namespace wheels
