#pragma once
// Turning the names of the synchronization and symmetry tools into point numbers: the
// entries of the point lists ("venus-n", "mc -t"), the members of a group's display text
// and the check-box captions of the planet-list window.
#include "platform/GatheredMessages.h"

#include <QString>
#include <functional>

namespace synchcalc {

// One run of the searches (the one-day run over its files, the day-by-day run, a symmetry
// search): while it lives, each name is looked up once, the once-per-run notices of the
// search start afresh, and the problems met (unknown names, limits reached, listing files
// not written) are said together in one box when the outermost run ends. Runs nest: an
// inner one (a search inside a day run) adds to the outer one.
class SynchRun {
public:
    SynchRun();
    ~SynchRun();
    SynchRun(const SynchRun&) = delete;
    SynchRun& operator=(const SynchRun&) = delete;

private:
    platform::GatheredMessages messages_;
    bool outermost_;
};

// The point of a name as the searches, the rating and Get_Interp_Key_Planets read it:
// engine::Get_Planet_Number, except that "mc" (the MC as the planet-list window writes it
// and as a trimmed five-character member reads) is point 19 instead of 0. An unknown name
// gives engine::Invalid_Point after Get_Planet_Number's message (within a SynchRun, said
// once at its end).
int Synch_Point_Number(const QString& name);

// The point of a list entry: Synch_Point_Number of the first five characters of the text
// before its first "-"; an unknown one is said by the whole text before the dash, as the
// list wrote it ("foobar", not "fooba").
int entryPoint(const QString& entry);

// A caption "x" & k & "-" & name gives the name; any other text comes back unchanged.
QString Strip_Extra_Body_Prefix(const QString& Text);

// Walks the display text of a group or pattern, "(" & transit members & ") - <" & natal
// members & ">", member by member: "(" switches to the transit side, "<" to the natal
// side (the natal side at the start); a member starts at any character that is none of
// the text's own marks (blank, "(", ")", "-", "<", ">") and is the trimmed five
// characters from there; the walk then goes on five characters further. visit gets the
// side (true = transit) and the member's point (Synch_Point_Number; unknown names are
// passed over).
void forEachGroupMember(const QString& text, const std::function<void(bool transit, int point)>& visit);

} // namespace synchcalc
