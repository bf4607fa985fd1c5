/*
 * Moves the program's settings between the global Settings and a text file of key=value lines,
 * driven by one table that pairs each key with a struct member and with rules for reading and
 * writing it. Reading sets the defaults first, then matches each line against the table and
 * converts its value; writing walks the same table in order and builds the whole file as bytes.
 * The window-place functions find their four fields through the same keys, so a new saved setting
 * starts with a new table entry.
 */
#include "core/SettingsFile.h"

#include "core/ConfigIo.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace core {
namespace {

using S = SettingsValues;

// The default arguments describe the common case: a number, or a text taken when not empty,
// written from its field and matched by the start of the line alone. fixedFile matters only with
// IniWrite::ProgramFile.
IniEntry entry(const char* key, IniField field, IniRead read = IniRead::Number, IniWrite write = IniWrite::Variable,
    bool matchWithEquals = false, const char* fixedFile = "")
{
    return IniEntry { QString::fromLatin1(key), field, read, write, matchWithEquals, QString::fromLatin1(fixedFile) };
}

// Needed for a key that is the start of another one: without the "=" test a line
// "StartScale_sgl=5" would also set StartScale.
IniEntry withEquals(const char* key, IniField field, IniRead read = IniRead::Number)
{
    return entry(key, field, read, IniWrite::Variable, true);
}

// The four lines of a window's place: Top, Left, Height and Width. Left is taken as read;
// the others only when greater than 0.
#define WINDOW_PLACE(prefix)                                                                                           \
    entry(#prefix "Top", &S::prefix##Top, IniRead::Positive),                                                          \
        entry(#prefix "Left", &S::prefix##Left, IniRead::Number),                                                      \
        entry(#prefix "Height", &S::prefix##Height, IniRead::Positive),                                                \
        entry(#prefix "Width", &S::prefix##Width, IniRead::Positive)

// The order here is the order of the lines in the written file. WINDOW_PLACE builds the key text
// and the member from the same word, so Data0 gives the key "Data0Top" for the field Data0Top, and
// the struct must have members of exactly these names.
std::vector<IniEntry> makeEntries()
{
    return {
        entry("FontSize", &S::FontSize, IniRead::FontSize),
        entry("FontBold", &S::FontBold),
        entry("FontItalic", &S::FontItalic),
        withEquals("StartScale", &S::StartScale),
        entry("StartScale_sgl", &S::StartScale_sgl),
        entry("StartScale_shl", &S::StartScale_shl),
        WINDOW_PLACE(DataGrdLongAspects),
        WINDOW_PLACE(DataGrdDeclAspects),
        WINDOW_PLACE(CrucialDataGrdLongAspects),
        WINDOW_PLACE(CrucialDataGrdDeclAspects),
        WINDOW_PLACE(DataGrdAspects),
        WINDOW_PLACE(DataGrdMidpointAspects),
        WINDOW_PLACE(display_db_grid),
        WINDOW_PLACE(frmDisplayArabicParts),
        WINDOW_PLACE(frmDisplayVOC),
        WINDOW_PLACE(Data0),
        WINDOW_PLACE(frmDisplaySynchInterps),
        WINDOW_PLACE(Data1),
        WINDOW_PLACE(DataOutput2),
        WINDOW_PLACE(DataOutput3),
        WINDOW_PLACE(frmResearchNotes),
        WINDOW_PLACE(frmLessonDisplay),
        WINDOW_PLACE(wheels_small_sym_geo),
        WINDOW_PLACE(wheels_small_sym_helio),
        entry("OutputNameFilePivotFile", &S::OutputNameFilePivotFile),
        entry("InterpsFileParsedPathName", &S::InterpsFileParsedPathName),
        entry("OutputNameFileLongitudeReport", &S::OutputNameFileLongitudeReport),
        entry("OutputNameFileDeclinationReport", &S::OutputNameFileDeclinationReport),
        entry("Blue_Opts", &S::Blue_Opts, IniRead::AnyText),
        entry("Geo_Opts", &S::Geo_Opts, IniRead::AnyText),
        entry("GeoGroup", &S::GeoGroup, IniRead::Group, IniWrite::FixedOne),
        entry("Synch_Opts", &S::Synch_Opts, IniRead::AnyText),
        entry("Crucial_Opts", &S::Crucial_Opts, IniRead::AnyText),
        entry("CrucialGroup", &S::CrucialGroup, IniRead::Group, IniWrite::FixedOne),
        entry("OutputNameFileOPT", &S::OutputNameFileOPT),
        entry("OutputNameFile_GeoOpt", &S::OutputNameFile_GeoOpt, IniRead::Number, IniWrite::ProgramFile, false,
            "group1.sel"),
        entry("OutputNameFile_Crucial", &S::OutputNameFile_Crucial, IniRead::Number, IniWrite::ProgramFile, false,
            "group1.cru"),
        entry("OutputNameFile_SynchOpt", &S::OutputNameFile_SynchOpt, IniRead::Number, IniWrite::ProgramFile, false,
            "group1.syn"),
        entry("OutputNameFile_SynchPP", &S::OutputNameFile_SynchPP, IniRead::Number, IniWrite::ProgramFile, false,
            "GeneralUse.ord"),
        entry("StartMonth", &S::StartMonth),
        entry("StartDay", &S::StartDay),
        entry("StartYear", &S::StartYear),
        entry("EndMonth", &S::EndMonth),
        entry("EndDay", &S::EndDay),
        entry("EndYear", &S::EndYear),
        entry("OutputNameFileAspectarianFile", &S::OutputNameFileAspectarianFile),
        entry("OutputNameFileRESEARCH", &S::OutputNameFileRESEARCH),
        entry("OutputNameFileDBASE_LESSONS", &S::OutputNameFileDBASE_LESSONS),
        entry("TimeOrbValue", &S::TimeOrbValue),
        WINDOW_PLACE(wheels_small_geo_houses),
        WINDOW_PLACE(wheels_small_geo),
        WINDOW_PLACE(wheels_small_helio),
        withEquals("data_input_background_color", &S::data_input_background_color),
        withEquals("TimeOrbFilter_days", &S::TimeOrbFilter_days),
        withEquals("TimeOrbFilter_hours", &S::TimeOrbFilter_hours),
        withEquals("TimeOrbFilter_minutes", &S::TimeOrbFilter_minutes),
        WINDOW_PLACE(natal_interps),
        entry("FIXFileParsedPathName", &S::FIXFileParsedPathName),
        entry("UNVFileParsedPathName", &S::UNVFileParsedPathName),
        entry("ZARAZAZU_EPHEMSParsedPathName", &S::ZARAZAZU_EPHEMSParsedPathName),
        entry("DataDirectory", &S::DataDirectory, IniRead::SavedFolder),
        entry("BINARYFileParsedPathName", &S::BINARYFileParsedPathName),
        entry("MergedBINARYFileParsedPathName", &S::MergedBINARYFileParsedPathName),
        entry("OutputNameFileFIXFile", &S::OutputNameFileFIXFile),
        entry("FIXED_BINARYFileParsedPathName", &S::FIXED_BINARYFileParsedPathName),
        entry("FIXED_ASCIIFileParsedPathName", &S::FIXED_ASCIIFileParsedPathName),
        withEquals("width_of_aspect_lines", &S::width_of_aspect_lines, IniRead::LineWidth),
        withEquals("width_of_circle", &S::width_of_circle, IniRead::LineWidth),
        withEquals("width_of_hexagon", &S::width_of_hexagon, IniRead::LineWidth),
        withEquals("width_of_conjunction", &S::width_of_conjunction, IniRead::LineWidth),
        entry("LineWidthCode", &S::LineWidthCode, IniRead::AnyText),
        // Taken when added to the file by hand; never written.
        entry("SynchGroup", &S::SynchGroup, IniRead::Group, IniWrite::NotWritten),
        entry("OutputNameFile_BlueOpt", &S::OutputNameFile_BlueOpt, IniRead::Number, IniWrite::NotWritten),
        entry("StartScale_sgl_sym", &S::StartScale_sgl_sym, IniRead::Number, IniWrite::NotWritten),
        entry("StartScale_shl_sym", &S::StartScale_shl_sym, IniRead::Number, IniWrite::NotWritten),
    };
}
#undef WINDOW_PLACE

// Raised inside the reader when a number does not fit its field: the reading ends there.
struct Overflow { };

// Rounds to 16 bits or throws, which ends the whole reading, so a number that is too large is not
// stored cut off.
std::int16_t toInt16(double number)
{
    bool ok = false;
    const std::int16_t value = platform::CInt(number, &ok);
    if (!ok)
        throw Overflow {};
    return value;
}

// Takes one matched value into its field by the entry's rule.
void takeValue(const IniEntry& e, QStringView value, SettingsValues& s)
{
    // The type of the member decides first and the read rule second; a rule that a type does not
    // handle acts as the plain one.
    if (auto p = std::get_if<QString S::*>(&e.field)) {
        switch (e.read) {
        case IniRead::AnyText:
            s.*(*p) = value.toString();
            break;
        case IniRead::SavedFolder:
            // The folder goes to Saved_DataDirectory and the entry's own field stays as it is,
            // while writing takes DataDirectory itself. The two can therefore differ during a run.
            if (!value.isEmpty())
                s.Saved_DataDirectory = value.toString();
            break;
        default:
            // An empty value keeps the default here, whereas AnyText lets the file clear the
            // field.
            if (!value.isEmpty())
                s.*(*p) = value.toString();
            break;
        }
        return;
    }
    const double number = platform::Val(value);
    if (auto p = std::get_if<std::int16_t S::*>(&e.field)) {
        switch (e.read) {
        case IniRead::Positive:
            // Tested before the conversion, so -40000 just keeps the default and does not end the
            // reading.
            if (number > 0)
                s.*(*p) = toInt16(number);
            break;
        case IniRead::LineWidth:
            // Clamped while still a double, so the cast cannot overflow: 0 gives 1, 2.5 gives 2
            // and 70000 gives 12. NaN is handled apart because clamp would let it through.
            s.*(*p) = std::int16_t(std::isnan(number) ? 1 : std::clamp(platform::roundHalfEven(number), 1.0, 12.0));
            break;
        case IniRead::Group: {
            const double group = platform::roundHalfEven(number);
            // Unlike a line width, a group outside the range becomes 1 and not the nearer end: 10
            // stays 10, 11 gives 1.
            s.*(*p) = (group >= 1 && group <= 10) ? std::int16_t(group) : std::int16_t(1);
            break;
        }
        default:
            s.*(*p) = toInt16(number);
            break;
        }
    } else if (auto p = std::get_if<std::int32_t S::*>(&e.field)) {
        bool ok = false;
        const std::int32_t v = platform::CLng(number, &ok);
        if (!ok)
            throw Overflow {};
        // Tested after the conversion, unlike the 16-bit case, so here a number beyond 32 bits
        // ends the reading whatever its sign.
        if (e.read != IniRead::Positive || v > 0)
            s.*(*p) = v;
    } else if (auto p = std::get_if<float S::*>(&e.field)) {
        // Has to come before the cast: a double beyond the range of float has no defined float
        // value.
        if (std::fabs(number) > double(FLT_MAX))
            throw Overflow {};
        s.*(*p) = float(number);
    } else if (auto p = std::get_if<double S::*>(&e.field)) {
        if (e.read == IniRead::FontSize) {
            // A smaller size keeps the default: 7.5 is dropped, 8 is taken.
            if (number >= 7.75)
                s.*(*p) = number;
        } else {
            s.*(*p) = number;
        }
    }
}

// A text the file can hold as it is: one line of single-byte characters. Any other text
// (a file name with a line break would add a line that sets another key at the next
// start) is written empty, so the next start falls back to that key's default.
QString storableText(const QString& text)
{
    for (QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() > 255)
            return QString();
    return text;
}

// Text as single bytes at the end of out: a character beyond them becomes "?", as the
// conversion of a whole text does.
void appendSingleByte(QByteArray& out, QStringView text)
{
    // Setting texts have already passed storableText when they come here; the program folder's
    // path has not, so a "?" can still appear in it.
    for (const QChar c : text)
        out += c.unicode() > 0xFF ? '?' : char(c.unicode());
}

// The value of an entry's line at the end of out. Whole numbers are written in place (the
// sign blank of Str, then the digits): the file holds some three hundred of them.
void appendWrittenValue(QByteArray& out, const IniEntry& e, const SettingsValues& s)
{
    switch (e.write) {
    // The field is ignored: the file says group 1 whatever was chosen in this run.
    case IniWrite::FixedOne:
        out += '1';
        return;
    case IniWrite::ProgramFile:
        appendSingleByte(out, platform::App_Path());
        out += '/';
        appendSingleByte(out, e.fixedFile);
        return;
    default:
        break;
    }
    // The variant holds a pointer to member, so each field type gets its own branch at compile
    // time. NotWritten entries do not come this far, as settingsFileBytes skips them.
    std::visit(
        [&out, &s](auto member) {
            const auto& v = s.*member;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                appendSingleByte(out, storableText(v));
            } else if constexpr (std::is_integral_v<T>) {
                // The longest 32-bit number, -2147483648, takes 11 characters. to_chars adds no
                // terminating zero, so the length comes from its end pointer; 5 is written as " 5"
                // and -5 as "-5".
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                if (v >= 0)
                    out += ' ';
                out.append(digits, end - digits);
            } else {
                appendSingleByte(out, platform::Str(v));
            }
        },
        e.field);
}

// Compares the whole key, unlike the reading of lines, and gives null for an unknown one.
const IniEntry* findEntry(const QString& key)
{
    for (const IniEntry& e : iniEntries())
        if (e.key == key)
            return &e;
    return nullptr;
}

// A window-place field: most are 16-bit (values clamped to that range), the small
// wheels' are 32-bit.
struct PlaceField {
    // At most one of the two pointers is set; both stay null for an unknown key or a field that is
    // not a whole number. get and set need the bool test first, as they would otherwise go through
    // a null pointer.
    std::int16_t* narrow = nullptr;
    std::int32_t* wide = nullptr;
    explicit operator bool() const { return narrow || wide; }
    int get() const { return narrow ? *narrow : *wide; }
    void set(int v) const
    {
        // 40000 is stored as 32767; a bare cast would turn it into -25536.
        if (narrow)
            *narrow = std::int16_t(std::clamp(v, -32768, 32767));
        else
            *wide = v;
    }
};

// The pointers lead into values, so they hold only while that object lives. Without a second
// argument, set changes the global Settings directly.
PlaceField placeField(const QString& key, S& values = Settings)
{
    PlaceField f;
    if (const IniEntry* e = findEntry(key)) {
        if (auto p = std::get_if<std::int16_t S::*>(&e->field))
            f.narrow = &(values.*(*p));
        else if (auto q = std::get_if<std::int32_t S::*>(&e->field))
            f.wide = &(values.*(*q));
    }
    return f;
}

} // namespace

// Built on the first call and constant afterwards. findEntry and the first-character index hand
// out pointers into it, so the vector must not grow or be rebuilt.
const std::vector<IniEntry>& iniEntries()
{
    static const std::vector<IniEntry> entries = makeEntries();
    return entries;
}

void setSettingsDefaults()
{
    // The reset below wipes every field, so this name is carried across: reading the settings
    // again keeps it unless the text brings a new one.
    const QString blueOpt = Settings.OutputNameFile_BlueOpt;
    Settings = {};
    Settings.OutputNameFile_BlueOpt = blueOpt;

    const QString folder = platform::App_Path();
    Settings.InterpsFileParsedPathName = folder + QStringLiteral("/interps");
    Settings.FIXFileParsedPathName = folder;
    Settings.UNVFileParsedPathName = folder;
    Settings.ZARAZAZU_EPHEMSParsedPathName = folder;
    Settings.Saved_DataDirectory = folder + QLatin1Char('/');
    Settings.BINARYFileParsedPathName = folder + QStringLiteral("/binary_ephems");
    Settings.MergedBINARYFileParsedPathName = folder + QStringLiteral("/merged_binary_ephems");
    Settings.FIXED_BINARYFileParsedPathName = folder + QStringLiteral("/fixed_binary");
    Settings.FIXED_ASCIIFileParsedPathName = folder + QStringLiteral("/fixed_ascii");

    const QDate today = QDate::currentDate();
    // The end date starts as today, so this default changes with the day; the start date keeps the
    // value given by the struct.
    Settings.EndMonth = std::int16_t(today.month());
    Settings.EndDay = std::int16_t(today.day());
    Settings.EndYear = std::int16_t(today.year());
    Settings.Priority_Group = 1;
}

void Read_INI_File()
{
    const QString path = platform::programFile(Settings_File_Name);
    // Stays empty when the file is missing or fails to read. readSettingsText runs on it all the
    // same, so the defaults are set on every path.
    QString text;
    if (platform::FileExists(path)) {
        try {
            text = platform::fromSingleByte(platform::readFileBytes(path));
        } catch (const platform::RuntimeError&) {
            // Unreadable now: read as a missing file, every setting at its default.
        }
    }
    readSettingsText(text);
}

namespace {

// The entries whose key begins with each character (slots 0-127 by its code, 128 for the
// rest, 129 for an empty line), in table order; an empty key would begin any line. A line
// is compared only with the keys that can begin it, not with all three hundred.
using EntryIndex = std::array<std::vector<const IniEntry*>, 130>;
// Keys and lines must go through this same function, so that a key lies in the slot of the lines
// it can begin: the key "FontSize" and the line "FontSize=9" both give 70, the code of F.
std::size_t indexSlot(QStringView line)
{
    return line.isEmpty() ? 129 : std::min<std::size_t>(line.front().unicode(), 128);
}
const EntryIndex& entriesByFirstCharacter()
{
    static const EntryIndex index = [] {
        EntryIndex byCharacter;
        for (const IniEntry& e : iniEntries()) {
            if (e.key.isEmpty()) {
                for (auto& entries : byCharacter)
                    entries.push_back(&e);
            } else {
                byCharacter[indexSlot(e.key)].push_back(&e);
            }
        }
        return byCharacter;
    }();
    return index;
}

} // namespace

// Works on any text, without touching the file. Defaults and flag are reset first, so a second
// call keeps nothing from the first except OutputNameFile_BlueOpt.
void readSettingsText(QStringView text)
{
    setSettingsDefaults();
    Run.StartScale_Saved = false;
    const EntryIndex& index = entriesByFirstCharacter();
    try {
        // Lines and values read in place: only a text field takes a copy of its value.
        platform::forEachTextLine(text, [&index](QStringView line) {
            // Only the first "=" splits the line, so a path may contain one: "DataDirectory=/a=b"
            // gives "/a=b". A line without "=" is its own value.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QStringView value = eq < 0 ? line : line.mid(eq + 1);
            // The loop does not stop at a match, so one line can serve several entries; a later
            // line for the same key overwrites an earlier one.
            for (const IniEntry* entry : index[indexSlot(line)]) {
                const IniEntry& e = *entry;
                // The key, and its "=" where the entry asks for it, compared in place: no
                // text is made for each line and key.
                const bool matches = line.startsWith(e.key)
                    && (!e.matchWithEquals
                        || (line.size() > e.key.size() && line.at(e.key.size()) == QLatin1Char('=')));
                if (!matches)
                    continue;
                takeValue(e, value, Settings);
                // Tells a StartScale that came from the text from an equal default. Coming after
                // takeValue, it is skipped when the value throws.
                if (const auto p = std::get_if<std::int16_t S::*>(&e.field); p && *p == &S::StartScale)
                    Run.StartScale_Saved = true;
            }
        });
    } catch (const Overflow&) {
        // The reading ends at the first value that does not fit; the rest keeps its defaults.
    }
}

QByteArray settingsFileBytes()
{
    // The bytes written in place, with room for the whole file made once.
    QByteArray out;
    // Room only, not a limit: a longer file makes the array grow.
    out.reserve(16384);
    out += Settings_Header_Line;
    out += "\r\n";
    for (const IniEntry& e : iniEntries()) {
        if (e.write == IniWrite::NotWritten)
            continue;
        appendSingleByte(out, e.key);
        out += '=';
        appendWrittenValue(out, e, Settings);
        out += "\r\n";
    }
    return out;
}

// The bytes are complete before the write begins, and a failed write leaves Settings unchanged.
bool Write_INI_File(QString* why)
{
    return configio::writeBytes(platform::programFile(Settings_File_Name), settingsFileBytes(), why);
}

namespace {

// Gives the numbers only when all four fields exist, otherwise a default WindowPlace and not a
// half-filled one. The numbers are copied out, which lets defaultWindowPlace pass a local object.
WindowPlace placeIn(const QString& prefix, SettingsValues& values)
{
    WindowPlace place;
    const PlaceField top = placeField(prefix + QStringLiteral("Top"), values);
    const PlaceField left = placeField(prefix + QStringLiteral("Left"), values);
    const PlaceField height = placeField(prefix + QStringLiteral("Height"), values);
    const PlaceField width = placeField(prefix + QStringLiteral("Width"), values);
    if (top && left && height && width)
        place = { top.get(), left.get(), height.get(), width.get() };
    return place;
}

} // namespace

WindowPlace windowPlace(const QString& prefix)
{
    return placeIn(prefix, Settings);
}

QStringList windowPlacePrefixes()
{
    QStringList prefixes;
    for (const IniEntry& e : iniEntries()) {
        // The ending only marks a candidate: "Data0Top" gives "Data0", which is listed if its
        // Left, Height and Width are whole-number fields too.
        if (!e.key.endsWith(QLatin1String("Top")))
            continue;
        const QString prefix = e.key.chopped(3);
        if (placeField(prefix + QStringLiteral("Top")) && placeField(prefix + QStringLiteral("Left"))
            && placeField(prefix + QStringLiteral("Height")) && placeField(prefix + QStringLiteral("Width")))
            prefixes << prefix;
    }
    return prefixes;
}

WindowPlace defaultWindowPlace(const QString& prefix)
{
    // A fresh struct is enough, since setSettingsDefaults adds no window fields, and the places in
    // Settings stay untouched.
    SettingsValues defaults;
    return placeIn(prefix, defaults);
}

bool storeWindowPlace(const QString& prefix, const WindowPlace& place)
{
    const PlaceField top = placeField(prefix + QStringLiteral("Top"));
    const PlaceField left = placeField(prefix + QStringLiteral("Left"));
    const PlaceField height = placeField(prefix + QStringLiteral("Height"));
    const PlaceField width = placeField(prefix + QStringLiteral("Width"));
    // All four are checked before the first is set, so an unknown prefix changes nothing.
    if (!top || !left || !height || !width)
        return false;
    // Changes memory only; the place reaches the file with the next Write_INI_File.
    top.set(place.Top);
    left.set(place.Left);
    height.set(place.Height);
    width.set(place.Width);
    return true;
}

} // namespace core
