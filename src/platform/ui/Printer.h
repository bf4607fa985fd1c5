#pragma once
// The system printer as a page device with the picture-box model of DrawSurface: the
// program's one shared printer (printer()), which the printer dialog sets up and every
// print command draws on.
//
// A document starts with the first drawing call; NewPage ends the page and starts the
// next, EndDoc ends the document and sends it to the printer, KillDoc throws it away.
// The default scale is twips over the printable area, origin at its top-left corner,
// so ScaleWidth and ScaleHeight are the printable width and height in twips. A scale a
// print sets lasts as long as its document: EndDoc and KillDoc give the printer its default
// scale again, so no print has to put back what it set.
//
// Where the pages go: when platform::printerOutputFile() is set (tests), into that PDF
// file; otherwise to the printer chosen in the last printer dialog; when no printer is
// installed and none was chosen, into "Calvorin_Pro.pdf" in the user's documents folder
// (made when missing; the home folder when it cannot be made). A document printed to a
// PDF file without a printer dialog shown by the same command never replaces a file (see
// platform::printerDialogAccepted()): when the file exists it goes into "name (2).pdf" (or
// the next free number) beside it, and EndDoc tells the user which file was written. A document that cannot be started
// is not tried again for each drawing call; its caller reports it.
#include "platform/ui/DrawSurface.h"

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

namespace platform::ui {

class Printer : public DrawSurface {
public:
    Printer();
    ~Printer() override;

    // The printer the dialog works on. After changing its settings call settingsChanged().
    QPrinter& qprinter() { return *printer_; }
    // Ends any open document, takes the printer's new page and resolution and resets the
    // scale to the default.
    void settingsChanged();

    void NewPage();
    void EndDoc();
    void KillDoc();
    // The page being drawn, from 1; 0 while no document is open.
    int Page() const { return page_; }
    // True while a document is open.
    bool printing() const { return painter_ != nullptr; }
    // Pages of the last document ended by EndDoc (0 when it had none).
    int lastDocumentPages() const { return lastPages_; }
    // Where the last document went (a PDF file, or the printer's name).
    QString lastDestination() const { return lastDestination_; }

    // For drawing a whole laid-out document (rich text): the painter on the current page,
    // starting the document when none is open (nullptr when the printer cannot start), the
    // printable page in device pixels and the resolution in dots per inch.
    QPainter* documentPainter() { return activePainter(); }
    // The same for a document of the given orientation, whatever the printer's settings
    // say; the settings' orientation (and the default scale) come back when it ends. An
    // open document keeps its own orientation.
    QPainter* documentPainter(QPageLayout::Orientation orientation);
    QSizeF pagePixels() const { return deviceSize(); }
    double resolution() const { return deviceDpiX(); }

    // The default PDF file used when no printer is installed; creates its folder.
    static QString defaultPdfFile();
    // The file itself when it does not exist, otherwise "name (2).pdf", "name (3).pdf", ...
    // beside it, the first that does not exist.
    static QString unusedPdfFile(const QString& file);
    static bool printerInstalled();

protected:
    const QPaintDevice* metricsDevice() const override;
    QSizeF deviceSize() const override;
    double deviceDpiX() const override;
    double deviceDpiY() const override;
    QPainter* activePainter() override;
    bool clearTo(const QColor& color) override;

private:
    struct Destination {
        bool pdf = false;
        QString file;
        QString printerName;
    };
    void chooseDestination();
    void restoreDestination();
    // Ends the document's state (open or not): page, position, flags, destination, scale.
    void endDocument();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 0;
    int lastPages_ = 0;
    QString lastDestination_;
    std::optional<Destination> forcedRestore_;
    std::optional<QPageLayout::Orientation> orientationRestore_; // the settings' orientation
    bool failed_ = false; // the document could not be started (said once)
    bool announceFile_ = false; // the document goes to a PDF file the user did not name
};

// The program's shared printer (created on first use; needs the application object).
Printer& printer();

} // namespace platform::ui
