// The whole application on the test services, started and turned to page 10
// "Další projekty", with its program folder in a temporary directory.
#pragma once

#include "platform/secondary_window.h"
#include "projects/picture_windows.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "support/recording_services.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class ProjectsTest : public ::testing::Test {
protected:
    static constexpr int projectsPage = 10;

    explicit ProjectsTest(const QString &folderTemplate = QDir::tempPath() + QStringLiteral("/projects-XXXXXX"))
        : dir(folderTemplate)
    {
    }

    QString folder() const { return QDir::toNativeSeparators(dir.path()) + QDir::separator(); }

    // The folder holds no skins: what the start says about them is dropped.
    void start(testing_support::RecordingServices &services)
    {
        ASSERT_TRUE(dir.isValid());
        app = std::make_unique<shell::Application>(services, platform::ProgramLayout::portable(folder()));
        app->form1().showMainWindow();
        app->form1().selectPage(projectsPage);
        services.clear();
    }
    void start() { start(services); }

    QWidget &page() const { return app->form1().page(projectsPage); }
    QPushButton &button(const char *name) const
    {
        auto *found = page().findChild<QPushButton *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no button " << name;
        return *found;
    }
    void press(const char *name) const { QTest::mouseClick(&button(name), Qt::LeftButton); }

    void TearDown() override { app.reset(); }

    QTemporaryDir dir;
    testing_support::RecordingServices services;
    std::unique_ptr<shell::Application> app;
};
