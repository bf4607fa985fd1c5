// Aspectarian files (*.att) as the merger reads them: two files (the input and the input
// cut in half) read, their lines sorted by date and time; every kept line has its key.
#include "aspectariancalc/AspectarianFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("a_geo.att"), bytes);
    fuzz::placeProgramFile(QStringLiteral("a_helio.att"), bytes.left(bytes.size() / 2));
    const QStringList names { QStringLiteral("a_geo.att"), QStringLiteral("a_helio.att") };
    aspectariancalc::MergeInput in = aspectariancalc::readMergeFiles(fuzz::programFolder(), names);
    fuzz::require(in.keys.size() == std::size_t(in.lines.size()), "a key for every kept line");
    aspectariancalc::exchangeSortByKey(in.keys, in.lines);
    for (std::size_t i = 1; i < in.keys.size(); ++i) {
        const auto& a = in.keys[i - 1];
        const auto& b = in.keys[i];
        fuzz::require(a.day < b.day || (a.day == b.day && !(b.time < a.time)), "lines sorted by date and time");
    }
    (void)aspectariancalc::automaticMergeName(names);
    return 0;
}
