#pragma once
// The test kit's temporary program folders (no window needed):
//
//   kit::ProgramFolder folder;                          // copy of the shipped program folder
//   kit::ProgramFolder empty(kit::ProgramFolder::Empty); // nothing in it
//   folder.write("settings.ini", "...\r\n");
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kit {

// The build tree's program folder (executables, shipped data, generated ephemerides).
QString buildProgramFolder();

// A temporary program folder, removed when the object goes. With Shipped it holds a copy
// of every file the build lays beside the executables (the large ephemeris files are
// and interpretation files are linked, not copied); with Empty it holds nothing.
class ProgramFolder {
public:
    enum Contents { Shipped, Empty };
    explicit ProgramFolder(Contents contents = Shipped);
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + '/' + relative; }
    // Writes text (Latin-1, as given: put "\r\n" yourself) into a file of the folder.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace kit
