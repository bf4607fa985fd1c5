#pragma once
// The small windows that long jobs share: two progress windows with a bar (one with a
// Cancel button), a window that only offers Cancel, a window that shows one line of text,
// and the notice shown while the 1750 ephemeris set loads. They hold no logic beyond
// showing themselves and setting a stop flag (core::Run).
//
// A job shows a progress window by touching it (forms::form<StatusDlg>() loads it, and its
// load shows it), calls Show_Progress after each step, yields so that the bar paints and
// Cancel can be pressed, tests its flag, and unloads the window at the end.
#include "platform/ui/PictureBox.h"

#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;

// "% Completed": a bar without Cancel.
class StatusDlg : public QWidget {
    Q_OBJECT
public:
    explicit StatusDlg(QWidget* owner = nullptr);
    platform::ui::PictureBox* Picture2 = nullptr;
};

// "Progress Bar": a bar and a Cancel button that sets Batch_Cancelled. Jobs write the step
// in hand into its caption ("Processing record 12 out of 900 records"): the window widens
// (never narrows) so that the whole caption fits beside the title bar's icon and buttons.
class frmStatus_with_Cancel : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus_with_Cancel(QWidget* owner = nullptr);
    void cmdCancel_Click();
    platform::ui::PictureBox* Picture2 = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Room a title bar takes beside its caption (icon, minimize, maximize, close).
    static constexpr int Title_Bar_Room = 160;

protected:
    void changeEvent(QEvent* event) override;
};

// "Cancel this operation?": only a Cancel button, for the midpoint ephemeris builder.
class Cancel_me : public QWidget {
    Q_OBJECT
public:
    explicit Cancel_me(QWidget* owner = nullptr);
    void cmdCancel_Click();
    QPushButton* cmdCancel = nullptr;
};

// "Creating ephems": one label that the ephemeris builders set.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr;
};

// The notice shown while ephemeris day files load ("Initializing Ephemerides").
class Eph1750 : public QWidget {
    Q_OBJECT
public:
    explicit Eph1750(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr;
};

namespace forms {

// Paints the bar of frmStatus_with_Cancel (loading the window when needed) at
// Done / Total; a percent above 100 draws the full bar. The bar is not cleared first.
void Show_Progress_With_Cancel(const std::int32_t& Done, const std::int32_t& Total);
// The same on StatusDlg.
void Show_Progress(const std::int32_t& Done, const std::int32_t& Total);

} // namespace forms
