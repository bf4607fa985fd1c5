#pragma once
// The packed ephemeris tables (ephem000.dat ... ephem006.dat in the ephemeris folder) and
// their reader. A table holds one quantity of one body sampled at equal steps; a value at
// an instant is the degree-6 polynomial through the seven samples around it.
//
// owner: engine. The loaded instance lives in EngineState (Loaded.EphemTables.Ephemeris_Object),
// a copy of it in each context of a thread of its own (engine/Context.h); the lookups call it. The instance owns its
// files: they stay open until it ends, whatever else closes files.
#include "engine/EngineError.h"
#include "engine/Obliquity.h"
#include "engine/VectorUnit.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFile;

namespace engine {

// The single-precision marker of a value the tables cannot give. A point without a value
// takes part in no aspect, midpoint, sidereal shift or house placement, and shows blank.
inline constexpr float No_Value = -32768.0f;
inline constexpr bool hasValue(double value)
{
    return value != No_Value;
}

// Degrees per radian and radians per degree, with pi taken as 3.1415926535.
inline constexpr double Rad_To_Deg = 57.29577951471995;
inline constexpr double Deg_To_Rad = 0.017453292519444445;

// Head and directory record of the table file layout (little-endian, offsets in bytes).
namespace ephemfile {
inline constexpr std::int16_t Signature = 17989; // "EF"
inline constexpr std::int16_t Version = 257;
inline constexpr int Head_Size = 288; // 32 bytes of fields, 256 of description
inline constexpr int Record_Size = 48;
inline constexpr int Min_Samples = 7;
} // namespace ephemfile

// The Taylor coefficients of one centre sample of a table, and the reader's stamp() when
// its samples were last found readable in the file's bytes in memory: while the stamp
// stays (the files unchanged) they still are, and a lookup takes the set without checking
// them again.
struct CoefficientSet {
    std::int32_t Coeff_Centre = -1;
    std::array<float, 7> Taylor_Coeffs {};
    std::uint64_t Checked_Stamp = Never_Checked;
    static constexpr std::uint64_t Never_Checked = ~std::uint64_t(0);
};

// One loaded table (one directory record), with the coefficients of the last two centre
// samples looked up: a chart pair's natal and transit instants (or a search and the chart
// it started from) then do not recompute each other's at every lookup. They are a cache
// and never change a result.
struct EphemTableHeader {
    std::int16_t File_Number = 0;
    std::int32_t Sample_Position = 0; // 1-based byte position of sample 0
    QString Code;
    std::int32_t Quantity = 0;
    std::int16_t Order = 6;
    std::int16_t Body = -1;
    double Start_JD = 0;
    std::int32_t First_Day = 0;
    std::int32_t Last_Day = 0;
    double Step = 0;
    // 1 / Step where Step is a power of two, else 0: a product with it is then the
    // quotient by Step exactly (both are the one real number rounded once), and sooner.
    double Inverse_Step = 0;
    std::int32_t Sample_Count = 0;
    float Scale = 0; // degrees per unit of a sample's 30-bit value
    float Offset = 0; // degrees
    float Accuracy = 0; // degrees
    std::array<CoefficientSet, 2> Coefficients {};
    int Last_Set = 0; // the set the last lookup used
    const CoefficientSet& lastCoefficients() const { return Coefficients[std::size_t(Last_Set)]; }
    std::int16_t Next_Table = 0;
    int Open_File = -1; // the reader's entry of the file that holds the samples
    // Where the usual lookups read the samples: sample 0's word in the file's bytes in
    // memory, and the last centre whose seven words the file holds now (as a read would
    // give them); none (null, -1) where the file is not held in memory.
    const char* Words = nullptr;
    std::int64_t Last_Readable_Centre = -1;
};

// days / t.Step, by the product with its inverse where that is the same: how every lookup
// counts a table's steps.
inline double inSteps(const EphemTableHeader& t, double days)
{
    return t.Inverse_Step != 0 ? days * t.Inverse_Step : days / t.Step;
}

// The nearest whole number, halves to the even neighbour, of an x within the 32-bit range:
// how every lookup finds a table's sample.
inline std::int32_t roundInRange(double x)
{
    // Added to 1.5 * 2^52 a number below 2^51 in size keeps no fraction: the sum is
    // rounded to the nearest whole number, halves to even, as nearbyint does (without
    // its library call).
    constexpr double Shift = 6755399441055744.0;
    const double shifted = x + Shift;
    return static_cast<std::int32_t>(shifted - Shift);
}

class Ephemeris {
public:
    // Body numbers of the tables' three-letter codes (compared exactly, case included).
    static constexpr std::array<const char*, 20> Body_Codes { "SUN", "MOO", "MER", "VEN", "EAR", "MAR", "JUP", "SAT",
        "URA", "NEP", "PLU", "CHI", "ASC", "MID", "VTX", "NOD", "CER", "PAL", "JUN", "VES" };
    static constexpr int Num_Table_Bodies = 20;
    static constexpr int Num_Quantities = 8;

    Ephemeris();
    ~Ephemeris();
    Ephemeris(const Ephemeris&) = delete;
    Ephemeris& operator=(const Ephemeris&) = delete;
    // A copy for the lookups of another thread: the tables, their records and the files'
    // bytes are the same (shared, never written); what lookups keep (the coefficient sets,
    // the instants found) is its own from here on, as is each file a lookup must read. Made
    // on the thread that owns this reader, it may then be used on any one thread.
    std::unique_ptr<Ephemeris> copyForThread() const;

    // Opens the table file at path under file number index + 100, checks its head and
    // reads its directory. A file that cannot be opened, has a wrong signature or
    // version, or is malformed (a known code with a quantity outside 0-7, fewer than 7
    // samples, a directory or sample area outside the file, two tables whose samples
    // overlap or are the same, shorter than its head, a scale, offset, accuracy or step
    // that is no number or absurd: a sample range or an offset beyond a million degrees, a
    // step beyond a million days) contributes no table and returns the error "Unable to
    // load ephemeris file <path>" for the caller to say. What the reader keeps of a file is
    // its bytes and a record of each table, each table's samples its own.
    std::optional<Error> OpenFile(const QString& path, std::int16_t index);

    // The lookups below that may derive a declination from a longitude (the Sun's, the
    // Node's) keep the obliquities of date in `obliquities` (their context's).

    // The value in degrees of quantity `component` (0-7) of `body` (0-19) at Julian day
    // jd (universal time), or its daily motion in degrees per day (components 8-15);
    // No_Value when it cannot be given. A failure inside (read error, step of 0, ...)
    // leaves the calculation error (Calc_Error) for the shell to say, at most
    // once per user action.
    float GetValue(double jd, std::int16_t body, std::int16_t component, ObliquityMemo& obliquities);
    // GetValue of quantity `component` (0-7) and of its motion (component + 8), in that
    // order, with the same results and messages as the two calls; where one table serves
    // both, it is looked up once.
    void GetValueAndMotion(
        double jd, std::int16_t body, std::int16_t component, float& value, float& motion, ObliquityMemo& obliquities);
    // GetValue of quantity `component` (0-7) where it is had without a failure or a file
    // read: the body's own table of it with its samples in memory, and the values derived
    // from those (the Sun's declination, the Node, the Earth). False, having shown and
    // written nothing, where GetValue would go another way (which may fail); GetValue
    // then gives the answer.
    bool plainValue(double jd, std::int16_t body, std::int16_t component, float& value, ObliquityMemo& obliquities);
    // Up to 64 instants (at most Max_Row_Instants) at which rows of values are asked for:
    // whether they increase from above 0 within the 32-bit range (rowed), and then the days
    // of the first and the last.
    struct RowInstants {
        const double* jd;
        int count;
        bool rowed = false;
        std::int32_t firstDay = 0, lastDay = 0;
    };
    static RowInstants rowInstants(const double* jd, int count);
    // One row of plainRows: quantity `component` of `body`, into values[0..count).
    struct PlainRow {
        std::int16_t body, component;
        float* values;
    };
    // plainValue of each row in turn at each instant (at most 64) of `at` in turn: true
    // where every one is had so; false where one is not (the rows before it written, it
    // perhaps partly). A body's own table is found once for the instants of one day and its
    // coefficients once for those of one centre sample; the Sun's declination is formed from
    // its longitudes (those of a row of the Sun's longitude before it) and its latitudes so
    // had.
    bool plainRows(const RowInstants& at, const PlainRow* rows, int rowCount, ObliquityMemo& obliquities);

    // Where an instant stands in the tables, found once for the lookups of many bodies and
    // quantities at it (a chart's position pass, the applying tests' hour on): the span of
    // its day and the instant in steps of each start and step the span's tables share. A
    // lookup through it gives what the lookup at its jd gives, bit for bit; it skips the
    // per-call search for the day's table and the conversion into steps.
    static constexpr int Max_Step_Groups = 8;
    struct Instant {
        double jd = 0;
        const void* span = nullptr; // nullptr: every lookup goes the way of jd's
        std::array<double, Max_Step_Groups> x {};
    };
    Instant instant(double jd) const;
    // GetValueAndMotion and plainValue at the instant's jd.
    void GetValueAndMotion(const Instant& at, std::int16_t body, std::int16_t component, float& value, float& motion,
        ObliquityMemo& obliquities);
    bool plainValue(
        const Instant& at, std::int16_t body, std::int16_t component, float& value, ObliquityMemo& obliquities);

    // One quantity for GetValuesAndMotions: quantity `component` (0-7) of `body`, its value
    // and motion, and (with a later instant) its value there.
    struct Wanted {
        std::int16_t body;
        std::int16_t component;
        float* value;
        float* motion;
        float* later;
    };
    // GetValueAndMotion(at, ...) of each quantity in turn, the usual lookups of own tables in
    // one loop. With `later`, each quantity's plainValue at later->jd where the pass has it
    // at hand (its coefficient set serves there too; the Sun's declination and the Node's
    // from what the pass found), else NaN.
    void GetValuesAndMotions(
        const Instant& at, const Instant* later, const Wanted* wanted, int count, ObliquityMemo& obliquities);

    // The instant and the quantities (bits) of a caller's last prefetch: the heliocentric
    // pass follows the geocentric one at the same instant, which has asked for its samples
    // already. Each caller keeps its own (a chart computation in its context).
    struct PrefetchMemo {
        double jd = 0;
        unsigned quantities = 0;
    };
    // Starts fetching the samples that lookups of `quantities` (0-7) of every body at jd
    // will read, so that their reads from memory overlap instead of following one another;
    // nothing where `memo` says they were asked for last, which it then records. Changes
    // nothing else.
    void prefetch(double jd, std::initializer_list<int> quantities, PrefetchMemo& memo) const;

    // The seven samples that a lookup of quantity `quantity` (0-7) of the body's own table
    // at jd interpolates, found in two steps. Where the lookup stands: the index of the
    // table that serves jd, the centre sample, jd's distance from it in steps and the step
    // in days; nothing where no table of the body serves jd. Then the samples round that
    // centre in degrees (a circular quantity's unwrapped round the centre sample); false
    // where they cannot be read. The timing of events takes its polynomial from them in
    // double precision: the lookups' single-precision value of a longitude is coarse to
    // 3e-5 degree, and their motion carries the whole-number truncations of the
    // coefficients.
    struct SampleSpot {
        int table = 0;
        std::int32_t centre = 0;
        double p = 0;
        double step = 0;
    };
    std::optional<SampleSpot> sampleSpot(double jd, std::int16_t body, std::int16_t quantity) const;
    bool spotSamples(const SampleSpot& spot, std::int16_t quantity, std::array<double, 7>& degrees);

    // The accuracy figure, in degrees, of the table that would serve the request; 0 when
    // none. Throws platform::RuntimeError (subscript) for a body above 19 or a negative
    // component that reaches the table lookup.
    float GetAccuracy(double jd, std::int16_t body, std::int16_t component);

    // How slow `speed` (degrees per day) is within the body's range of speeds: 1 at the
    // slow end, 0 at the fast end; 0.5 on any failure.
    double SpeedFactor(std::int16_t planet, double speed, std::int16_t component);

    // The 30-bit value v of a sample word: (word - 3) divided by 4, truncated toward
    // zero, low 30 bits kept (64-bit arithmetic: no word overflows). 4 v + 3 gives v back.
    static std::int64_t sampleValue(std::uint32_t word)
    {
        const std::int64_t w = static_cast<std::int32_t>(word);
        return ((w - 3) / 4) & ((std::int64_t(1) << 30) - 1);
    }

    // The calculation error of its lookups: Calc_Error_Shown true once one was met
    // (Reset_Ephem_Error_Message clears it as each of the user's actions starts), and the
    // error met (at most one per action) until the shell takes it to show it
    // (takeCalcError); GetValue gives No_Value and goes on. A copy for a thread starts
    // without either.
    bool Calc_Error_Shown = false;
    std::optional<Error> Calc_Error;

    // Read-only views for tests and tools.
    const std::vector<EphemTableHeader>& tables() const { return Tables; }
    const std::vector<std::int16_t>& fileNumbers() const { return File_Numbers; }
    std::int16_t tableIndex(int body, int quantity) const { return Table_Index[body][quantity]; }
    // The number of files whose tables were loaded.
    int loadedFileCount() const;

    // What the lookups give stays the same, call after call with the same arguments,
    // for as long as stamp() does not change and every file's samples are held in memory:
    // stamp() differs between readers and changes with every file opened and whenever
    // checkFileSizes() finds a file's readable length changed. (Samples read from the file
    // itself are read again at every lookup, and a file cut short meanwhile reads short.)
    std::uint64_t stamp() const { return Stamp; }
    bool samplesHeldInMemory() const;
    // Looks at the open files' present sizes: a file cut short since it was opened (or
    // last checked) reads short from now on, as a read of it would. Run at the start of
    // each of the user's actions (Reset_Ephem_Error_Message), never per lookup.
    void checkFileSizes();

private:
    float valueOrFail(double jd, std::int16_t body, std::int16_t component, ObliquityMemo& obliquities);
    // GetValueAndMotion where the usual lookup of an own table does not serve.
    void valueAndMotionOtherwise(
        double jd, std::int16_t body, std::int16_t component, float& value, float& motion, ObliquityMemo& obliquities);
    // True for a quantity (0-7) that the body's own table holds: not the Earth, the angles,
    // the Node or the Sun's declination, which are derived.
    static bool hasOwnTable(double jd, std::int16_t body, std::int16_t component)
    {
        return jd != 0 && isOwnTable(body, component);
    }
    // hasOwnTable at any jd but 0.
    static bool isOwnTable(std::int16_t body, std::int16_t component)
    {
        // Bit q of entry b: quantity q of body b is its own table's.
        static constexpr std::uint8_t Own_Tables[Num_Table_Bodies] = { 0xF7, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF };
        return unsigned(body) < unsigned(Num_Table_Bodies) && unsigned(component) < 8
            && ((Own_Tables[body] >> component) & 1) != 0;
    }
    // What GetValue returns for a failure inside: No_Value, with the calculation-error
    // message at most once per user action.
    float failed(double jd, std::int16_t body, std::int16_t component, const QString& cause);
    // Where a lookup in table t stands: the coefficients of the sample nearest jd, and jd's
    // distance from that sample in steps.
    struct TablePoint {
        const CoefficientSet* coefficients;
        float p;
    };
    // (These four, taken in line by every lookup, are defined in Ephemeris.cpp, the only
    // place that calls them.)
    inline TablePoint tablePoint(EphemTableHeader& t, double jd, bool circular);
    static inline float valueAt(const TablePoint& at, bool circular);
    // The daily motion of quantity 0-7 formed from its value at jd (No_Value: none) and
    // at jd + 0.01, across 0/360 for circular quantities.
    float numericMotion(double jd, std::int16_t body, std::int16_t quantity, float value, ObliquityMemo& obliquities);
    // The motion numericMotion forms from the value (not No_Value) and the one 0.01 day on.
    static float motionBetween(float value, float later, std::int16_t quantity);
    // True when GetValue forms the motion of the quantity numerically (no table serves it).
    bool motionIsNumeric(double jd, std::int16_t body, std::int16_t quantity) const;
    static inline float motionAt(const TablePoint& at, const EphemTableHeader& t);
    // The usual lookup of an own table, all in line: the value (and with WithMotion the
    // motion) as the general path gives it, when the instant and its sample lie within
    // range, the centre sample's set is kept or its samples are held in memory, and
    // nothing overflows; false, writing nothing, otherwise (the general path answers then).
    template <bool WithMotion> inline bool plainLookup(double jd, int body, int component, float& value, float* motion);
    // plainLookup from the instant in steps of table t on: the same checks and arithmetic.
    // With xLater (the instant an hour on, in the table's steps), *later receives the value
    // there where the same coefficient set serves it, else NaN (on success only).
    // OnAvx2: in a function built for the AVX2 unit, its coefficients computed there.
    template <bool WithMotion, bool OnAvx2 = false>
    inline bool lookupInSteps(EphemTableHeader& t, double x, int component, float& value, float* motion,
        const double* xLater = nullptr, float* later = nullptr);
    // The coefficients of table t round centre n as lookupInSteps takes them for samples
    // held in memory (a kept set whose samples were found readable at this stamp, else the
    // set computed into the one used longest ago); nullptr, changing nothing, where the
    // samples are not held so.
    template <bool OnAvx2 = false>
    inline const std::array<float, 7>* setInMemory(EphemTableHeader& t, std::int32_t n, bool circular);
    // The row of a quantity that no own table holds (plainRows); `sunLongitude`, where not
    // nullptr, the Sun's longitudes at the instants.
    bool derivedRow(const RowInstants& row, std::int16_t body, std::int16_t component, float* values,
        const float* sunLongitude, ObliquityMemo& obliquities);
    // plainLookup<false> at each instant (at most 64) of a body's own table: bit k set where
    // instant k was not served (nothing written for it).
    std::uint64_t ownTableValues(const RowInstants& row, int body, int component, float* values);
    // ownTableValues of rowed instants that one table serves (count at least 1), bits of
    // the unserved added to `unserved`; false, having written nothing, where the instants
    // are not so.
    inline bool ownTableRow(const RowInstants& row, int body, int component, float* values, std::uint64_t& unserved);
    // ownTableValues instant by instant, where ownTableRow does not serve.
    std::uint64_t ownTableEach(const RowInstants& row, int body, int component, float* values);
    // plainLookup through an Instant whose span is known.
    template <bool WithMotion>
    inline bool instantLookup(const Instant& at, int body, int component, float& value, float* motion);
    // The table that serves quantity `quantity` of `body` on `day`: the newest in the chain
    // of the body and quantity whose days hold it; 0 where none does.
    inline int findTable(int body, int quantity, std::int32_t day) const;
    // The days between two consecutive ends of the tables' day ranges, on which every
    // body and quantity is served by one table (findTable), with where prefetch finds the
    // samples of those tables, worked out when the files are opened.
    struct PrefetchedTable {
        qint64 offset; // of sample -3 in `bytes` (the file's)
        qint64 limit; // the last offset of seven samples within `bytes`
        const char* bytes;
        unsigned quantityBit;
    };
    // The tables of one start and step: the same sample number at an instant.
    struct PrefetchedSteps {
        double start, inverseStep, step; // Start_JD, Inverse_Step, Step
        std::vector<PrefetchedTable> tables;
        unsigned quantities = 0; // the tables' quantity bits
        // The nearest samples n from which every table's seven words lie within its bytes.
        qint64 firstWhole = 0, lastWhole = std::numeric_limits<qint64>::max();
    };
    // The usual lookups of GetValuesAndMotions at `at` (whose span is known), with the values
    // at `later` where given: bit i set where wanted[i] was not served (nothing written for
    // it). usualLookupsAvx2 is them built for the AVX2 unit (OnAvx2: its coefficient sets
    // there, the lookups compiled into it).
    template <bool OnAvx2>
    inline std::uint64_t usualLookups(const Instant& at, const Instant* later, const Wanted* wanted, int count);
#if CALVORIN_HAVE_AVX2_PATH
    [[gnu::target("avx2")]] std::uint64_t usualLookupsAvx2(
        const Instant& at, const Instant* later, const Wanted* wanted, int count);
#endif
    // GetValueAndMotion of the Sun's declination where its longitude at jd (the usual
    // lookup's) is known; false, having written nothing, where it is not had so.
    bool sunDeclination(double jd, float longitude, float& value, float& motion, ObliquityMemo& obliquities);
    // plainValue of the Node's longitude (its table's at any jd but 0).
    inline bool nodeLongitude(double jd, float& value);
    // GetValueAndMotion of the Node's longitude (`longitude`, quantity 0) and declination
    // (quantity 3) together; false, having written nothing, where they are not plain.
    bool nodeValuesAndMotions(
        double jd, const Wanted& longitude, const Wanted& declination, ObliquityMemo& obliquities);

    // The table findTable gives for a body and quantity on a span's days, where its samples
    // are in memory and it is the body's own table of the quantity (isOwnTable), with the
    // entry of `steps` that holds its start and step (index 0: none).
    struct ServedTable {
        std::int16_t index = 0;
        std::int16_t steps = 0;
    };
    struct DaySpan {
        std::int32_t first = 0, last = 0;
        std::vector<PrefetchedSteps> steps;
        std::array<std::array<ServedTable, Num_Quantities>, Num_Table_Bodies> served {};
    };
    void indexDaySpans();
    // OpenFile's steps once the file's tables are read: the tables linked into the chains of
    // their bodies and quantities, and the file kept (its bytes in memory) in entry `slot`
    // of the open files (a new entry, or the one of a file reopened under its number).
    void takeTables(std::vector<EphemTableHeader> loaded, int slot);
    void keepFile(std::unique_ptr<QFile> file, std::int16_t fileNumber, int slot);
    // Words and Last_Readable_Centre of the tables whose samples file entry `file` holds.
    void placeSamples(int file);
    // The span that holds `day`, or nullptr where no table serves the day.
    inline const DaySpan* spanOf(std::int32_t day) const;
    // The coefficients of `table` at centre n: kept ones, or computed from the seven samples
    // n - 3 to n + 3 into the set used longest ago.
    const CoefficientSet& coefficientsAt(EphemTableHeader& table, std::int32_t n, bool circular);
    // The seven sample words round centre n (`words` is where they may be copied to when
    // the file is not held in memory); fails as a read of the file would now.
    const char* stencil(const EphemTableHeader& table, std::int32_t n, char (&words)[28]);
    static void computeCoefficients(
        CoefficientSet& set, const char* words, float scale, float offset, std::int32_t n, bool circular);
    // An open table file and its bytes, read whole at open (a lookup reads its samples
    // there). A file cut short since then reads short, as a read of the file would, once
    // checkFileSizes() has seen it.
    struct OpenTableFile {
        std::int16_t number = 0;
        std::unique_ptr<QFile> file;
        QByteArray bytes;
        qint64 presentSize = 0;
        qint64 readableEnd = 0; // of `bytes`, what a read would give at the last check
    };
    // The apparent declination of the Sun or the Node from its longitude and latitude
    // (degrees; No_Value for a longitude without a value) with the true obliquity of date.
    static float trueDeclination(double jd, float longitude, float latitude, ObliquityMemo& obliquities);

    std::vector<EphemTableHeader> Tables; // index 0 never used
    std::vector<std::int16_t> File_Numbers; // index 0 never used
    std::array<std::array<std::int16_t, Num_Quantities>, Num_Table_Bodies> Table_Index {};
    // The bodies and quantities that have a table, in the order their first was read.
    std::vector<std::pair<std::int16_t, std::int16_t>> Indexed;
    std::vector<DaySpan> Day_Spans; // in increasing order of days, the spans some table serves
    mutable std::size_t lastSpan = 0; // where the last search found its day
    // The last instants found (instant), with the stamp they were found at.
    Instant findInstant(double jd) const;
    struct RecentInstant {
        std::uint64_t stamp = CoefficientSet::Never_Checked;
        Instant at;
    };
    mutable std::array<RecentInstant, 2> recentInstants {};
    mutable std::size_t nextRecent = 0;
    std::uint64_t Stamp;
    std::vector<std::vector<double>> Speed_Ranges;
    std::vector<OpenTableFile> openFiles;
};

} // namespace engine
