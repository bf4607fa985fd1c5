/*
 * Lets the user edit a four-part heading for printouts and keeps it both in memory and on disk.
 * The constructor fills the boxes from core::Printout, and edits stay in the boxes until the save
 * button is clicked. The save handler then copies the boxes back to core::Printout and writes the
 * bytes that printoutInfoFileBytes builds from those shared values, not from the window.
 */
#include "interp/frmEnterName.h"

#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "forms/Forms.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "synch/WindowParts.h"

#include <QDir>
#include <QLabel>

namespace interp {

// Works from core::Printout alone, so a caller must store new values there first. With the
// headings "Ann", "" and "5" and the text "Hi", the result is "Ann", an empty line, "5" and "Hi",
// each ended by CR LF. An empty heading still takes its line, which keeps the later ones in
// position.
QByteArray printoutInfoFileBytes()
{
    const auto& p = core::Printout;
    const QString crlf = QStringLiteral("\r\n");
    QString content = p.Printout_Heading_1 + crlf + p.Printout_Heading_2 + crlf + p.Printout_Heading_3 + crlf
        + p.Printout_Heading_Text;
    // An empty text does not end with CR LF either, so it is written as one empty line after the
    // three headings.
    if (!p.Printout_Heading_Text.endsWith(crlf))
        content += crlf;
    return platform::toSingleByte(content);
}

void openEnterName()
{
    forms::openForm<frmEnterName>();
}

} // namespace interp

frmEnterName::frmEnterName(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmEnterName"));
    setWindowTitle(QStringLiteral("Enter Personal Info"));
    using platform::ui::twipsToPixels;
    setFixedSize(twipsToPixels(4080), twipsToPixels(4740));

    lblName = platform::ui::addLabel(this, QStringLiteral("lblName"), QStringLiteral("Name"), { 0, 150, 615, 195 });
    txtName = platform::ui::addTextBox(this, QStringLiteral("txtName"), { 720, 120, 3200, 285 }, 32767);
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("E-mail"), { 0, 450, 615, 195 });
    txtEmail = platform::ui::addTextBox(this, QStringLiteral("txtEmail"), { 720, 420, 3200, 285 }, 32767);
    Label2 = platform::ui::addLabel(this, QStringLiteral("Label2"), QStringLiteral("Phone"), { 0, 750, 615, 195 });
    txtPhone = platform::ui::addTextBox(this, QStringLiteral("txtPhone"), { 720, 720, 3200, 285 }, 32767);
    Label3
        = platform::ui::addLabel(this, QStringLiteral("Label3"), QStringLiteral("Other info"), { 120, 1110, 495, 440 });
    // The label is only 495 twips wide, so its caption needs a second line to fit beside the pane.
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The boxes select their whole text when they get the focus.
    for (auto* box : { txtName, txtEmail, txtPhone })
        box->setSelectAllOnFocus(true);

    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setReadOnly(false);
    RichText1->setFontName(QStringLiteral("Arial"));
    RichText1->setFontSize(8.25);
    platform::ui::placeTwips(RichText1, { 720, 1110, 3200, 3000 });
    cmdSave = platform::ui::addButton<synch::WrapButton>(
        this, QStringLiteral("cmdSave"), QStringLiteral("Save data"), { 720, 4230, 3200, 360 });
    connect(cmdSave, &QPushButton::clicked, this, &frmEnterName::cmdSave_Click);
    // Each call links one pair, and the pairs are chained in order so that Tab runs down the boxes
    // and ends at the button.
    setTabOrder(txtName, txtEmail);
    setTabOrder(txtEmail, txtPhone);
    setTabOrder(txtPhone, RichText1);
    setTabOrder(RichText1, cmdSave);

    const auto& p = core::Printout;
    txtName->setText(p.Printout_Heading_1);
    txtEmail->setText(p.Printout_Heading_2);
    txtPhone->setText(p.Printout_Heading_3);
    RichText1->setText(p.Printout_Heading_Text);
}

void frmEnterName::cmdSave_Click()
{
    // The shared values are replaced before the file is written because printoutInfoFileBytes
    // reads them. In the other order the file would get the previous heading.
    auto& p = core::Printout;
    p.Printout_Heading_1 = txtName->text();
    p.Printout_Heading_2 = txtEmail->text();
    p.Printout_Heading_3 = txtPhone->text();
    p.Printout_Heading_Text = RichText1->Text();
    const QString path = platform::programFile(QString::fromLatin1(core::Printout_Info_File_Name));
    QString error;
    if (!platform::writeFileWhole(path, interp::printoutInfoFileBytes(), &error))
        platform::MsgBox(QStringLiteral("The heading could not be saved in %1 (%2). It is used for the printouts "
                                        "until the program closes.")
                             .arg(QDir::toNativeSeparators(path), error),
            platform::vbExclamation);
}
