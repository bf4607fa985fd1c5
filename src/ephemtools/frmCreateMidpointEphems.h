#pragma once
// "Create midpoint ephems": builds the midpoint ephemeris set that the engine offers as
// extra bodies. Four buttons, one per family choice; a run computes the single-body files
// of the standard points into ephemsbasic (core families), copies the extra bodies' files
// there, asks about the disk space the midpoint files need and writes them into veskeph.
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace ephemtools {

class frmCreateMidpointEphems : public QWidget {
    Q_OBJECT
public:
    explicit frmCreateMidpointEphems(QWidget* owner = nullptr);

    QLabel* Label2 = nullptr;
    // The control array cmdCreateMidpointEphems(0..3) (objectName shared, property "Index").
    std::array<QPushButton*, 4> cmdCreateMidpointEphems {};

    // The whole run of button Index.
    void cmdCreateMidpointEphems_Click(std::int16_t Index);
};

// The folder dialog of the conversion and the builder ("Specify where ZaraZazu ephems are
// located") on the main window's DLog: the chosen file's folder into
// ZARAZAZU_EPHEMSParsedPathName; false when cancelled (the folder then unchanged).
bool Get_directory_of_DAT_ephems();

// The menu items: "Create midpoint ephems" (the window anew) and the hidden "Convert
// ZaraZazu ephems" (folder dialog, then the conversion under frmProgress).
void openCreateMidpointEphems();
void runConvertZaraZazuEphems();

// Bytes one run of button Index writes into veskeph (the midpoint files of its modes).
qint64 midpointRunBytes(std::int16_t Index);

} // namespace ephemtools
