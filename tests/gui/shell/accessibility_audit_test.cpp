// Every page and window as assistive technology meets it, in process through
// QAccessible: each control that takes the focus says what it is, each control
// a user works has a name, no two fields of a window share one, and every text
// a sighted user reads is there to be read.
#include "gui/shell/shell_fixture.h"

#include "drawing/chart_window.h"
#include "drawing/drawing_test_window.h"
#include "filetools/settings_dialog.h"
#include "platform/cp1250.h"
#include "platform/secondary_window.h"
#include "projects/picture_windows.h"
#include "records/correction_dialog.h"
#include "records/removal_dialog.h"
#include "shell/about_box.h"
#include "shell/egg_windows.h"
#include "shell/pages.h"
#include "support/accessibility.h"
#include "support/qt_print.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include <set>
#include <tuple>
#include <vector>

namespace {

QString describe(QAccessibleInterface *face)
{
    QString where;
    if (auto *widget = qobject_cast<QWidget *>(face->object()))
        where = widget->objectName() + " (" + widget->metaObject()->className() + ")";
    return where + " role " + QString::number(face->role(), 16) + " name \"" + face->text(QAccessible::Name) + "\"";
}

// The nodes under a window that are shown, the window's own included.
void collect(QAccessibleInterface *face, std::vector<QAccessibleInterface *> &nodes)
{
    if (!face || face->state().invisible)
        return;
    nodes.push_back(face);
    for (int i = 0; i < face->childCount(); ++i)
        collect(face->child(i), nodes);
}

bool isNamedKind(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::PageTab: return true;
    default: return false;
    }
}

// A combo box's or spin field's own line edit, a part of it read with it.
bool isPart(QAccessibleInterface *face)
{
    QAccessibleInterface *parent = face->parent();
    return face->role() == QAccessible::EditableText && parent &&
           (parent->role() == QAccessible::ComboBox || parent->role() == QAccessible::SpinBox);
}

bool isField(QAccessibleInterface *face)
{
    const QAccessible::Role role = face->role();
    return !isPart(face) &&
           (role == QAccessible::EditableText || role == QAccessible::SpinBox || role == QAccessible::ComboBox);
}

// The name of the nearest named node that holds the control within the window:
// controls of the same name are told apart by it or by their descriptions.
QString groupOf(QAccessibleInterface *face, QObject *window)
{
    for (QAccessibleInterface *holder = face->parent(); holder && holder->object() != window; holder = holder->parent())
        if (!holder->text(QAccessible::Name).trimmed().isEmpty())
            return holder->text(QAccessible::Name);
    return QString();
}

// The texts a sighted user reads in the window: captions, field contents,
// list lines and memo texts.
QStringList shownTexts(QWidget &window)
{
    QStringList texts;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text().remove(u'&');
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->text();
        else if (auto *memo = qobject_cast<QTextEdit *>(widget))
            texts << memo->toPlainText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            texts << plain->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            texts << combo->currentText();
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts << view->model()->index(row, 0).data().toString();
    }
    texts.removeAll(QString());
    return texts;
}

// A text is readable as a node's name, description or value, or as the
// whole text of its text interface; a line of a view, as a line of its text.
bool readable(const QString &shown, const std::vector<QAccessibleInterface *> &nodes, bool line = false)
{
    for (QAccessibleInterface *face : nodes) {
        for (QAccessible::Text which : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            if (face->text(which).trimmed() == shown.trimmed())
                return true;
        if (QAccessibleTextInterface *text = face->textInterface()) {
            const QString content = text->text(0, text->characterCount());
            if (content == shown || (line && content.split(u'\n').contains(shown)))
                return true;
        }
    }
    return false;
}

void audit(QWidget &window, const QStringList &shownLines = {})
{
    QCoreApplication::processEvents();
    std::vector<QAccessibleInterface *> nodes;
    collect(QAccessible::queryAccessibleInterface(&window), nodes);
    ASSERT_FALSE(nodes.empty());

    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // A control whose focus goes to another (a spin field's own line edit) takes none itself.
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus || widget->focusProxy())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr) << widget->objectName().toStdString();
        EXPECT_NE(face->role(), QAccessible::Client)
            << "takes the focus but says not what it is: " << describe(face).toStdString();
        EXPECT_NE(face->role(), QAccessible::NoRole)
            << "takes the focus but says not what it is: " << describe(face).toStdString();
    }

    std::multiset<QString> fieldNames;
    std::multiset<std::tuple<QString, QString, QString>> controlsInGroups; // group, name, description
    for (QAccessibleInterface *face : nodes) {
        if (isNamedKind(face->role()) && !isPart(face)) {
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << "nameless: " << describe(face).toStdString();
            controlsInGroups.insert(
                {groupOf(face, &window), face->text(QAccessible::Name), face->text(QAccessible::Description)});
        }
        if (isField(face) && !face->text(QAccessible::Name).isEmpty())
            fieldNames.insert(face->text(QAccessible::Name));
    }
    for (const QString &name : fieldNames)
        EXPECT_EQ(fieldNames.count(name), 1u) << "fields sharing the name \"" << name.toStdString() << "\"";
    for (const auto &control : controlsInGroups)
        EXPECT_EQ(controlsInGroups.count(control), 1u) << "controls named \"" << std::get<1>(control).toStdString()
                                                       << "\" that neither a named group nor a description tells apart";

    for (const QString &shown : shownTexts(window))
        EXPECT_TRUE(readable(shown, nodes)) << "shown but not readable: \"" << shown.toStdString() << "\"";
    for (const QString &shown : shownLines)
        EXPECT_TRUE(readable(shown, nodes, true)) << "a line shown but not readable: \"" << shown.toStdString() << "\"";
}

// What a page is given to show before the audit: typed fields and a button
// clicked, so that its results and lists hold what a user would read.
struct PageUse {
    int page;
    std::vector<std::pair<const char *, QString>> typed; // field, text
    const char *button;
    QStringList lines = {}; // lines it then shows in a view
};

// Windows-1250 text, as the file tool reads it.
void writeFile(const QString &path, const char *utf8)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::toCp1250(QString::fromUtf8(utf8)));
}

void use(QWidget &page, const PageUse &how)
{
    for (const auto &[field, text] : how.typed) {
        auto *edit = page.findChild<QLineEdit *>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
    }
    for (QAbstractButton *button : page.findChildren<QAbstractButton *>())
        if (button->text() == QString::fromUtf8(how.button))
            return button->click();
    ADD_FAILURE() << "no button " << how.button;
}

TEST_F(ShellTest, AccessibilityAuditOfEveryPage)
{
    start();
    const QString records = folder() + "novak.dt9";
    ASSERT_TRUE(
        QFile::copy(qEnvironmentVariable("TIRVALONA_SOURCE_DIR") + "/tests/gui/records/data/novak.dt9", records));
    const QString text = folder() + "dopis.txt";
    writeFile(text, "Milá Evo,\r\nposílám soubor.\r\n");
    const std::vector<PageUse> uses = {
        {1, {}, "OK"},
        {2, {}, "OK"},
        {3, {}, "Vypočti"},
        {4, {{"Edit1d", "Nováková"}, {"Edit2d", "Eva"}}, "Vypočti"},
        // With no file named, "Vypsat soubor" asks for one (answered below).
        {6, {}, "Vypsat soubor", {"Milá Evo,", "posílám soubor."}},
        {7, {{"LabeledEdit1g", records}}, "Vypsat soubor"},
    };
    services.fileAnswers.push_back(text);
    for (int index = 0; index < shell::PageCount; ++index) {
        form1().selectPage(index);
        SCOPED_TRACE(form1().notebook().tabText(index).toStdString());
        QStringList lines;
        for (const PageUse &how : uses) {
            if (how.page == index) {
                use(form1().page(index), how);
                lines = how.lines;
            }
        }
        audit(form1(), lines);
    }
    EXPECT_EQ(services.messages(), QStringList()) << "a page refused what it was given";
    EXPECT_EQ(services.errors(), QStringList());
}

TEST_F(ShellTest, AccessibilityAuditOfEverySecondaryWindow)
{
    start();
    const std::initializer_list<platform::SecondaryWindow *> windows = {
        &app->form2(), &app->form4(),  &app->form5(),  &app->form6(),  &app->form7(),  &app->form8(),
        &app->form9(), &app->form10(), &app->form11(), &app->form12(), &app->form13(),
    };
    for (platform::SecondaryWindow *window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->showWindow();
        audit(*window);
        window->hideWindow();
    }
}

} // namespace

TEST_F(ShellTest, ThePicturesThatMeanSomethingReadAsNamedPictures)
{
    start();
    form1().selectPage(shell::pageIndex("PageB"));
    const struct {
        const char *picture;
        const char *name;
    } pictures[] = {
        {"Image1", "Skin"},
        {"Image3", "Skin"},
        {"Image4", "Pravoúhlý trojúhelník s odvěsnami a, b a přeponou c"},
    };
    for (const auto &row : pictures) {
        auto *picture = form1().findChild<QWidget *>(QString::fromLatin1(row.picture));
        ASSERT_NE(picture, nullptr) << row.picture;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picture);
        EXPECT_EQ(face->role(), QAccessible::Graphic) << row.picture;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(row.name)) << row.picture;
    }
    // The About box's picture carries the program's name and motto in its artwork.
    app->form2().showWindow();
    QAccessibleInterface *about = QAccessible::queryAccessibleInterface(app->form2().dnb());
    EXPECT_EQ(about->role(), QAccessible::Graphic);
    EXPECT_EQ(about->text(QAccessible::Name), QString::fromUtf8("Tirvalona-chan, malé programy, velká radost"));
}

TEST_F(ShellTest, TheFileToolSettingsPanelsReadAsGroupsNamedAfterTheirStages)
{
    start();
    app->form4().showWindow();
    for (const auto &[panel, name] : {std::pair{"Panel1", "Vyhledat a nahradit"}, std::pair{"Panel2", "Přidat text"}}) {
        auto *widget = app->form4().findChild<QWidget *>(QString::fromLatin1(panel));
        ASSERT_NE(widget, nullptr) << panel;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        EXPECT_EQ(face->role(), QAccessible::Grouping) << panel;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(name)) << panel;
    }
}
