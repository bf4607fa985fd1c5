// Writes the research samples of the program folder from the invented people of
// ResearchSamples.h, with the program's own writers:
//
//   researchsamples --out <program folder>
//
// research/sample_charts/<name>.x07: one research chart file per person (alphabet 7), for
// the Veskian Oracle runs; DatabaseFiles/sample_people.apd: the same people as records of
// a research database, for the Veskian Search summaries. Each file is written whole.
#include "tools/researchsamples/ResearchSamples.h"

#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: researchsamples --out <program folder>\n");
        return 2;
    }
    const QString out = args.at(at + 1);
    const QString charts = out + QStringLiteral("/research/sample_charts");
    if (!QDir().mkpath(charts) || !QDir().mkpath(out + QStringLiteral("/DatabaseFiles"))) {
        std::fprintf(stderr, "researchsamples: cannot make the folders under %s\n", qPrintable(out));
        return 1;
    }
    QString error;
    const auto write = [&error](const QString& path, const QByteArray& bytes) {
        if (platform::writeFileWhole(path, bytes, &error))
            return true;
        std::fprintf(stderr, "researchsamples: %s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    };
    for (const samples::Person& p : samples::inventedPeople())
        if (!write(charts + u'/' + p.fileName + QStringLiteral(".x07"), samples::researchChartFile(p, 7)))
            return 1;
    if (!write(
            out + QStringLiteral("/DatabaseFiles/sample_people.apd"), samples::databaseFile(samples::inventedPeople())))
        return 1;
    return 0;
}
