// The record pages' file dialogs as the desktop shows them: the real Qt
// dialog, answered by typing a name into it.
#include "platform/qt_services.h"
#include "records/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the live dialog was set to, copied out before it closes.
struct Seen {
    QStringList filters;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // Starts as true, so the check on save dialogs fails if the dialog was never inspected.
    bool asksBeforeOverwrite = true;
};

// Runs the dialog of `spec` in `folder`, types `name` and confirms it.
std::optional<QString> answer(const platform::FileDialogSpec &spec, const QString &folder, const QString &name,
                              Seen &seen)
{
    // Queued before the dialog exists: chooseFile() blocks in the dialog's own event loop, and the
    // timer fires there. The references stay valid because this function waits for that call.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = {dialog->nameFilters(), dialog->defaultSuffix(), dialog->acceptMode(),
                !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
        // The bare name typed below is taken relative to this folder.
        dialog->setDirectory(folder);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
        // Without the rejection a refused name would leave chooseFile() waiting and the test
        // hanging.
        if (dialog->isVisible()) // a refused name would keep it open
            dialog->reject();
    });
    platform::QtServices services;
    return services.chooseFile(spec);
}

TEST(RecordFileDialogs, ShowTheirFiltersAndTakeANameThatDoesNotExistWithTheDefaultExtension)
{
    QTemporaryDir dir;
    // Native separators and a closing one, so that folder plus name can be compared directly with
    // the returned path.
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    const struct {
        const char *name;
        const platform::FileDialogSpec &spec;
        QStringList filters;
        QString suffix;
        QFileDialog::AcceptMode mode;
    } rows[] = {
        {"SaveDialog1", records::SaveDialog1, {"Databázový soubor (*.dt9)"}, "dt9", QFileDialog::AcceptSave},
        {"OpenDialog2", records::OpenDialog2, {"Databázový soubor (*.dt9)"}, "dt9", QFileDialog::AcceptOpen},
        {"SaveDialog2",
         records::SaveDialog2,
         {"Textové soubory (*.txt)", "Všechny soubory (*)"},
         "txt",
         QFileDialog::AcceptSave},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Seen seen;
        // "nový" has no extension and no such file exists; the database dialogs must return
        // "nový.dt9", the text one "nový.txt".
        EXPECT_EQ(answer(row.spec, folder, "nový", seen), folder + "nový." + row.suffix);
        EXPECT_EQ(seen.filters, row.filters);
        EXPECT_EQ(seen.suffix, row.suffix);
        EXPECT_EQ(seen.mode, row.mode);
        // The overwrite question matters only when saving, so the open dialog's setting is not
        // checked.
        if (row.mode == QFileDialog::AcceptSave) {
            EXPECT_FALSE(seen.asksBeforeOverwrite);
        }
    }
}

TEST(RecordFileDialogs, AnExistingFileIsChosenWithoutAQuestion)
{
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    QFile existing(folder + "staré.txt");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    Seen seen;
    // The typed name already ends in ".txt", so the expected path also shows that no second
    // extension is added.
    EXPECT_EQ(answer(records::SaveDialog2, folder, "staré.txt", seen), folder + "staré.txt");
}

} // namespace
