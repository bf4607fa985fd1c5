#pragma once
// "Planetary Ephemerides" (Advanced > Generate ephemeris): a table of the chosen points and
// components, one line per moment from a start date and time by a fixed step, shown in the
// grid ("View", at most 2500 lines), printed ("Print") or saved as tab-separated text
// ("Save"). "Compare" sizes the grid and computes the lines without writing them. The
// table is a new computation in the zodiac the user has chosen when it is made (the
// sidereal window's): a sidereal table says "Sidereal" in the caption over the grid and in
// the footer of every printed page (the saved file keeps its format).
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;

namespace platform {
struct CommonDialog;
}
namespace platform::ui {
class FlexGrid;
class ListBox;
class TextBox;
} // namespace platform::ui

namespace ephemtools {

// The values kept for the whole run once the window has opened (also while it is closed).
struct EphemTableValues {
    bool Set = false;
    double Table_Interval = 1; // days between lines
    double Table_Lines = 31;
    double Table_Zone = 0; // hours, positive west
    double Table_Start_JD = 0; // the first line, universal time
    double Table_Hour = 12, Table_Minute = 0;
};
inline EphemTableValues EphemTable;

class EphemPl : public QWidget {
    Q_OBJECT
public:
    // Form_Load.
    explicit EphemPl(QWidget* owner = nullptr);
    ~EphemPl() override;

    platform::ui::TextBox *edtStart = nullptr, *txtHour = nullptr, *txtMinute = nullptr, *edtZone = nullptr,
                          *edtInterval = nullptr, *edtDuration = nullptr, *edtCols = nullptr;
    platform::ui::ListBox *PlanetsX = nullptr, *Components = nullptr;
    platform::ui::FlexGrid* gridEph = nullptr;
    QPushButton *btnView = nullptr, *btnCompare = nullptr, *btnPrint = nullptr, *btnSave = nullptr;

    // "View", "Compare", "Print" or "Save".
    void Make_Ephemeris_Table(const QString& mode);

    void edtCols_LostFocus();
    void edtDuration_LostFocus();
    void edtInterval_LostFocus();

private:
    platform::CommonDialog* fileDlg_ = nullptr;
};

void openEphemPl(); // the main window's "Generate ephemeris"

} // namespace ephemtools
