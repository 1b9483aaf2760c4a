/*
 * Carries out the program's requests to the desktop through Qt: message boxes, sounds, file
 * dialogs, the clock, and starting programs or links. Boxes and file dialogs block their caller
 * until they are closed. The starter path is fixed at construction and passed along with each
 * startProgram() call.
 */
#include "platform/qt_services.h"

#include "platform/program_layout.h"
#include "platform/program_starter.h"
#include "platform/tick_count.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, applicationTitle, text, QMessageBox::Ok);
    // Plain text keeps Qt from reading markup in a message, such as a file name with angle
    // brackets.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

const char *soundThemeId(Sound sound)
{
    switch (sound) {
    case Sound::Information: return "dialog-information";
    case Sound::Warning: return "dialog-warning";
    case Sound::Error: return "dialog-error";
    case Sound::Default: break;
    }
    return "bell";
}

// "Textové soubory|*.txt|Všechny soubory|*.*" -> Qt's "Textové soubory (*.txt);;Všechny soubory (*)".
// "*.*" means every file, also one without a dot in its name.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList pairs;
    // Parts are taken in pairs of label and patterns, and a label left without patterns is
    // dropped: "A|*.a;*.b|B" gives "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        // One arg() call fills both places at once, so a "%2" inside the label is not taken for a
        // placeholder.
        pairs << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return pairs.join(QStringLiteral(";;"));
}

} // namespace

// The layout comes from the application's folder, so the QCoreApplication must exist before this
// constructor runs.
QtServices::QtServices() : QtServices(programLayout().starter) {}

QtServices::QtServices(QString starter) : starter_(std::move(starter)) {}

QtServices::~QtServices() = default;

void QtServices::showMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void QtServices::showError(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}

void QtServices::playSound(Sound sound)
{
    // The beep stands in whenever the theme reports that it did not play the sound.
    if (!soundTheme_.play(soundThemeId(sound)))
        QApplication::beep();
}

std::optional<QString> QtServices::chooseFile(const FileDialogSpec &spec)
{
    QFileDialog dialog;
    dialog.setNameFilter(qtFilter(spec.filter));
    dialog.setDefaultSuffix(spec.defaultExtension);
    if (spec.kind == FileDialogSpec::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog returns the name of an existing file without asking, so any question about
        // overwriting is up to the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        // An open dialog accepts the name of a file that does not exist.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::uint32_t QtServices::tickCount()
{
    return systemTickCount();
}

void QtServices::sleep(int milliseconds)
{
    // Blocks the calling thread without handling events. The value must not be negative, as the
    // cast would make it a huge wait.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool QtServices::startProgram(const QString &path)
{
    return startInTerminal(path, starter_);
}

bool QtServices::openUrl(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace platform
