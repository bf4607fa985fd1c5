#pragma once
// Stand-ins for the windows that come with the name search: the name list `Names`, the
// search window `frmSearch`, the database grid `display_db_grid` and the search-file
// export. The record windows call them where those windows act; each does nothing until
// its window is built, which replaces the stand-in here by the real call.
namespace database::standin {

// "Display all alphabetically": closes the name list when it is open; opens it afresh.
inline void Unload_Names() { }
inline void Show_Names() { }
// Closes the search window and the database grid when they are open.
inline void Unload_frmSearch() { }
inline void Unload_display_db_grid() { }
// "Batch create encrypted db lesson files" on the personal window (the search-file
// export over the open database).
inline void cmdBatchCreateDBFiles_Click() { }

} // namespace database::standin
