// Aspectarian files (*.att) as the merger reads them: two files (the input and the input
// cut in half) read, their kept lines held one after another, sorted by date and time, and
// the merged file as long as counted.
#include "aspectariancalc/AspectarianFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("a_geo.att"), bytes);
    fuzz::placeProgramFile(QStringLiteral("a_helio.att"), bytes.left(bytes.size() / 2));
    const QStringList names { QStringLiteral("a_geo.att"), QStringLiteral("a_helio.att") };
    aspectariancalc::MergeInput in = aspectariancalc::readMergeFiles(fuzz::programFolder(), names);
    qint64 held = 0;
    for (const aspectariancalc::MergeLine& line : in.lines) {
        fuzz::require(qint64(line.offset) == held, "the kept lines one after another");
        held += line.length;
    }
    fuzz::require(held == in.text.size(), "the text holds the kept lines alone");
    aspectariancalc::sortMergeLines(in);
    for (std::size_t i = 1; i < in.lines.size(); ++i) {
        const auto& a = in.lines[i - 1].key;
        const auto& b = in.lines[i].key;
        fuzz::require(a.day < b.day || (a.day == b.day && !(b.time < a.time)), "lines sorted by date and time");
    }
    if (!in.tooLarge)
        fuzz::require(aspectariancalc::mergedFileText(in).size() == in.mergedBytes, "the merged file's size counted");
    (void)aspectariancalc::automaticMergeName(names);
    return 0;
}
