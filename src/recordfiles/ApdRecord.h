#pragma once
// The research database record ApdRecord: 9349 bytes per person, company, athlete or
// stock, held in memory exactly as it lies in an .apd file. Every member has byte
// alignment, so the struct has no gaps and its bytes are the file's bytes: a record is
// read and written whole, and whatever a file holds in the reserved parts survives.
//
// Encodings: texts are fixed-width single-byte fields (Latin-1) that a value pads with
// blanks and cuts to their width; a field of zero bytes (never given a value) reads as
// empty. Dates are little-endian doubles counting days since 30 December 1899 (0: no
// date); singles are little-endian floats; bytes are unsigned.
//
// Array fields are 0-based here: entry k of the file format is element k - 1.
#include "platform/GeneralHelpers.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace recordfiles {

inline constexpr int Apd_Record_Length = 9349;

// A fixed-width text field of N single bytes.
template <int N> struct FixedText {
    std::array<char, N> bytes {};

    // The stored text with its trailing blanks; it ends at the first zero byte, so a field
    // that never got a value reads as "".
    QString text() const;
    // The text without leading and trailing blanks.
    QString trimmed() const;
    // The value padded with blanks to N bytes, or cut to N (characters above 255 become "?").
    void assign(const QString& value);
    FixedText& operator=(const QString& value)
    {
        assign(value);
        return *this;
    }
};

// A little-endian 8-byte date serial (days since 30 December 1899, the fraction the time
// of day).
struct RecordDate {
    std::array<unsigned char, 8> bytes {};
    double value() const;
    void set(double serial);
    RecordDate& operator=(double serial)
    {
        set(serial);
        return *this;
    }
};

// A little-endian 4-byte single.
struct RecordSingle {
    std::array<unsigned char, 4> bytes {};
    float value() const;
    void set(float v);
    RecordSingle& operator=(float v)
    {
        set(v);
        return *this;
    }
};

struct NameChangeEntry {
    FixedText<60> Name;
    RecordDate ChangeDate;
};

struct EmailEntry {
    FixedText<60> Address;
    RecordDate EmailDate;
};

struct PhoneEntry {
    FixedText<20> Number;
    RecordDate PhoneDate;
};

struct AddressEntry {
    FixedText<30> Address1, Address2, Address3, City, State, Country, ZIP;
    RecordDate Eff_Date; // the date the address took effect
};

// Birth or first-trade data of a chart. Only entry 1 of ChartData is used; the reserved
// arrays are never given a value.
struct ChartDataBlock {
    FixedText<10> BirthDate_for_Sorting; // "yyyy-mm-dd", blank when the date is unknown
    RecordDate BirthDate;
    std::uint8_t BirthHour = 0; // 12-hour clock
    std::uint8_t BirthMinute = 0;
    FixedText<2> BirthAM_PM; // "AM" or "PM"
    RecordSingle BirthTZ; // hours, in the sign convention of the data-entry window's zone
    FixedText<30> BirthPlace;
    std::array<std::uint8_t, 100> ReservedBytes1 {};
    std::array<std::uint8_t, 100> ReservedBytes2 {};
    std::array<std::uint8_t, 200> ReservedIntegers {}; // 100 16-bit integers
};

struct HistoricalDateEntry {
    FixedText<10> DateText; // a date kept as text
    FixedText<60> Comment;
};

struct NumericDataEntry {
    FixedText<30> Data; // a number kept as text
    FixedText<15> Comment; // its label
};

struct ApdRecord {
    FixedText<16> RecordKey;
    FixedText<60> PrimaryName;
    FixedText<20> FirstName, MiddleName, LastName;
    std::array<NameChangeEntry, 2> NameChange {};
    FixedText<6> MemberNumber;
    FixedText<1> Sex;
    std::array<char, 8> Reserved8 {};
    std::array<ChartDataBlock, 5> ChartData {};
    std::array<AddressEntry, 4> Address {};
    std::array<PhoneEntry, 5> HomePhone {}, WorkPhone {}, CellPhone {};
    std::array<EmailEntry, 5> Email {};
    std::array<FixedText<120>, 20> Comments {};
    std::array<HistoricalDateEntry, 20> HistoricalDates {};
    std::array<NumericDataEntry, 30> NumericData {};

    // The record's 9349 bytes.
    QByteArray toBytes() const;
    // A record from file bytes (a short block is completed with zero bytes).
    static ApdRecord fromBytes(const QByteArray& bytes);
};

static_assert(sizeof(NameChangeEntry) == 68 && sizeof(EmailEntry) == 68 && sizeof(PhoneEntry) == 28);
static_assert(sizeof(AddressEntry) == 218 && sizeof(ChartDataBlock) == 456);
static_assert(sizeof(HistoricalDateEntry) == 70 && sizeof(NumericDataEntry) == 45);
static_assert(sizeof(ApdRecord) == Apd_Record_Length, "ApdRecord must match the file's record length");
static_assert(offsetof(ApdRecord, PrimaryName) == 16 && offsetof(ApdRecord, NameChange) == 136);
static_assert(offsetof(ApdRecord, MemberNumber) == 272 && offsetof(ApdRecord, Reserved8) == 279);
static_assert(offsetof(ApdRecord, ChartData) == 287 && offsetof(ApdRecord, Address) == 2567);
static_assert(offsetof(ApdRecord, HomePhone) == 3439 && offsetof(ApdRecord, CellPhone) == 3719);
static_assert(offsetof(ApdRecord, Email) == 3859 && offsetof(ApdRecord, Comments) == 4199);
static_assert(offsetof(ApdRecord, HistoricalDates) == 6599 && offsetof(ApdRecord, NumericData) == 7999);
static_assert(offsetof(ChartDataBlock, BirthTZ) == 22 && offsetof(ChartDataBlock, ReservedIntegers) == 256);

// Single-byte text helpers shared by the fixed fields.
QString fixedTextOf(const char* bytes, int width);
void assignFixedText(char* bytes, int width, const QString& value);

template <int N> QString FixedText<N>::text() const
{
    return fixedTextOf(bytes.data(), N);
}

template <int N> QString FixedText<N>::trimmed() const
{
    return platform::trimBlanks(text());
}

template <int N> void FixedText<N>::assign(const QString& value)
{
    assignFixedText(bytes.data(), N, value);
}

} // namespace recordfiles
