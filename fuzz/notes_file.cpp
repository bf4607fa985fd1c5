// Research-notes and dbase/lesson files: unscrambled with the notes alphabet and with a
// lesson's, then read as the notes and lesson windows read them: the chart block into a
// target that takes every field, the lines after it into the notes.
#include "chartfiles/ChartFileFormat.h"
#include "fuzz/FuzzSupport.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

namespace {

class Fields : public chartfiles::ChartFileTarget {
public:
    void setText(const char*, const QString& value) override { length += value.size(); }
    void select(const char*) override { }
    qsizetype length = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The readers write no shared state but the scrambler's alphabet (set below for each
    // reading): the state is reset once, not for each input.
    static const bool ready = [] {
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const int alphabet : { 0, 7 }) {
        interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(alphabet);
        const QString text = interpstore::Notes_File_Text(bytes);
        platform::TextReader in(text);
        Fields fields;
        try {
            chartfiles::readChartFile(in, 0, fields);
        } catch (const platform::RuntimeError&) {
            continue;
        }
        (void)interpstore::Notes_After_Chart_Block(in);
    }
    return 0;
}
