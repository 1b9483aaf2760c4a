// An unwritable settings file: as root only a read-only mount makes it so,
// and the test then runs again in a child process under that mount.
#include "gui/shell/shell_fixture.h"

#include "shell/egg_windows.h"
#include "shell/grafika_page.h"
#include "support/isolated_run.h"

#include <QFileInfo>
#include <QTest>

namespace {

// The comment line and the absent defi1 and defi3 are there on purpose for the comparison: a
// rewrite that dropped the one or added the others would change the bytes.
const QByteArray settings = "; hand-written\r\n[Skin]\r\ndef=Butterfly\r\n";

// In the child: the folder and settings path the parent mounted.
struct Mounted {
    QString folder, ini;
};

// Both parameters lead to the same pair. For the folder "/tmp/x" the name data.ini is added, and
// for the file "/tmp/x/data.ini" the folder is derived from it; either way folder is "/tmp/x/",
// with the slash at the end, and ini is "/tmp/x/data.ini".
Mounted mounted()
{
    const QString path = testing_support::readOnlyPaths().at(0);
    QFileInfo info(path);
    const QString ini = info.isDir() ? path + "/data.ini" : path;
    return {QFileInfo(ini).absolutePath() + "/", ini};
}

} // namespace

class UnwritableSettings : public ShellTest, public ::testing::WithParamInterface<const char *> {
protected:
    // Mounts the parameter ("data.ini" or the folder itself) read-only.
    void runInChild()
    {
        // Written before the mount is made, since afterwards it could not be.
        writeSettings(settings);
        const QString path = std::string(GetParam()) == "folder" ? dir.path() : settingsPath();
        // The child runs the same test, finds itself isolated and takes the first branch of the
        // test body.
        const testing_support::IsolatedOutcome run =
            testing_support::runIsolated(testing_support::Isolation::MountNamespace, {path});
        // Leaves this helper only; the tests call it last, so nothing runs after a skip.
        if (!run.ran)
            GTEST_SKIP() << "read-only mounts cannot be made here: " << run.skipReason;
        // Failed expectations of the child reach the parent through this status alone.
        EXPECT_EQ(run.exitStatus, 0) << "the child's assertions failed";
        EXPECT_EQ(settingsBytes(), settings) << "the settings file is byte-identical";
    }
};

TEST_P(UnwritableSettings, SkinCommandReportsTheWriteAndStopsAfterMovingTheMark)
{
    if (testing_support::inIsolatedChild()) {
        const Mounted m = mounted();
        // Built on the mounted folder and not through start(), because the read-only paths are
        // those of the parent.
        shell::Application child(services, platform::ProgramLayout::portable(m.folder));
        child.form1().showMainWindow();
        const QImage before = child.form1().skinPicture().picture().toImage();
        ASSERT_FALSE(before.isNull());
        services.clear();
        child.dataModule3().item("AnimeSkin1").trigger();
        EXPECT_EQ(services.errors(), QStringList{"Unable to write to " + m.ini + "."});
        // The three checks from here show the order of the command: the mark moves, the write
        // fails, and the pictures are not reached.
        EXPECT_EQ(services.events.size(), 1u) << "nothing else is shown";
        EXPECT_TRUE(child.dataModule3().item("AnimeSkin1").isChecked());
        EXPECT_EQ(child.form1().skinPicture().picture().toImage(), before);
        // The child has to stop here: going on to runInChild() would try to isolate it once more.
        return;
    }
    runInChild();
}

TEST_P(UnwritableSettings, UnlockingStopsAtTheWriteAndShowsNoEgg)
{
    if (testing_support::inIsolatedChild()) {
        const Mounted m = mounted();
        shell::Application child(services, platform::ProgramLayout::portable(m.folder));
        child.form1().showMainWindow();
        services.clear();
        QTest::mouseClick(&child.form1().skinPicture(), Qt::LeftButton);
        EXPECT_EQ(services.errors(), QStringList{"Unable to write to " + m.ini + "."});
        EXPECT_TRUE(services.messages().isEmpty()) << "no \"Tu nic není!\"";
        // The flag is written before the item is enabled, so a failed write leaves the egg locked
        // in the menu as well.
        EXPECT_FALSE(child.dataModule3().item("EGG11").isEnabled());
        child.form1().selectPage(shell::pageIndex("Grafika"));
        // The second error has the same text as the first; without this the list would hold both.
        services.clear();
        auto *grafika = qobject_cast<shell::GrafikaPage *>(&child.form1().page(shell::pageIndex("Grafika")));
        ASSERT_NE(grafika, nullptr);
        QTest::mousePress(grafika->Shape1g(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(services.errors(), QStringList{"Unable to write to " + m.ini + "."});
        EXPECT_FALSE(child.form12().isVisible());
        EXPECT_FALSE(child.dataModule3().item("EGG31").isEnabled());
        return;
    }
    runInChild();
}

// With "file" the settings file alone is read-only; with "folder" nothing can be created or
// replaced beside it either.
INSTANTIATE_TEST_SUITE_P(Shell, UnwritableSettings, ::testing::Values("file", "folder"));
