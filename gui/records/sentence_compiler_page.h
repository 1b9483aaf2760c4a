// The student-records room: the sentence compiler page (notebook page 5), the
// database page (page 7) and the database page's removal dialog TForm6 and
// correction dialog TForm7, on the one record store of the run.
//
// How data flows: the sentence compiler reads its fields when the data
// module's Timer1 reaches its tenth tick and puts the sentence into its memo;
// its saves append the memo's text to a text file, or fill the record buffer
// from the fields and append it to a database file. The database page lists
// the file named in its file field; both dialogs read that field at each
// action, re-read the file whenever they take the focus, and change the file
// through the record store. Nothing here knows the main window: the pages
// and dialogs expose signals for what they ask of others (the timer, egg 2,
// another page, a dialog shown, the page's list rebuilt) and the application
// connects them.
#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace platform {
class Services;
}
namespace Ui {
class SentenceCompilerPage;
}

namespace records {

class RecordStore;

// Page "Slovní kompilátor": one Czech sentence from a student's details,
// composed behind a short progress animation, saved as text or as a record.
class SentenceCompilerPage : public QWidget {
    Q_OBJECT
public:
    SentenceCompilerPage(platform::Services &services, RecordStore &store, QWidget *parent = nullptr);
    ~SentenceCompilerPage() override;

    void BitBtn1eClick(); // "Zkompilovat"
    void Timer1Timer();
    void CheckBox1eClick();    // "Bydlí na internátě?"
    void BitBtn2eClick();      // "Vymazat"
    void BitBtn8eClick();      // "Vyčistit"
    void LabeledEdit1eClick(); // the folder button "Vybrat textový soubor", and a click on the field
    void LabeledEdit2eClick(); // the folder button "Vybrat databázový soubor", and a click on the field
    void BitBtn3eClick();      // "Uložit" (text file)
    void BitBtn6eClick();      // "Uložit" (database)
    void BitBtn7eClick();      // "Úprava"

    // The memo's whole text as the text file receives it: every line followed by CR LF.
    QString memoText() const;

signals:
    // Timer1 of the data module is to be enabled (true) or disabled (false).
    void timerEnabledChanged(bool enabled);
    // Egg 2 is to be unlocked and its window shown.
    void egg2Requested();
    // The notebook is to show the database page.
    void databasePageRequested();

private:
    QString sentence() const;
    // The caption of the group's selected option, or nothing.
    static QString selectedCaption(std::initializer_list<QRadioButton *> options);
    void pickFile(QLineEdit &field, bool database);
    void reportSaved();

    platform::Services &services_;
    RecordStore &store_;
    std::unique_ptr<Ui::SentenceCompilerPage> ui_;
};

} // namespace records
