// The whole program on the test services, in a program folder of its own (a
// fresh temporary folder), started as the user starts it. Each room's fixture
// derives from it and adds what it drives.
#pragma once

#include "platform/program_layout.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "support/recording_services.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

template <class Services = RecordingServices> class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() = default;
    // The program folder made from a QTemporaryDir template.
    explicit ApplicationTest(const QString &folderTemplate) : dir(folderTemplate) {}

    // The program folder, with its trailing separator.
    QString folder() const { return QDir::toNativeSeparators(dir.path()) + QDir::separator(); }

    // Creates every component on the services and shows the main window,
    // turned to the page of that object name where one is given.
    void start(const char *pageName = nullptr)
    {
        start(services, platform::ProgramLayout::portable(folder()), pageName);
    }
    void start(RecordingServices &on, const platform::ProgramLayout &layout, const char *pageName = nullptr)
    {
        ASSERT_TRUE(dir.isValid());
        app.reset();
        app = std::make_unique<shell::Application>(on, layout);
        app->form1().showMainWindow();
        if (pageName)
            app->form1().selectPage(shell::pageIndex(pageName));
    }

    shell::TForm1 &form1() const { return app->form1(); }
    // The content of the page of that object name, made now if it was not yet.
    QWidget &pageNamed(const char *objectName) const { return app->form1().page(shell::pageIndex(objectName)); }

    void TearDown() override { app.reset(); }

    QTemporaryDir dir;
    Services services;
    std::unique_ptr<shell::Application> app;
};

} // namespace testing_support
