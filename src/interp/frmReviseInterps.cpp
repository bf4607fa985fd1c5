/*
 * Lets the user pick an interpretation heading, load its stored text and save an edited version to
 * a file of its own. A click stores the heading in Revision.Selected_Interp_Line, and the revise
 * and save buttons read it from there when pressed, so a heading must be clicked first. Revising
 * turns the heading into a key and a data file through Revision_Lookup, opens that file, decrypts
 * the text and closes the file again. Saving never touches the data file: it writes the right pane
 * to the path Revised_Interp_File gives. The master list the headings come from is written here
 * too.
 */
#include "interp/frmReviseInterps.h"

#include "core/AppState.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/WindowPlacement.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/StoreState.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace interp {
namespace {

// The three characters of the key for a point named in a heading (its first five
// characters, lower case). The Vertex is "ver" whichever point 20 shows, as its stored
// texts are keyed; the other names are looked up, special names first.
QString keyPart(QString name)
{
    if (name == QLatin1String("verte"))
        return QStringLiteral("ver");
    // Interp_Heading_Name prints these points under names of its own, so they are turned back here
    // into names for Get_Planet_Number. SATJUP arrives as "satju" and is looked up as "hjp--". A
    // heading name changed there needs its five-letter form changed here.
    if (name == QLatin1String("satju"))
        name = QStringLiteral("hjp--");
    else if (name == QLatin1String("satch"))
        name = QStringLiteral("hki--");
    else if (name == QLatin1String("jupch"))
        name = QStringLiteral("jki++");
    else if (name == QLatin1String("midhe"))
        name = QStringLiteral("mc ");
    const int point = engine::Get_Planet_Number(name);
    // An unknown name only raises the message. The key is still built, and Revision_Lookup still
    // returns a result.
    if (point == engine::Invalid_Point)
        platform::MsgBox(engine::unknownPlanetError(name));
    return interpstore::Interp_Short_Name(point);
}

} // namespace

std::optional<RevisionLookup> Revision_Lookup(const QString& line, bool helio)
{
    // The parts are found by their spaces. In SUN TRINE YOUR MERCURY the spaces are at 3, 9 and
    // 14, which gives "sun", TRINE and "mercu". A line with no space, or with a space first, is
    // refused.
    const qsizetype p = line.indexOf(u' ');
    if (p < 1)
        return std::nullopt;
    const QString name1 = line.left(p).toLower().left(5);
    qsizetype aspectStart = p + 1;
    // This name has a space inside it, so the aspect starts after the second space: at 19 in
    // EARTH/MOON COMPLEX CONJUNCT YOUR SUN. As the second point it needs no such step, since
    // everything after YOUR belongs to that name and only "earth" is kept.
    if (line.left(18).toUpper() == QLatin1String("EARTH/MOON COMPLEX")) {
        const qsizetype second = line.indexOf(u' ', p + 1);
        if (second < 0)
            return std::nullopt;
        aspectStart = second + 1;
    }
    const qsizetype aspectEnd = line.indexOf(u' ', aspectStart);
    if (aspectEnd < 0)
        return std::nullopt;
    const qsizetype yourEnd = line.indexOf(u' ', aspectEnd + 1);
    if (yourEnd < 0)
        return std::nullopt;
    const QString aspect = line.mid(aspectStart, aspectEnd - aspectStart);
    const QString name2 = line.mid(yourEnd + 1).toLower().left(5);

    const auto& names = core::Tables.Aspect_Names_Upper;
    int k = 1;
    // The bound is tested before the table is read, so k = 13 is the last entry compared and 14
    // means not found. The comparison is exact, including case, which suits the capitals
    // Interp_Heading writes.
    while (k <= 13 && names[std::size_t(k)] != aspect)
        ++k;
    if (k > 13)
        return std::nullopt;
    const QString t1 = keyPart(name1);
    const QString t2 = keyPart(name2);
    const bool parallel = k >= 12;
    const int set = parallel ? (helio ? interpstore::Helio_Lat_Set : interpstore::Geo_Decl_Set)
                             : (helio ? interpstore::Helio_Long_Set : interpstore::Geo_Long_Set);
    // The key has the layout of Interp_Key: T, first point, aspect code, second point.
    return RevisionLookup { QStringLiteral("T") + t1 + core::Tables.Aspect_Name_Codes[std::size_t(k)] + t2,
        interpstore::Interp_Data_File(set) };
}

void Write_Master_Interp_List()
{
    QString text;
    for (const QString& line : interpstore::Master_Interp_List(core::Settings.Geo_Opts))
        text += line + core::Run.CRLF;
    // Converted once, so both copies hold the same bytes.
    const QByteArray bytes = platform::toSingleByte(text);
    const QString name = QLatin1String(interpstore::Master_Interp_List_File);
    // Each copy is tried by itself: when the first fails, its message is shown and the second is
    // still written.
    for (const QString& path :
        { platform::programFile(name), platform::programFile(QStringLiteral("interp_revisions/") + name) }) {
        QString error;
        if (!platform::writeFileWhole(path, bytes, &error))
            platform::MsgBox(QStringLiteral("The master list %1 could not be written: %2").arg(path, error),
                platform::vbExclamation);
    }
}

} // namespace interp

frmReviseInterps::frmReviseInterps(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmReviseInterps"));
    setWindowTitle(QStringLiteral("Revise Interpretations"));

    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setReadOnly(true);
    // Without wrapping, each heading stays on one screen line, and RichText1_Click selects by
    // whole lines.
    RichText1->setLineWrapMode(QTextEdit::NoWrap);
    RichText2 = platform::ui::addRichTextBox(this, QStringLiteral("RichText2"));
    optGeo = platform::ui::addOptionButton(this, QStringLiteral("optGeo"), QStringLiteral("Geo interp"));
    optHelio = platform::ui::addOptionButton(this, QStringLiteral("optHelio"), QStringLiteral("Helio interp"));
    cmdChooseSelectedInterp = platform::ui::addButton(
        this, QStringLiteral("cmdChooseSelectedInterp"), QStringLiteral("Revise selected interpretation"));
    cmdSave = platform::ui::addButton(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));

    auto* panes = new QHBoxLayout;
    panes->addWidget(RichText1, 2);
    panes->addWidget(RichText2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(optGeo);
    buttons->addWidget(optHelio);
    buttons->addStretch(1);
    buttons->addWidget(cmdChooseSelectedInterp);
    buttons->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);
    resize(980, 560);

    connect(RichText1, &platform::ui::RichTextBox::Click, this, &frmReviseInterps::RichText1_Click);
    connect(cmdChooseSelectedInterp, &QPushButton::clicked, this, &frmReviseInterps::cmdChooseSelectedInterp_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReviseInterps::cmdSave_Click);

    // Form_Load
    RichText1->setFontName(QStringLiteral("Courier New"));
    RichText1->setFontSize(9);
    RichText2->setFontName(QStringLiteral("Arial"));
    RichText2->setFontSize(9);
    // The revise button reads optHelio and the save button reads optGeo, so exactly one of the two
    // must be set for both to mean the same kind.
    optGeo->setValue(true);
    const QString list = platform::programFile(
        QStringLiteral("interp_revisions/") + QLatin1String(interpstore::Master_Interp_List_File));
    // A missing or unreadable list leaves the left pane empty without a message, and the window
    // still opens.
    if (!platform::FileExists(list) || !RichText1->LoadFile(list, platform::ui::rtfText))
        RichText1->setText(QString());
    RichText2->setText(QString());
}

void frmReviseInterps::RichText1_Click()
{
    // The end of the selection decides the line, so after dragging over several headings the one
    // where the selection ends is taken.
    const int end = RichText1->SelStart() + RichText1->SelLength();
    const int line = RichText1->LineFromChar(end);
    const int start = RichText1->LineIndex(line);
    if (line < 0 || start < 0)
        return;
    RichText1->setFocus();
    // The whole line without its line break; the last line runs to the end of the text.
    RichText1->setSelStart(start);
    RichText1->setSelLength(int(RichText1->GetLine(line).size()));
    // Both buttons work from this line. A click on an empty line stores an empty text, and the
    // revise button then does nothing.
    interp::Revision.Selected_Interp_Line = RichText1->SelText();
}

void frmReviseInterps::cmdChooseSelectedInterp_Click()
{
    const QString& L = interp::Revision.Selected_Interp_Line;
    if (L.isEmpty())
        return;
    // Removes the file name that an earlier save put into the title. This happens even if the
    // heading then cannot be parsed, in which case the right pane keeps its text.
    setWindowTitle(QStringLiteral("Revise Interpretations"));
    const std::optional<interp::RevisionLookup> lookup = interp::Revision_Lookup(L, optHelio->Value());
    if (!lookup)
        return;
    QString text;
    // When the data file does not exist, text stays empty and the right pane is cleared below.
    if (platform::FileExists(lookup->file)) {
        interpstore::InterpStore.Lookup_Message_Shown = false;
        interpstore::Open_Interp_File(lookup->file);
        // Slot 0 is the one Open_Interp_File fills, and it holds a map even when the file could
        // not be opened.
        if (const auto& map = interpstore::InterpStore.Interp_Maps[0])
            text = map->Interpretation_Decrypt(lookup->key, 0);
    }
    RichText2->setText(text);
    RichText2->setFocus();
    // The caret goes as far in as the heading is long, but not past the end: 22 for SUN TRINE YOUR
    // MERCURY, or 10 if the text has only 10 characters.
    RichText2->setSelStart(std::min(int(L.size()), int(RichText2->Text().size())));
    RichText2->setSelLength(0);
    interpstore::Close_Interp_File();
}

void frmReviseInterps::cmdSave_Click()
{
    const int kind = core::Run.Interp_File_Choice;
    // kind - 1 indexes the four prefixes below, so any other choice ends here before a file or the
    // title is touched.
    if (kind < 1 || kind > 4)
        return;
    const bool helio = !optGeo->Value();
    static const char* const prefixes[] = { "ri_", "mi_", "rt_", "mt_" };
    QString name = interp::Revision.Selected_Interp_Line;
    // This name is only shown in the title. With kind 2 and the geo option, SUN TRINE YOUR MERCURY
    // becomes "gmi_SUN TRINE YOUR MERCURY.txt". The slash of EARTH/MOON COMPLEX becomes an
    // underscore because it would read as a folder separator.
    name.replace(u'/', u'_');
    const QString fileName = (helio ? QStringLiteral("h") : QStringLiteral("g")) + QLatin1String(prefixes[kind - 1])
        + name + QStringLiteral(".txt");
    // The reader's name for the heading: the same folder and name, in small letters.
    const QString path = interp::Revised_Interp_File(interp::Revision.Selected_Interp_Line, helio);
    interp::Revision.Revision_File_Path = path;
    // No is the default button, so pressing Enter keeps the existing file. Anything but Yes leaves
    // without writing.
    if (platform::FileExists(path)
        && platform::MsgBox(QStringLiteral("This file already exists. Do you wish to overwrite it?"),
               platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
               QStringLiteral("File already exists"))
            != platform::vbYes)
        return;
    // Saved as plain text, so fonts and other formatting in the pane are not kept. On failure the
    // pane still holds the text and the title does not change.
    if (!RichText2->SaveFile(path, platform::ui::rtfText)) {
        platform::MsgBox(
            QStringLiteral("The revision file %1 could not be written.").arg(path), platform::vbExclamation);
        return;
    }
    setWindowTitle(QStringLiteral("Revise Interpretations - revision file saved = ") + fileName);
}

void frmReviseInterps::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<frmReviseInterps>();
}
