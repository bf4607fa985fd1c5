#pragma once
// "Compare ASCII ephems": two text day files side by side, each pane listing a chosen
// number of days from a start date, every line the day's date, three blanks and the
// file's own line for that day. Opened from the ephemeris workshop's menu.
#include "ephemtools/DateFields.h"
#include "ephemtools/WorkshopForms.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class RichTextBox;
class TextBox;
} // namespace platform::ui

namespace ephemtools {

// The first day of a text day file by its name: 1 January 1900 when the name holds "1900",
// else 1 January 1750.
QDate asciiFileFirstDay(const QString& fileName);

// False when the start date does not suit the file's series (a name with "1900": 1900 to
// 2049; with "1750": 1750 to 1899) or is no calendar date; a name with neither takes any
// real date.
bool viewerStartFits(const QString& fileName, const QDate& start);

// The pane text of a text day file from start for numDays days: "date   line" + CR LF per
// day, dated from the file's first day; a start before that day lists from line 1 and
// ends numDays days after the start. The file name alone when the file cannot be read.
QString viewerPaneText(const QString& path, const QDate& start, qint64 numDays);

class frmViewASCII : public WorkshopToolWindow<frmViewASCII> {
    Q_OBJECT
public:
    explicit frmViewASCII(QWidget* owner = nullptr);

    QLabel* Label9 = nullptr;
    DateFields Start;
    QLabel* lblNumDays = nullptr;
    platform::ui::TextBox* txtNumDays = nullptr;
    // The control arrays cmdLoadEph(0..1) and RichText1(0..1) (objectName shared, property "Index").
    std::array<QPushButton*, 2> cmdLoadEph {};
    QLabel* lblFileName1 = nullptr;
    QLabel* lblFileName2 = nullptr;
    std::array<platform::ui::RichTextBox*, 2> RichText1 {};

    // The file dialog of pane idx: the chosen path, also put into AsciiView's entries;
    // nothing when cancelled.
    std::optional<QString> GetASCIIFileFilename(std::int16_t idx);
    // Chooses a file for pane Index and shows it from the start date.
    void cmdLoadEph_Click(std::int16_t Index);

protected:
    void Form_Resize() override;

private:
};

// The workshop menu item: any open viewer unloaded, a fresh one shown, owned by owner.
frmViewASCII* openViewASCII(QWidget* owner);

} // namespace ephemtools
