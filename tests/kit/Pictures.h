#pragma once
// Pictures of windows for looking at them: every test that saves pictures writes them into
// the folder CALVORIN_SCREENSHOTS names (run under a real display, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb, to see them as a user does).
//
// A test that only takes pictures uses PictureTest<Fixture>: without the folder it is
// reported as skipped before its fixture starts anything, so a skipped test never hides
// checks that ran. Tests that check something and take a picture on the way call
// pictureFolder() and save only when it is not empty.
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace kit {

// The folder pictures go to, or empty when CALVORIN_SCREENSHOTS is not set.
inline QString pictureFolder()
{
    return qEnvironmentVariable("CALVORIN_SCREENSHOTS");
}

// Fixture for a test that only takes pictures: skipped (set-up and tear-down of Fixture
// left out) unless pictureFolder() names a folder.
template <class Fixture = ::testing::Test> class PictureTest : public Fixture {
protected:
    void SetUp() override
    {
        if (pictureFolder().isEmpty())
            GTEST_SKIP() << "set CALVORIN_SCREENSHOTS to a folder to take the pictures";
        Fixture::SetUp();
    }
    void TearDown() override
    {
        if (!pictureFolder().isEmpty())
            Fixture::TearDown();
    }
};

} // namespace kit
