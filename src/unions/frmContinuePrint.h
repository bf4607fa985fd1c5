#pragma once
// "Continue print?": the question before the StarScope is printed with a white background.
// Its answer is PlanetMotion.Continue_Printing (false unless CONTINUE is pressed).
#include <QDialog>

class QLabel;
class QPushButton;

namespace unions {

class frmContinuePrint : public QDialog {
    Q_OBJECT
public:
    // Form_Load: Continue_Printing = false.
    explicit frmContinuePrint(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton *cmdContinue = nullptr, *cmdCancel = nullptr;

    void cmdContinue_Click();
    void cmdCancel_Click();
};

} // namespace unions
