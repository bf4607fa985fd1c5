#pragma once
// The revision editor frmReviseInterps ("Revise Interpretations"): the master list of
// interpretation headings (interp_revisions/master_interp_list.txt) on the left, the text
// being revised on the right. A click picks a heading, "Revise selected interpretation"
// puts its stored text (geocentric or heliocentric set of the chosen kind) into the editing
// pane, "Save" writes the pane as the heading's revision file, which the reports use in
// place of the stored text when asked for revised interpretations (Revised_Interp_File).
// Also the main window's "Generate master list", which writes the list for Geo_Opts.
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"

#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace interp {

// What a master-list line is looked up as: its key and the data file of its set.
struct RevisionLookup {
    QString key;
    QString file;
};
// Parses a heading (SUN TRINE YOUR MERCURY, EARTH/MOON COMPLEX CONJUNCT YOUR SUN) into its
// key and the file of the chosen kind: the longitude sets (4, or 6 for helio) for aspects
// 1..11, the declination/latitude sets (5, or 7) for the parallels. nullopt for a line
// without the spaces of that form or with an aspect name not in the table. A point name
// the program does not know is reported by Get_Planet_Number.
std::optional<RevisionLookup> Revision_Lookup(const QString& line, bool helio);

// "Generate master list": writes the headings of Geo_Opts (Master_Interp_List) as the
// program folder's master_interp_list.txt and as the copy in interp_revisions that the
// editor reads, each whole. A file that cannot be written is reported.
void Write_Master_Interp_List();

} // namespace interp

class frmReviseInterps : public QWidget {
    Q_OBJECT
public:
    explicit frmReviseInterps(QWidget* owner = nullptr);

    void RichText1_Click();
    void cmdChooseSelectedInterp_Click();
    void cmdSave_Click();

    platform::ui::RichTextBox* RichText1 = nullptr;
    platform::ui::RichTextBox* RichText2 = nullptr;
    platform::ui::OptionButton* optGeo = nullptr;
    platform::ui::OptionButton* optHelio = nullptr;
    QPushButton* cmdChooseSelectedInterp = nullptr;
    QPushButton* cmdSave = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
