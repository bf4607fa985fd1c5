#pragma once
// The program folder: where the executable lives and where every file of the program's
// own (settings, ephemerides, message list, interpretation texts) sits beneath.
#include <QString>

namespace platform {

// The program folder without a trailing separator ("/opt/calvorin"). It is the folder
// of the running executable unless a test has set another one.
QString App_Path();

// Points the program at another program folder (the test kit's temporary folders).
// An empty folder returns to the executable's folder.
void setProgramFolder(const QString& folder);

// App_Path() + "/" + relative, with any "\" in relative turned into "/".
QString programFile(const QString& relative);

} // namespace platform
