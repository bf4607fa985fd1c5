// The rich-text reader (reports and interpretation texts saved as RTF).
#include "fuzz/FuzzSupport.h"
#include "platform/ui/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

// Turns each input byte into one Latin-1 character, reads the text into a fresh document and takes
// its plain text back out.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must precede the application's construction, which picks the platform plugin; no display is
    // then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTextDocument doc;
    platform::ui::RtfPageMargins margins;
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ui::readRtf(text, &doc, QFont(QStringLiteral("DejaVu Sans"), 10), &margins);
    (void)doc.toPlainText();
    return 0;
}
