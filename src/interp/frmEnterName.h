#pragma once
// "Enter Personal Info": the user's heading for printouts (name, e-mail, phone and free
// text), shown from and stored into core::Printout, and written by "Save data" to
// infoforprintout.txt in the program folder, which the next start reads back. The window
// stays open after saving. Reached through forms::form<>(); the constructor is the load.
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform::ui {
class RichTextBox;
class TextBox;
} // namespace platform::ui

class frmEnterName : public QWidget {
    Q_OBJECT
public:
    explicit frmEnterName(QWidget* owner = nullptr);

    // The four boxes become the shared heading values at once; the file gets the three
    // lines, then the text with its own line breaks and a final CR LF (none added when the
    // text already ends with one, so that the text read back at the next start saves to
    // the same bytes). A failed write is reported; the values then serve this run only.
    void cmdSave_Click();

    QLabel* lblName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    platform::ui::TextBox* txtName = nullptr;
    platform::ui::TextBox* txtEmail = nullptr;
    platform::ui::TextBox* txtPhone = nullptr;
    platform::ui::RichTextBox* RichText1 = nullptr;
    QPushButton* cmdSave = nullptr;
};

namespace interp {
// The bytes of infoforprintout.txt for the shared heading values.
QByteArray printoutInfoFileBytes();
// The menu item "Enter your name and other data".
void openEnterName();
} // namespace interp
