// The messages a batch gathers: said at once without a gathering, kept (each once) while
// one lives and shown in one box when the outermost ends; the box's words, icon and title.
#include "platform/GatheredMessages.h"
#include "platform/UiServices.h"

#include <QList>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Records the boxes shown while it lives.
class Boxes {
public:
    // The whole handler set is copied before msgBox is replaced, so the destructor can put
    // everything back. The replacement captures this object, so it must not stay installed once
    // the object is gone.
    Boxes()
        : saved_(uiHandlers())
    {
        uiHandlers().msgBox = [this](const QString& prompt, int style, const QString& title) {
            shown.append({ prompt, style, title });
            return int(vbOK);
        };
    }
    ~Boxes() { uiHandlers() = saved_; }
    QList<Message> shown;

private:
    UiHandlers saved_;
};

// unknownA and unknownB differ only in text, so a box that joins them can keep their common title
// and icon.
const Message unknownA { "I was looking for the planet named zzzzz", vbInformation,
    "Could not find proper planet name" };
const Message unknownB { "I was looking for the planet named qqqqq", vbInformation,
    "Could not find proper planet name" };
const Message damaged { "There is a problem with your a.eph ephemeris file", vbCritical, "Critical error" };
const Message limit { "Limit reached here", vbExclamation, "Limit reached" };

} // namespace

// The same message said twice must give two boxes: repeats are dropped only within a gathering.
TEST(GatheredMessages, ASayingWithoutAGatheringShowsAtOnce)
{
    Boxes boxes;
    EXPECT_FALSE(GatheredMessages::active());
    sayOrGather(unknownA);
    sayOrGather(unknownA);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0], unknownA);
}

TEST(GatheredMessages, OneBoxAtTheEndOfTheOutermostEachMessageOnce)
{
    struct Case {
        const char* what;
        std::vector<Message> said;
        std::optional<Message> box;
    };
    // In the last case four sayings give three lines in the order first said, the second limit
    // being dropped. damaged comes third yet decides the icon, and as the titles differ the box
    // takes the gathering's own.
    const Case cases[] = {
        { "nothing", {}, std::nullopt },
        { "one, said often", { unknownA, unknownA, unknownA }, unknownA },
        { "two of one title", { unknownA, unknownB, unknownA, unknownB },
            Message { unknownA.text + "\r\n" + unknownB.text, vbInformation, unknownA.title } },
        { "mixed titles: the most severe icon, the run's title", { unknownA, limit, damaged, limit },
            Message { unknownA.text + "\r\n" + limit.text + "\r\n" + damaged.text, vbCritical, "The run" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the gathering, so it is destroyed later and still records the box shown
        // as outer ends.
        Boxes boxes;
        {
            const GatheredMessages outer(QStringLiteral("The run"));
            {
                // Ends before outer and must show nothing; its title must not reach the box
                // either.
                const GatheredMessages inner(QStringLiteral("An inner run"));
                for (const Message& m : c.said)
                    sayOrGather(m);
            }
            EXPECT_TRUE(GatheredMessages::active());
            EXPECT_TRUE(boxes.shown.isEmpty()) << "nothing before the outermost ends";
        }
        EXPECT_FALSE(GatheredMessages::active());
        if (!c.box) {
            EXPECT_TRUE(boxes.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), c.box->text.toStdString());
        // Compared through msgBoxIcon, so a difference in the button part of the style would not
        // fail here.
        EXPECT_EQ(msgBoxIcon(boxes.shown[0].style), c.box->style);
        EXPECT_EQ(boxes.shown[0].title, c.box->title);
    }
}

TEST(GatheredMessages, ALongListIsCutWithACount)
{
    std::vector<Message> many;
    for (int k = 1; k <= Max_Gathered_Lines + 12; ++k)
        many.push_back({ QStringLiteral("file %1").arg(k), vbCritical, "Critical error" });
    const std::optional<Message> box = gatheredMessage(many, QStringLiteral("The run"));
    ASSERT_TRUE(box);
    const QStringList lines = box->text.split(QStringLiteral("\r\n"));
    // The 12 messages over the limit share one closing line, hence the limit plus one. Numbering
    // starts at 1, so the last message kept sits at index limit - 1.
    ASSERT_EQ(lines.size(), Max_Gathered_Lines + 1);
    EXPECT_EQ(lines[Max_Gathered_Lines - 1], QStringLiteral("file %1").arg(Max_Gathered_Lines));
    EXPECT_EQ(lines.last(), QStringLiteral("... and 12 more."));
}
