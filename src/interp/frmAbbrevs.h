#pragma once
// "Abbreviations": the legend of the short point names the wheels, grids and union views
// show, for every point selected as a natal or a transit point (core::Settings.Geo_Opts)
// and, below, the two-letter codes of the selected asteroids. Built once, at load: the
// list does not follow later selection changes; reopening rebuilds it. The window is set
// over the lower right of the main window, as wide as the data-entry window InputD, and
// fitted to its list. Reached through forms::form<>(); the constructor is the load.
#include <QWidget>

namespace platform::ui {
class RichTextBox;
}

class frmAbbrevs : public QWidget {
    Q_OBJECT
public:
    explicit frmAbbrevs(QWidget* owner = nullptr);

    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

namespace interp {

// The legend text and the number of lines it takes (the leading and separating empty
// lines included): one CR LF, a line "   " + abbreviation + tail per listed point, one
// CR LF, a line "   " + code + " = " + name per selected asteroid-named point (listed
// or not: such points have no abbreviation), one CR LF.
struct AbbreviationLegend {
    QString text;
    int lines = 0;
};
AbbreviationLegend Build_Abbreviation_Legend();

// The menu item "Display "planet" abbreviations".
void openAbbrevs();

} // namespace interp
