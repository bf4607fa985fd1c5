/*
 * Fills a window's name list from the open database and gives the main window's place for
 * positioning others.
 */
#include "database/DatabaseWindow.h"

#include "platform/BinaryFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/PrimaryNameScan.h"
#include "recordfiles/RecordFilesState.h"

namespace database {

void fillNameList(platform::ui::ListBox* list)
{
    platform::ui::WaitCursor hourglass;
    list->setRedraw(false);
    recordfiles::PrimaryNameScan names(recordfiles::Database_File(), recordfiles::Current.Database_Record_Count);
    // Names are gathered first and handed over in one call instead of being added singly.
    QStringList all;
    while (names.next())
        all.append(QString(names.storedName()));
    list->AddItems(all);
    list->setRedraw(true);
}

platform::ui::TwipsGeometry mainWindowTwips()
{
    if (QWidget* main = forms::ownerWindow())
        return platform::ui::geometryTwips(main);
    // Without a main window, offsets count from zero.
    return {};
}

} // namespace database
