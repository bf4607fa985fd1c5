#pragma once
// The small pieces the synchronization windows share: their command buttons, whose
// captions wrap, the help text of the option windows and the group files they load.
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace synch {

// A command button whose caption wraps onto further lines when it is wider than the
// button, as the program's buttons show their captions; text() stays the caption.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Help lines, each followed by one line break, and by a second one when its number
// (from 1) is in doubleBreakAfter.
QString helpText(const QStringList& lines, std::initializer_list<int> doubleBreakAfter);

// The file a group load of the option windows reads: path as given, or (chosen, the
// custom group) the file picked in the open dialog with that title, extension and filter,
// starting at path in the program folder; the pick replaces path. False when the dialog
// was cancelled, or when the file is missing: then the message "You do not have a file
// called ..." (title "File not found"); false too, after its message naming the reason,
// when the file is no ordinary file or larger than Max_Synch_File_Bytes (a picked one then
// leaves path unchanged).
bool groupFileToLoad(QString& path, bool chosen, const QString& title, const QString& extension, const QString& filter);
// After a group file that named points not in use (collected in Group_Load_Messages): the
// message that lists them, then the point list rebuilt from the ephemeris folder. The
// caller opens its window anew.
void reportMissingEphemerisFiles();

} // namespace synch
