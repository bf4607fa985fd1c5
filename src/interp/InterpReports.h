#pragma once
// The rich-text interpretation reports of the chosen kind (Interp_File_Choice: 1 romance
// compatibility, 2 financial compatibility, 3 romance transits, 4 financial transits).
//
// Each report is one RTF document (Arial 10 point, margins 864 twips): the title with the
// two chart names, the user's "prepared by" block, both charts' data lines, an introduction,
// a section heading, then one stored text per aspect, each followed by an empty line. It is
// built in Reports.Report_Text, written whole to the program folder's "reports/temp_long.rtf"
// (longitude and synastry reports) or "reports/temp_decl.rtf" and loaded into the report
// window as rich text:
// - Create_Long_Interp_Report: one text per row of DataGrdLongAspects into OutputD0;
// - Create_Decl_Interp_Report: one text per row of DataGrdDeclAspects into OutputD1;
// - Create_Compatibility_Report: the pairs of the synchronization group shown on the small
//   geocentric or heliocentric wheel into frmDisplaySynchInterps.
//
// Texts typed by the user (chart names, the heading lines, revised texts) are escaped for
// RTF before they enter the document; the stored texts enter as the store gives them. Each
// row (pair) opens the data file anew and closes it after its lookup. A damaged data file
// is reported once per report.
#include <QString>
#include <cstdint>

namespace interp {

// Builds the report from the aspect grid (loaded hidden when it is not open); UseRevised 1
// replaces each text by its revised version where one exists. The data file of a row is
// that of the row's coordinate (Grid_Row_Lookup: InputD's "Helio", or the row's own mark in
// the combined list of the duo wheel).
void Create_Long_Interp_Report(std::int16_t UseRevised);
void Create_Decl_Interp_Report(std::int16_t UseRevised);

// The synastry report of the synchronization group on show (Synch_Number_sgl with
// coordinate 0, or Synch_Number_shl with coordinate 2 when Helio is 1): every transit member
// against every natal member, the longitude aspect within the outer orb of
// Synch_Ratings.txtOuterOrb_gl / _hl (Get_Aspect_Number), looked up under its ten-character
// key in coded_interp4<kind> or coded_interp6<kind>. Filter True (-1) keeps only the texts
// that hold "=" as stored. Use_Revised 1 as above.
void Create_Compatibility_Report(std::int16_t Use_Revised, std::int16_t Helio, std::int16_t Filter);

// Appends the "prepared by" block to Report_Text: two line breaks, "Individually prepared
// by:", the three heading lines and the heading text, each followed by a line break.
void Add_Prepared_By_Lines();

// The revised version of a stored text ("[HEADING]" line break body), or the text itself:
// when the revision file of its heading exists, that file's whole text followed by
// "(revised text written by " + Printout_Heading_1 + ")" and CR LF, escaped for RTF and
// with its line breaks as RTF_NewLine. A text without "]" or a kind outside 1..4 comes back
// unchanged.
QString Get_Revised_Interp_Text(const QString& Text);

// The revision file of a heading ("SUN TRINE YOUR MERCURY") for the chosen kind and InputD's
// "Helio": the program folder's revised_romance_comp, revised_financial_comp,
// revised_romance_trans or revised_financial_trans folder + "g" or "h" + "ri_", "mi_", "rt_"
// or "mt_" + the heading in small letters + ".txt", every "/" and "\" of the heading written
// "_". Empty for a kind outside 1..4. The revision editor writes its files under this name.
QString Revised_Interp_File(const QString& heading);
// The same with "g" or "h" given (the revision editor's Geo/Helio choice).
QString Revised_Interp_File(const QString& heading, bool helio);

// Text escaped for an RTF document: "\", "{" and "}" with a backslash, characters 128..255
// as \'hh and any character beyond as \uN? (N the signed 16-bit code). Line breaks stay.
QString Escape_RTF_Text(const QString& text);

// The data line of the natal (false) or the second chart (true): the date in the program's
// date order ("mm/dd/yyyy" or "dd/mm/yyyy", from the chart's numbers), five blanks, the
// clock time "00.00", " ", A.M./P.M., " (", the zone, ")", three blanks, the longitude, " ",
// East/West, ", ", the latitude, " ", North/South.
QString Chart_Data_Line(bool transit);

} // namespace interp
