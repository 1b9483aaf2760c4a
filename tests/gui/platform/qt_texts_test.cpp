// Qt's standard buttons and dialogs in Czech once its translation is installed.
#include "platform/qt_texts.h"
#include "support/qt_print.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(QtCzechTexts, StandardButtonsAndFileDialogsSpeakCzech)
{
    // Installed before any widget is made, because QDialogButtonBox looks up its texts as it
    // creates the buttons.
    ASSERT_TRUE(platform::installQtCzechTexts()) << "Qt's translations are missing: run tools/setup.sh";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Zrušit");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Uložit");
    QFileDialog dialog;
    // Keeps the dialog to Qt's own widgets, whose texts the translation supplies. The & in the
    // label marks its shortcut letter.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), "Název &souboru:");
}
