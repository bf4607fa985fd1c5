/*
 * Builds the title window, draws its picture in code and shows it from the constructor. Texts for
 * the button come in through setButtonText, which paints at once. The button and the close box
 * share the latch continued_, so whichever comes first sets core::Run.TitleScreen_Continue and
 * emits continued(), and the other does not repeat it.
 */
#include "app/TitleScreen.h"

#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/ui/WindowKeys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QtMath>

namespace {
// The title picture: a chart wheel with its twelve sign sectors.
QPixmap titlePicture()
{
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn; transparent
    // lets the window show around the wheel.
    QPixmap picture(160, 160);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(80, 80);
    p.setPen(QPen(QColor(40, 40, 120), 2));
    p.setBrush(QColor(235, 235, 255));
    p.drawEllipse(c, 76, 76);
    // The smaller white disc covers the middle of the larger one, leaving a ring 76 - 52 = 24
    // pixels wide for the sectors.
    p.setBrush(Qt::white);
    p.drawEllipse(c, 52, 52);
    for (int i = 0; i < 12; ++i) {
        // The y axis points down, so angles turn clockwise: i = 3 gives 90 degrees, a line from
        // (80, 132) to (80, 156) below the centre.
        const double a = qDegreesToRadians(30.0 * i);
        p.drawLine(c + QPointF(52 * std::cos(a), 52 * std::sin(a)), c + QPointF(76 * std::cos(a), 76 * std::sin(a)));
    }
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    // Corners 120 degrees apart make an equilateral triangle; radius 50 keeps them just inside the
    // inner circle of 52.
    const double a1 = qDegreesToRadians(20.0), a2 = qDegreesToRadians(140.0), a3 = qDegreesToRadians(260.0);
    const QPointF t1 = c + QPointF(50 * std::cos(a1), 50 * std::sin(a1));
    const QPointF t2 = c + QPointF(50 * std::cos(a2), 50 * std::sin(a2));
    const QPointF t3 = c + QPointF(50 * std::cos(a3), 50 * std::sin(a3));
    p.drawLine(t1, t2);
    p.drawLine(t2, t3);
    p.drawLine(t3, t1);
    return picture;
}
} // namespace

TitleScreen::TitleScreen(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TitleScreen"));
    setWindowTitle(QStringLiteral("Calvorin_Pro [TM]"));
    auto* grid = new QGridLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(titlePicture());
    Label1 = new QLabel(QStringLiteral("Calvorin_Pro "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(20);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("An astrology workbench for research, trading and chart work."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("Positions are read from the ephemeris files in the program folder."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cmdOK = new QPushButton(QStringLiteral("Continue"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumWidth(320);
    // The window's one button: Enter presses it, as the default button of the window.
    platform::ui::setDefaultButton(this, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &TitleScreen::cmdOK_Click);
    grid->addWidget(Image1, 0, 0, 5, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Label5, 3, 1);
    grid->addWidget(Label4, 4, 1);
    grid->addWidget(cmdOK, 5, 0, 1, 2, Qt::AlignHCenter);
    // Comes last because Form_Load uses the button and labels created above.
    Form_Load();
}

void TitleScreen::Form_Load()
{
    show();
    activateWindow();
    cmdOK->setFocus(Qt::ActiveWindowFocusReason);
    setButtonText(QStringLiteral("Loading Ephemerides"), 9);
    Label2->setText(QStringLiteral("Version ") + core::Config.Version_Text);
    Label4->setText(QString());
}

void TitleScreen::setButtonText(const QString& text, double pointSize)
{
    // The default size 0 keeps the font the button already has.
    if (pointSize > 0) {
        QFont f = cmdOK->font();
        f.setPointSizeF(pointSize);
        cmdOK->setFont(f);
    }
    cmdOK->setText(text);
    // Paints now instead of waiting for the event loop, so the text appears even while a loader
    // keeps this thread busy.
    repaint();
}

void TitleScreen::cmdOK_Click()
{
    if (!continued_) {
        // Set before the signal, so a slot that closes the window from within it cannot cause a
        // second one.
        continued_ = true;
        core::Run.TitleScreen_Continue = 1;
        emit continued();
    }
    forms::unloadForm<TitleScreen>();
}

void TitleScreen::closeEvent(QCloseEvent* event)
{
    // Closing the window by its close box goes on like the button.
    if (!continued_) {
        continued_ = true;
        core::Run.TitleScreen_Continue = 1;
        emit continued();
    }
    event->accept();
    // A window the slot no longer holds is left alone here.
    if (forms::loadedForm<TitleScreen>() == this) {
        // The slot is emptied first, so that it does not keep pointing to a window about to be
        // deleted.
        forms::formSlot<TitleScreen>() = nullptr;
        setProperty("calvorinUnloaded", true);
        // Deletion waits for the event loop, since this object's own handler is still running.
        deleteLater();
    }
}
