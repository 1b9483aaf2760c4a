// The whole application on the test services, started and turned to page 10
// "Další projekty", with its program folder in a temporary directory.
#pragma once

#include "platform/secondary_window.h"
#include "projects/picture_windows.h"
#include "support/application_fixture.h"

#include <QPushButton>
#include <QTest>

class ProjectsTest : public testing_support::ApplicationTest<> {
protected:
    ProjectsTest() = default;
    using ApplicationTest::ApplicationTest;

    // The folder holds no skins: what the start says about them is dropped.
    void start(testing_support::RecordingServices &on)
    {
        ApplicationTest::start(on, platform::ProgramLayout::portable(folder()), "PageI");
        on.clear();
    }
    void start() { start(services); }

    QWidget &page() const { return pageNamed("PageI"); }
    QPushButton &button(const char *name) const
    {
        auto *found = page().findChild<QPushButton *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no button " << name;
        return *found;
    }
    void press(const char *name) const { QTest::mouseClick(&button(name), Qt::LeftButton); }
};
