// The program started on the test services, with the file page shown and
// its settings dialog at hand; a program folder and a folder of the user's
// files, each a fresh temporary folder. Controls are found by their names and
// driven with the mouse and the keyboard.
#pragma once

#include "filetools/file_page.h"
#include "filetools/settings_dialog.h"
#include "filetools/text_view.h"
#include "support/application_fixture.h"
#include "support/file_bytes.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

class FilePageTest : public testing_support::ApplicationTest<> {
protected:
    // Starts the program in programFolder (default: the fresh one of the fixture).
    void start(const QString &programFolder = {})
    {
        programFolder_ = programFolder.isEmpty() ? folder() : programFolder;
        ApplicationTest::start(services, platform::ProgramLayout::portable(programFolder_), "PageF");
        services.clear(); // the missing skins of a bare program folder
    }
    void SetUp() override { start(); }

    filetools::FilePage &page() const { return static_cast<filetools::FilePage &>(pageNamed("PageF")); }
    filetools::TForm4 &form4() const { return app->form4(); }
    filetools::LargeTextView &memo() const { return page().memo(); }

    template <class Control> Control *control(const char *name) const
    {
        auto *found = page().findChild<Control *>(QString::fromLatin1(name));
        if (!found)
            found = form4().withControls().findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Page and dialog share the name BitBtn3f: "Proveď" is the page's, "OK" the dialog's.
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(name); }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    QCheckBox *box(const char *name) const { return control<QCheckBox>(name); }

    // Check boxes and radio buttons take a click on their mark or caption, not beyond.
    void click(QAbstractButton *target) const
    {
        const bool marked = target->isCheckable();
        QTest::mouseClick(target, Qt::LeftButton, {}, marked ? QPoint(8, target->height() / 2) : QPoint());
    }
    void click(const char *name) const { click(button(name)); }
    void run() const { click("BitBtn3f"); }
    void tick(const char *name, bool ticked) const
    {
        if (box(name)->isChecked() != ticked)
            click(box(name));
        ASSERT_EQ(box(name)->isChecked(), ticked) << name;
    }
    // Types into a field as the user does: focus, select all, new text.
    void type(const char *name, const QString &text) const
    {
        QLineEdit *field = edit(name);
        field->setFocus();
        testing_support::typeOver(field, text);
    }
    // Picks a file through the page's small button and the (answered) dialog.
    void pick(const QString &path)
    {
        services.fileAnswers.push_back(path);
        click("BitBtn1f");
    }
    // Names a file by typing it into the file field.
    void name(const QString &path) const { type("LabeledEdit0f", path); }

    QString userFile(const QString &name) const { return userDir.filePath(name); }
    QString workFile(const char *name) const { return programFolder_ + name; }

    QStringList counts() const
    {
        QStringList texts;
        for (const char *name :
             {"LabeledEdit1f", "LabeledEdit2f", "LabeledEdit3f", "LabeledEdit4f", "LabeledEdit5f", "LabeledEdit6f"})
            texts << edit(name)->text();
        return texts;
    }
    QStringList memoLines() const
    {
        QStringList lines;
        for (qint64 i = 0; i < memo().lineCount(); ++i)
            lines << memo().lineText(i);
        return lines;
    }

    QTemporaryDir &programDir = dir;
    QTemporaryDir userDir;
    QString programFolder_;
};
