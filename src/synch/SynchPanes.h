#pragma once
// What the synchronization runs read and write of the synchronization window: its four
// outer orbs, the month range of the day-by-day run, its four text panes, its caption and
// its view buttons. Synch_Ratings is one; SynchTextPanes holds the same texts without a
// window (for runs started without the window, and for tests and benchmarks).
#include <QString>
#include <array>

namespace synch {

class SynchPanes {
public:
    // The panes: the natal and transit listings RichText1 and RichText2 (hidden in the
    // window), the "Synch planets selected" pane RichText3 and the results pane RichText4.
    enum Pane { NatalListing = 0, TransitListing = 1, SelectionPane = 2, ResultsPane = 3 };
    // The month range boxes of the day-by-day run (hidden in the window): txtMonth,
    // txtYear, txtDiurnalMonth, txtDiurnalYear.
    enum RangeBox { StartMonth = 0, StartYear = 1, EndMonth = 2, EndYear = 3 };

    virtual ~SynchPanes() = default;
    // The text of the outer-orb box of a coordinate (0 gl, 1 gd, 2 hl, 3 hlat).
    virtual QString orbText(int coordinate) const = 0;
    virtual QString rangeText(RangeBox box) const = 0;
    // A pane's text with CR LF line ends; setting it replaces the whole text.
    virtual QString paneText(Pane pane) const = 0;
    virtual void setPaneText(Pane pane, const QString& text) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Enables the four small-wheel buttons.
    virtual void enableViewButtons() = 0;
};

// The window's texts without a window. Pane texts keep their line ends as the window's
// panes do: CR LF, LF or CR each become CR LF.
class SynchTextPanes : public SynchPanes {
public:
    std::array<QString, 4> orbs { QStringLiteral("4.00"), QStringLiteral("1.50"), QStringLiteral("4.00"),
        QStringLiteral("0.45") };
    std::array<QString, 4> range;
    std::array<QString, 4> panes;
    QString caption = QStringLiteral("Synchronizations");
    bool viewButtonsEnabled = false;

    QString orbText(int coordinate) const override;
    QString rangeText(RangeBox box) const override { return range[box]; }
    QString paneText(Pane pane) const override { return panes[pane]; }
    void setPaneText(Pane pane, const QString& text) override;
    void setCaption(const QString& text) override { caption = text; }
    void enableViewButtons() override { viewButtonsEnabled = true; }
};

// Text with every line end (CR LF, LF or CR) written CR LF.
QString withCrLf(const QString& text);

} // namespace synch
