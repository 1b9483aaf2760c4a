// The program folder with the skins copied unless a test removes them, its
// settings file, and the menu items and skin pictures the shell shows.
#pragma once

#include "platform/picture.h"
#include "shell/data_module.h"
#include "support/application_fixture.h"

#include <QAction>
#include <QFile>

#include <filesystem>

// Prepares a program folder for shell tests and gives short access to its settings file, skin
// pictures and menu items. SetUp() copies the skins from the folder named by TIRVALONA_BIN_DIR
// before a test starts the application; a test can remove them or write settings first, and a
// derived fixture can override SetUp() for another layout. item() and checkedSkin() need a running
// application.
class ShellTest : public testing_support::ApplicationTest<> {
protected:
    QString settingsPath() const { return folder() + "data.ini"; }
    QString skinPath(const QString &skin, const QString &file) const { return folder() + "Skins/" + skin + "/" + file; }

    void SetUp() override { copySkins(); }

    void copySkins()
    {
        const std::filesystem::path from = std::filesystem::path(qgetenv("TIRVALONA_BIN_DIR").toStdString()) / "Skins";
        ASSERT_TRUE(std::filesystem::exists(from / "Butterfly" / "main.ico")) << from;
        // Without an overwrite option the copy throws on files that already exist, so a second
        // call needs removeSkins() before it.
        std::filesystem::copy(from, std::filesystem::path(dir.path().toStdString()) / "Skins",
                              std::filesystem::copy_options::recursive);
    }

    void removeSkins() const { std::filesystem::remove_all(std::filesystem::path(dir.path().toStdString()) / "Skins"); }

    QByteArray settingsBytes() const
    {
        QFile file(settingsPath());
        // A missing file and an empty one both read as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray &bytes) const
    {
        // WriteOnly truncates, so the bytes replace the old settings.
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QAction &item(const char *name) const { return app->dataModule3().item(QString::fromLatin1(name)); }
    QString checkedSkin() const
    {
        for (const shell::TDataModule3::SkinItem &skin : shell::TDataModule3::skinItems)
            if (item(skin.name).isChecked())
                return QString::fromLatin1(skin.name);
        return {};
    }
    static QImage imageOf(const QString &path) { return platform::loadPicture(path).toImage(); }
};
