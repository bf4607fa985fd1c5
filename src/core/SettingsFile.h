#pragma once
// The settings file "Calvorin_Pro.INI" of the program folder: one key=value line per
// setting under a fixed header line, in a fixed order. Read once at start-up, written
// once at exit. The entries table below is the one declaration of every line: its key,
// the field of core::Settings it fills, how the reader takes the value and how the writer
// writes it (the type comes from the field, the default from SettingsValues and
// setSettingsDefaults).
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace core {

inline constexpr const char* Settings_File_Name = "Calvorin_Pro.INI";
inline constexpr const char* Settings_Header_Line = "[Calvorin_Pro] - Do NOT change the order of these variables.";

// How the reader takes a matched value.
enum class IniRead {
    Number, // numbers: the leading number (0 when none); texts: only when not empty
    Positive, // window Top, Height, Width: only a number greater than 0
    FontSize, // only a number of at least 7.75
    AnyText, // the text as it is, even when empty (the point selections)
    Group, // a group number 1..10; anything else reads as 1
    SavedFolder, // DataDirectory: a non-empty text goes to Saved_DataDirectory
    LineWidth, // a pen width, rounded and kept within 1..12 as the line-width window keeps it
};
// How the writer writes a line.
enum class IniWrite {
    Variable, // the field's value
    FixedOne, // the key, "=" and "1", whatever the field holds
    ProgramFile, // the program folder, "/" and the entry's file name, whatever the field holds
    NotWritten, // read only: the line is taken when present but never written
};

using IniField = std::variant<std::int16_t SettingsValues::*, std::int32_t SettingsValues::*, float SettingsValues::*,
    double SettingsValues::*, QString SettingsValues::*>;

struct IniEntry {
    QString key; // as written, without "="
    IniField field;
    IniRead read = IniRead::Number;
    IniWrite write = IniWrite::Variable;
    bool matchWithEquals = false; // the reader tests the key followed by "="
    QString fixedFile; // file name for IniWrite::ProgramFile
};

// Every line in file order (the read-only keys at the end, after the written ones).
const std::vector<IniEntry>& iniEntries();

// Gives every setting its default, the program-folder paths and today's date included
// (OutputNameFile_BlueOpt keeps its value); Priority_Group becomes 1.
void setSettingsDefaults();

// Sets the defaults, then reads the settings file when it exists. Every key that a line
// begins with (case-sensitive) takes that line's value; the first overflowing number
// ends the reading, leaving the later lines at their defaults. No message.
void Read_INI_File();
// The same from the text of a settings file held in memory (its bytes one character each).
void readSettingsText(QStringView text);

// The settings file's full text (header and every written line, each ended by CR LF).
QByteArray settingsFileBytes();

// Writes the whole settings file from the current values, through a temporary file.
// False when it cannot be written (the old file then stays as it was; why, when given, gets
// the reason). A text with a line break or a character beyond the single-byte set is
// written empty (its default returns).
bool Write_INI_File(QString* why = nullptr);

// A result window's stored place in twips; windows are named by their key prefix
// ("Data0", "DataGrdLongAspects", "wheels_small_geo").
struct WindowPlace {
    int Top = 0, Left = 0, Height = 0, Width = 0;
};
// The stored place of the window with that prefix (all 0 for an unknown prefix).
WindowPlace windowPlace(const QString& prefix);
// The prefixes of every window whose place the settings keep, in the file's order.
QStringList windowPlacePrefixes();
// The place a window with that prefix has before anything was stored (all 0 for an
// unknown prefix): a stored size equal to it was never chosen by the user.
WindowPlace defaultWindowPlace(const QString& prefix);
// Stores a window's place, each value clamped to the range its field holds (16 bits; 32
// for the small wheels).
// False for an unknown prefix.
bool storeWindowPlace(const QString& prefix, const WindowPlace& place);

} // namespace core
