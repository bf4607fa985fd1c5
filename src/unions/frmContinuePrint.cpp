/*
 * Asks for consent before a print on white paper and leaves the answer in the shared PlanetMotion
 * state. The dialog starts from "no" and its two buttons write the answer before they close it, so
 * the caller can read the flag as soon as exec() returns.
 */
#include "unions/frmContinuePrint.h"

#include "platform/ui/FormKit.h"
#include "platform/ui/WindowKeys.h"
#include "unions/StarScopeState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace unions {

frmContinuePrint::frmContinuePrint(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmContinuePrint"));
    setWindowTitle(QStringLiteral("Continue print?"));
    // Clears a "yes" left by an earlier question; a dialog closed without CONTINUE then counts as
    // a refusal.
    PlanetMotion.Continue_Printing = false;
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("To save ink, the print out will have a white background instead of a black "
                                       "background. Press CONTINUE to print or press CANCEL to cancel."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    layout->addWidget(Label1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    cmdContinue = platform::ui::addButton(this, QStringLiteral("cmdContinue"), QStringLiteral("CONTINUE"));
    cmdCancel = platform::ui::addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    row->addStretch(1);
    row->addWidget(cmdContinue);
    row->addWidget(cmdCancel);
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    platform::ui::setCancelButton(this, cmdCancel);
}

void frmContinuePrint::cmdContinue_Click()
{
    // Set before accept(), because the caller tests this flag and not the dialog's result.
    PlanetMotion.Continue_Printing = true;
    accept();
}

void frmContinuePrint::cmdCancel_Click()
{
    PlanetMotion.Continue_Printing = false;
    reject();
}

} // namespace unions
