/*
 * Builds the small window that chooses how the Arabic parts are computed and starts the
 * calculation. The constructor lays out three option buttons and a Calculate button, shows the
 * window and, if the input window is loaded, places it beside that one. A click turns the selected
 * button into a mode number in shared state and then runs the calculation.
 */
#include "predictive/frmArabicParts.h"

#include "chartdata/InputD.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "predictive/ArabicParts.h"
#include "predictive/PredictiveState.h"

#include <QPushButton>

namespace predictive {

using platform::ui::twipsToPixels;

frmArabicParts::frmArabicParts(QWidget* owner)
    : DefaultInstanceWindow(owner)
{
    setObjectName(QStringLiteral("frmArabicParts"));
    setWindowTitle(QStringLiteral("Arabic Part Formulas"));
    static const char* const captions[3] = { "Day formula", "Night formula", "Use Western Astrology rules" };
    int width = twipsToPixels(2370);
    for (int i = 0; i < 3; ++i) {
        auto* o = new platform::ui::OptionButton(QString::fromLatin1(captions[i]), this);
        o->setObjectName(QStringLiteral("optArabicPartFormula"));
        o->setProperty("Index", i);
        width = std::max(width, o->sizeHint().width());
        optArabicPartFormula[std::size_t(i)] = o;
    }
    // A second pass, because the common width is known only after all three captions have been
    // measured; the Calculate button shares it.
    for (int i = 0; i < 3; ++i)
        optArabicPartFormula[std::size_t(i)]->setGeometry(
            twipsToPixels(90), twipsToPixels(90 + 300 * i), width, twipsToPixels(300));
    optArabicPartFormula[2]->setValue(true);
    cmdCalculate = new QPushButton(QStringLiteral("Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    QFont bold = cmdCalculate->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    cmdCalculate->setFont(bold);
    cmdCalculate->setGeometry(twipsToPixels(90), twipsToPixels(1050), width, twipsToPixels(525));
    setFixedSize(width + 2 * twipsToPixels(90), twipsToPixels(1680));
    connect(cmdCalculate, &QPushButton::clicked, this, &frmArabicParts::cmdCalculate_Click);

    // Form_Load: shown overlapping InputD's left edge by 30 twips, level with its top
    // (InputD stands near the top of the main window's work area).
    show();
    if (chartdata::InputD* input = chartdata::loadedInputD()) {
        const QPoint corner = input->mapToGlobal(QPoint(0, 0));
        move(corner.x() - platform::ui::frameRect(this).width() + twipsToPixels(30), corner.y());
    }
}

void frmArabicParts::cmdCalculate_Click()
{
    // Buttons 0 and 1 give modes 0 and 1, and anything else gives 2. The mode has to be stored
    // before the call below, which is passed no arguments.
    ArabicParts.Arabic_Formula_Mode = optArabicPartFormula[0]->Value() ? 0 : optArabicPartFormula[1]->Value() ? 1 : 2;
    Calc_Arabic_Parts();
}

void openArabicParts()
{
    forms::openForm<frmArabicParts>();
}

} // namespace predictive
