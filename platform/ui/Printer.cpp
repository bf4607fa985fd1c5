#include "platform/ui/Printer.h"

#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform::ui {
namespace {
constexpr int PdfResolution = 600;  // dots per inch of PDF pages, as a laser printer
Printer*& sharedPrinter()
{
    static Printer* instance = nullptr;
    return instance;
}
void deleteSharedPrinter()
{
    delete sharedPrinter();
    sharedPrinter() = nullptr;
}
}  // namespace

Printer& printer()
{
    if (!sharedPrinter()) {
        sharedPrinter() = new Printer;
        // Ends an open document and frees the printer while the application still exists.
        qAddPostRoutine(deleteSharedPrinter);
    }
    return *sharedPrinter();
}

QString Printer::defaultPdfFile()
{
    // The documents folder, made when it is not there yet (a fresh account may have none);
    // the home folder when it cannot be made.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        folder = QDir::homePath();
    return folder + QStringLiteral("/Calvorin_Pro.pdf");
}

bool Printer::printerInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

Printer::Printer()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    backColor_ = 0xFFFFFF;
    printer_->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    chooseDestination();
    ScaleDefault();
}

Printer::~Printer()
{
    if (painter_)
        EndDoc();
}

void Printer::chooseDestination()
{
    const bool native = printer_->outputFormat() == QPrinter::NativeFormat && !printer_->printerName().isEmpty();
    if (!native && printer_->outputFileName().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(defaultPdfFile());
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        printer_->setResolution(PdfResolution);
}

void Printer::settingsChanged()
{
    if (painter_)
        EndDoc();
    chooseDestination();
    ScaleDefault();
}

const QPaintDevice* Printer::metricsDevice() const { return printer_.get(); }

QSizeF Printer::deviceSize() const
{
    return QSizeF(printer_->pageLayout().paintRectPixels(printer_->resolution()).size());
}

double Printer::deviceDpiX() const { return printer_->resolution(); }
double Printer::deviceDpiY() const { return printer_->resolution(); }

QPainter* Printer::activePainter()
{
    if (painter_)
        return painter_.get();
    // A test (or a caller that wants the pages as a file) redirects the document.
    const QString forced = platform::printerOutputFile();
    if (!forced.isEmpty()) {
        // Kept to be put back when the document ends: later documents go where the user chose.
        forcedRestore_ = Destination{printer_->outputFormat() == QPrinter::PdfFormat, printer_->outputFileName(),
                                     printer_->printerName()};
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(forced);
        printer_->setResolution(PdfResolution);
    }
    lastDestination_ = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName()
                                                                       : printer_->printerName();
    auto painter = std::make_unique<QPainter>();
    const bool started = painter->begin(printer_.get());
    if (!started)
        return nullptr;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter_ = std::move(painter);
    page_ = 1;
    return painter_.get();
}

bool Printer::clearTo(const QColor&) { return false; }

void Printer::NewPage()
{
    if (!activePainter())
        return;
    printer_->newPage();
    ++page_;
    CurrentX = 0;
    CurrentY = 0;
}

void Printer::EndDoc()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
        lastPages_ = page_;
    } else {
        lastPages_ = 0;
    }
    page_ = 0;
    CurrentX = 0;
    CurrentY = 0;
    restoreDestination();
}

void Printer::KillDoc()
{
    if (painter_) {
        printer_->abort();
        painter_->end();
        painter_.reset();
        // What was written of the thrown-away document goes too.
        if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
    }
    page_ = 0;
    CurrentX = 0;
    CurrentY = 0;
    restoreDestination();
}

void Printer::restoreDestination()
{
    if (!forcedRestore_)
        return;
    const Destination d = *forcedRestore_;
    forcedRestore_.reset();
    if (d.pdf) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(d.file);
    } else {
        printer_->setOutputFileName(QString());
        printer_->setPrinterName(d.printerName);
    }
    chooseDestination();
}

}  // namespace platform::ui
