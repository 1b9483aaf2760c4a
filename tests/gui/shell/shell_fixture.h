// A program folder in a temporary directory, with the skins copied unless a
// test removes them, and a fresh application object on the test services.
#pragma once

#include "platform/picture.h"
#include "shell/application.h"
#include "shell/data_module.h"
#include "shell/main_window.h"
#include "support/recording_services.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class ShellTest : public ::testing::Test {
protected:
    QString folder() const { return QDir::toNativeSeparators(dir.path()) + QDir::separator(); }
    QString settingsPath() const { return folder() + "data.ini"; }
    QString skinPath(const QString &skin, const QString &file) const { return folder() + "Skins/" + skin + "/" + file; }

    void SetUp() override { copySkins(); }

    void copySkins()
    {
        const std::filesystem::path from = std::filesystem::path(qgetenv("TIRVALONA_BIN_DIR").toStdString()) / "Skins";
        ASSERT_TRUE(std::filesystem::exists(from / "Butterfly" / "main.ico")) << from;
        std::filesystem::copy(from, std::filesystem::path(dir.path().toStdString()) / "Skins",
                              std::filesystem::copy_options::recursive);
    }

    void removeSkins() const { std::filesystem::remove_all(std::filesystem::path(dir.path().toStdString()) / "Skins"); }

    QByteArray settingsBytes() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray &bytes) const
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts the program: creates every component and shows the main window.
    void start()
    {
        app.reset();
        app = std::make_unique<shell::Application>(services, platform::ProgramLayout::portable(folder()));
        app->form1().showMainWindow();
    }

    shell::TForm1 &form1() const { return app->form1(); }
    QAction &item(const char *name) const { return app->dataModule3().item(QString::fromLatin1(name)); }
    QString checkedSkin() const
    {
        for (const shell::TDataModule3::SkinItem &skin : shell::TDataModule3::skinItems)
            if (item(skin.name).isChecked())
                return QString::fromLatin1(skin.name);
        return {};
    }
    static QImage imageOf(const QString &path) { return platform::loadPicture(path).toImage(); }

    void TearDown() override { app.reset(); }

    QTemporaryDir dir;
    testing_support::RecordingServices services;
    std::unique_ptr<shell::Application> app;
};
