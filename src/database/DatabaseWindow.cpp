#include "database/DatabaseWindow.h"

#include "platform/BinaryFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

namespace database {

void fillNameList(platform::ui::ListBox* list)
{
    platform::ui::WaitCursor hourglass;
    list->setRedraw(false);
    recordfiles::ApdRecord r;
    for (std::int32_t i = 1; i <= recordfiles::Current.Database_Record_Count; ++i) {
        recordfiles::readRecordAt(recordfiles::Database_File(), i, r);
        list->AddItem(r.PrimaryName.text());
    }
    list->setRedraw(true);
}

platform::ui::TwipsGeometry mainWindowTwips()
{
    if (QWidget* main = forms::ownerWindow())
        return platform::ui::geometryTwips(main);
    return {};
}

} // namespace database
