// How the rooms reach each other: every request one component makes of
// another is one row of the table below, and nowhere else. Pages and windows
// know nothing of each other or of the shell; each says what it wants by a
// signal, and a row connects that signal to the component that answers it.
// Every answer runs through the handler wrapper, so a failure ends it in the
// default error box.
//
// A row names the sender, its signal, the receiver and what answers:
//     link(&Application::form10, &projects::TForm10::form11Requested, &Application::form11,
//     &projects::TForm11::showWindow),
// A component is an Application member (&Application::form6), a notebook
// page (page<records::DatabasePage>) or a function of the application
// (timer1). The answer is a member function of the receiver, or a function
// taking the receiver first; the signal's arguments follow where it takes
// them. A row that names a page runs once that page is made (when it is
// first shown or asked for). ask(...) hands a receiver a function that asks
// the sender for a value; once(...) runs one step of set-up.
//
// To add a room: its page is a row with a make function in pages.cpp; its
// windows are members of Application (application.h), created in their place
// in the order; each request of its page or windows is a row here.
#include "shell/wiring.h"

#include "drawing/chart_window.h"
#include "drawing/drawing_page.h"
#include "drawing/drawing_test_window.h"
#include "filetools/file_page.h"
#include "filetools/settings_dialog.h"
#include "platform/handler.h"
#include "platform/secondary_window.h"
#include "projects/other_projects_page.h"
#include "projects/picture_windows.h"
#include "records/correction_dialog.h"
#include "records/database_page.h"
#include "records/removal_dialog.h"
#include "records/sentence_compiler_page.h"
#include "shell/about_box.h"
#include "shell/application.h"
#include "shell/data_module.h"
#include "shell/egg_windows.h"
#include "shell/grafika_page.h"
#include "shell/main_window.h"

#include <QTimer>
#include <functional>
#include <type_traits>
#include <utility>

namespace shell {

namespace {

template <class Page> struct PageOf {
};
template <class Page> inline constexpr PageOf<Page> page{};

struct Rooms {
    Application &app;

    // The notebook page of that class, in a row that names it.
    template <class Page> Page &operator()(PageOf<Page>) const
    {
        for (int index = 0; index < PageCount; ++index)
            if (auto *found = qobject_cast<Page *>(app.form1().madePage(index)))
                return *found;
        qFatal("%s is not made yet", Page::staticMetaObject.className());
    }
    // A member or a function of the application.
    template <class Select> decltype(auto) operator()(Select select) const { return std::invoke(select, app); }
};

template <class Select> const QMetaObject *pageClass(Select)
{
    return nullptr;
}
template <class Page> const QMetaObject *pageClass(PageOf<Page>)
{
    return &Page::staticMetaObject;
}

// A row: what it connects, and the class of the page it needs, if any.
struct Row {
    const QMetaObject *page; // runs once a page of this class is made
    std::function<void(const Rooms &)> connect;
};

template <class From, class To> const QMetaObject *pageOfRow(From from, To to)
{
    return pageClass(from) ? pageClass(from) : pageClass(to);
}

// Connects sender's signal to the answer, in the receiver's context where the
// receiver is a QObject and else in the sender's.
template <class From, class Signal, class To, class Answer> Row link(From from, Signal signal, To to, Answer answer)
{
    return {pageOfRow(from, to), [=](const Rooms &r) {
                auto &sender = r(from);
                auto &receiver = r(to);
                QObject *context = &sender;
                if constexpr (std::is_base_of_v<QObject, std::remove_reference_t<decltype(receiver)>>)
                    context = &receiver;
                QObject::connect(&sender, signal, context,
                                 platform::handler(r.app.services(), std::bind_front(answer, std::ref(receiver))));
            }};
}

// Gives the receiver, through its setter, a function that asks the sender's getter.
template <class From, class Getter, class To, class Setter> Row ask(From from, Getter getter, To to, Setter setter)
{
    return {pageOfRow(from, to), [=](const Rooms &r) {
                auto &sender = r(from);
                std::invoke(setter, r(to), [&sender, getter] { return std::invoke(getter, sender); });
            }};
}

Row once(void (*step)(Application &))
{
    return {nullptr, [step](const Rooms &r) { step(r.app); }};
}

// Answers that are not one member function of the receiver.
// A web page the desktop cannot open is said in the default error box: on a
// desktop without its opener (xdg-open) the button would otherwise do nothing.
void openWebPage(platform::Services &services, const QString &address)
{
    if (!services.openUrl(address))
        throw platform::Failure(QStringLiteral("EOSError"),
                                QStringLiteral("Unable to open %1 in the desktop's web browser").arg(address));
}
QTimer &timer1(const Application &app)
{
    return app.dataModule3().Timer1();
}
// Enabling a running timer keeps its rhythm.
void enableTimer(QTimer &timer, bool enabled)
{
    if (!enabled)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}
auto selectsPage(const char *objectName)
{
    return [objectName](TForm1 &main) { main.selectPage(pageIndex(objectName)); };
}
Application &application(Application &app)
{
    return app;
}
void showAboutBox(Application &app)
{
    app.form2().showAbout(app.form1().statusPanelText(0));
}

using drawing::DrawingPage;
using drawing::TForm8;
using drawing::TForm9;
using filetools::FilePage;
using filetools::TForm4;
using platform::Services;
using projects::OtherProjectsPage;
using projects::TForm10;
using projects::TForm11;
using projects::TForm13;
using records::DatabasePage;
using records::SentenceCompilerPage;
using records::TForm6;
using records::TForm7;

// clang-format off
const Row wiring[] = {
    // The menus are the data module's; the main window shows them.
    once([](Application &app) { app.form1().attachMenus(app.dataModule3()); }),

    // The data module's commands -> the main window.
    link(&Application::dataModule3, &TDataModule3::pageRequested, &Application::form1, &TForm1::selectPage),
    link(&Application::dataModule3, &TDataModule3::closeRequested, &Application::form1, &TForm1::close),
    link(&Application::dataModule3, &TDataModule3::uptimeRefreshRequested, &Application::form1, &TForm1::RefreshUptime),
    link(&Application::dataModule3, &TDataModule3::skinRequested, &Application::form1, &TForm1::applySkin),

    // The eggs and the About box.
    link(page<GrafikaPage>, &GrafikaPage::shapePressed, &Application::form1, &TForm1::Shape1gMouseDown),
    link(&Application::form1, &TForm1::egg2WindowRequested, &Application::form5, &TForm5::showWindow),
    link(&Application::form1, &TForm1::egg3WindowRequested, &Application::form12, &TForm12::showWindow),
    link(&Application::dataModule3, &TDataModule3::egg2WindowRequested, &Application::form5, &TForm5::showWindow),
    link(&Application::dataModule3, &TDataModule3::egg3WindowRequested, &Application::form12, &TForm12::showWindow),
    link(&Application::dataModule3, &TDataModule3::aboutBoxRequested, application, showAboutBox),

    // The sentence compiler -> the data module's Timer1 and back, egg 2, the database page.
    link(timer1, &QTimer::timeout, page<SentenceCompilerPage>, &SentenceCompilerPage::Timer1Timer),
    link(page<SentenceCompilerPage>, &SentenceCompilerPage::timerEnabledChanged, timer1, enableTimer),
    link(page<SentenceCompilerPage>, &SentenceCompilerPage::egg2Requested, &Application::form1, &TForm1::unlockAndShowEgg2),
    link(page<SentenceCompilerPage>, &SentenceCompilerPage::databasePageRequested, &Application::form1, selectsPage("PageG")),

    // The database page <-> its two dialogs, which work on the file its field names.
    link(page<DatabasePage>, &DatabasePage::sentencePageRequested, &Application::form1, selectsPage("PageE")),
    ask(page<DatabasePage>, &DatabasePage::databasePath, &Application::form6, &TForm6::setDatabasePathSource),
    ask(page<DatabasePage>, &DatabasePage::databasePath, &Application::form7, &TForm7::setDatabasePathSource),
    link(page<DatabasePage>, &DatabasePage::removalDialogRequested, &Application::form6, &TForm6::showWindow),
    link(page<DatabasePage>, &DatabasePage::correctionDialogRequested, &Application::form7, &TForm7::showWindow),
    link(&Application::form6, &TForm6::pageListingRequested, page<DatabasePage>, &DatabasePage::listFile),

    // The drawing page -> its two windows.
    link(page<DrawingPage>, &DrawingPage::drawingTestRequested, &Application::form8, &TForm8::showWindow),
    link(page<DrawingPage>, &DrawingPage::chartRequested, &Application::form9, &TForm9::paintChart),

    // The file page and its settings dialog: the dialog on request, its reset
    // by "Vyčistit", the two pairs of twin stage boxes, and the options the
    // stages read.
    link(page<FilePage>, &FilePage::settingsDialogRequested, &Application::form4, &TForm4::showWindow),
    link(page<FilePage>, &FilePage::settingsResetRequested, &Application::form4, &TForm4::resetOptions),
    link(page<FilePage>, &FilePage::replaceBoxChanged, &Application::form4, &TForm4::setReplaceBox),
    link(page<FilePage>, &FilePage::addTextBoxChanged, &Application::form4, &TForm4::setAddTextBox),
    link(&Application::form4, &TForm4::replaceBoxChanged, page<FilePage>, &FilePage::setReplaceBox),
    link(&Application::form4, &TForm4::addTextBoxChanged, page<FilePage>, &FilePage::setAddTextBox),
    ask(&Application::form4, &TForm4::settings, page<FilePage>, &FilePage::setSettingsSource),

    // The other-projects page: programs through the services (a failure says
    // nothing), the web page (a failure says so), the picture windows and the
    // gallery's swap.
    link(page<OtherProjectsPage>, &OtherProjectsPage::programStartRequested, &Application::services, &Services::startProgram),
    link(page<OtherProjectsPage>, &OtherProjectsPage::webPageRequested, &Application::services, openWebPage),
    link(page<OtherProjectsPage>, &OtherProjectsPage::form10Requested, &Application::form10, &TForm10::showWindow),
    link(page<OtherProjectsPage>, &OtherProjectsPage::form13Requested, &Application::form13, &TForm13::showWindow),
    link(&Application::form10, &TForm10::form11Requested, &Application::form11, &TForm11::showWindow),
    link(&Application::form11, &TForm11::form10Requested, &Application::form10, &TForm10::showWindow),
};
// clang-format on

} // namespace

void wireRooms(Application &app)
{
    const Rooms rooms{app};
    for (const Row &row : wiring)
        if (!row.page)
            row.connect(rooms);
    QObject::connect(&app.form1(), &TForm1::pageMade, &app.form1(), [rooms](QWidget &page) {
        for (const Row &row : wiring)
            if (row.page && row.page->cast(&page))
                row.connect(rooms);
    });
}

} // namespace shell
