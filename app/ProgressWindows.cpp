/*
 * Shows how far a long operation has come and takes the user's request to cancel it. Show_Progress
 * and Show_Progress_With_Cancel turn a step count into a bar width, and the window's
 * ProgressPicture paints it into an image it keeps. The Cancel buttons stop nothing themselves:
 * they set flags in app::Run, which the working code has to test.
 */
#include "app/ProgressWindows.h"

#include "app/Forms.h"
#include "app/core/AppState.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

ProgressPicture::ProgressPicture(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(300, 24);
}

// Paint accumulates in image_: a later, narrower fill leaves the earlier, wider one visible.
void ProgressPicture::fillBox(double width, double height, const QColor& colour)
{
    // After a resize the old picture is copied into one of the new size, so the bar so far is
    // kept.
    if (image_.size() != size()) {
        QImage grown(size(), QImage::Format_RGB32);
        grown.fill(palette().color(QPalette::Base));
        QPainter(&grown).drawImage(0, 0, image_);
        image_ = grown;
    }
    if (width > 0 && height > 0) {
        QPainter p(&image_);
        p.fillRect(QRectF(0, 0, width, height), colour);
    }
    // repaint() draws at once, so the bar moves even while the caller's loop keeps the event loop
    // waiting.
    repaint();
}

void ProgressPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image can be smaller than the widget until the next fillBox, so the background is filled
    // first.
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.drawImage(0, 0, image_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProgressPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Makes the first image only; fillBox adapts it to later sizes.
    if (image_.isNull()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(palette().color(QPalette::Base));
    }
}

namespace {
void ownedTool(QWidget* w, const char* name, const char* caption)
{
    // Makes the widget a separate window although it has a parent, which still owns and deletes
    // it.
    w->setWindowFlag(Qt::Window, true);
    w->setObjectName(QString::fromLatin1(name));
    w->setWindowTitle(QString::fromLatin1(caption));
}
}  // namespace

StatusDlg::StatusDlg(QWidget* owner)
    : QWidget(owner)
{
    ownedTool(this, "StatusDlg", "% Completed");
    auto* layout = new QVBoxLayout(this);
    Picture2 = new ProgressPicture(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    layout->addWidget(Picture2);
    show();
}

frmStatus_with_Cancel::frmStatus_with_Cancel(QWidget* owner)
    : QWidget(owner)
{
    ownedTool(this, "frmStatus_with_Cancel", "Progress Bar");
    auto* layout = new QVBoxLayout(this);
    Picture2 = new ProgressPicture(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &frmStatus_with_Cancel::cmdCancel_Click);
    layout->addWidget(Picture2);
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    show();
}

void frmStatus_with_Cancel::cmdCancel_Click() { app::Run.Batch_Cancelled = 1; }

Cancel_me::Cancel_me(QWidget* owner)
    : QWidget(owner)
{
    ownedTool(this, "Cancel_me", "Cancel this operation?");
    auto* layout = new QVBoxLayout(this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel current operation"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &Cancel_me::cmdCancel_Click);
    layout->addWidget(cmdCancel);
    show();
    // Forgets a press from an earlier run, so that new work does not start out cancelled.
    app::Run.Midpoint_Build_Cancelled = 0;
}

// This flag uses -1 for true, unlike Batch_Cancelled, which uses 1.
void Cancel_me::cmdCancel_Click() { app::Run.Midpoint_Build_Cancelled = -1; }

// Unlike the other windows here, this one does not show itself when built.
frmProgress::frmProgress(QWidget* owner)
    : QWidget(owner)
{
    ownedTool(this, "frmProgress", "Creating ephems");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Creating ephem name = "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
}

Eph1750::Eph1750(QWidget* owner)
    : QWidget(owner)
{
    ownedTool(this, "Eph1750", "Calvorin_Pro");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(280);
    layout->addWidget(Label1);
    show();
}

namespace app {
namespace {
// Light red, colour 12 of the 16-colour standard palette.
const QColor barColour(255, 0, 0);

// For 30 of 120 steps on a picture 300 wide, percent is 25 and the bar 75 pixels wide; counts
// beyond the total stop at 100.
void paintBar(ProgressPicture* picture, long done, long total)
{
    if (total == 0)
        return;  // no steps: nothing to show
    // Dividing as double matters: in whole numbers 30 / 120 would give 0.
    float percent = float(double(done) / double(total) * 100.0);
    if (percent > 100)
        percent = 100;
    const double width = picture->width();
    const double height = picture->height();
    picture->fillBox(width / 100.0 * percent, height, barColour);
}
}  // namespace

void Show_Progress_With_Cancel(const long& Done, const long& Total)
{
    paintBar(form<frmStatus_with_Cancel>()->Picture2, Done, Total);
}

void Show_Progress(const long& Done, const long& Total)
{
    paintBar(form<StatusDlg>()->Picture2, Done, Total);
}

}  // namespace app
