// How the rooms reach each other: every request one component makes of
// another is one row of the table below, and nowhere else. Pages and windows
// know nothing of each other or of the shell; each says what it wants by a
// signal, and a row connects that signal to the component that answers it.
// Every answer runs through the handler wrapper, so a failure ends it in the
// default error box.
//
// To add a room: its page is a row with a make function in pages.cpp; its
// windows are members of Application (application.h), created in their place
// in the order; each request of its page or windows is a row here, such as
//     [](const Rooms &r) { r.link(r.app.form10(), &projects::TForm10::form11Requested, r.app.form11(),
//                                 &projects::TForm11::showWindow); },
// with the sender, its signal, then the receiver and its member function, or
// a receiver as the context of a lambda. A page is made when it is first
// shown (or asked for), so a row that involves one says so, and runs once
// that page is made:
//     whenMade<DatabasePage>([](const Rooms &r) { r.link(r.page<DatabasePage>(),
//         &DatabasePage::removalDialogRequested, r.app.form6(), &TForm6::showWindow); }),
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

namespace shell {

namespace {

struct Rooms {
    Application &app;

    // The notebook page of that class, in a row declared whenMade<Page>.
    template <class Page> Page &page() const
    {
        for (int index = 0; index < TForm1::PageCount; ++index)
            if (auto *found = qobject_cast<Page *>(app.form1().madePage(index)))
                return *found;
        qFatal("%s is not made yet: declare its rows whenMade<%s>", Page::staticMetaObject.className(),
               Page::staticMetaObject.className());
    }

    // Connects sender's signal to receiver's member function, or to a
    // callable run with receiver as the context. The signal's arguments are
    // passed on where the answer takes them.
    template <class Sender, class Signal, class Receiver, class Answer>
    void link(Sender &sender, Signal signal, Receiver &receiver, Answer answer) const
    {
        if constexpr (std::is_member_function_pointer_v<Answer>)
            QObject::connect(&sender, signal, &receiver,
                             platform::handler(app.services(), std::bind_front(answer, &receiver)));
        else
            QObject::connect(&sender, signal, &receiver, platform::handler(app.services(), answer));
    }
};

// A row: what it connects, and the class of the page it needs, if any.
struct Row {
    template <class Connect> Row(Connect connect) : connect(connect) {}
    Row(const QMetaObject *page, void (*connect)(const Rooms &)) : page(page), connect(connect) {}

    const QMetaObject *page = nullptr; // runs once a page of this class is made
    void (*connect)(const Rooms &);
};

template <class Page> Row whenMade(void (*connect)(const Rooms &))
{
    return {&Page::staticMetaObject, connect};
}

const Row wiring[] = {
    // The menus are the data module's; the main window shows them.
    [](const Rooms &r) { r.app.form1().attachMenus(r.app.dataModule3()); },

    // The data module's commands -> the main window.
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::pageRequested, r.app.form1(), &TForm1::selectPage);
    },
    [](const Rooms &r) { r.link(r.app.dataModule3(), &TDataModule3::closeRequested, r.app.form1(), &TForm1::close); },
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::uptimeRefreshRequested, r.app.form1(), &TForm1::RefreshUptime);
    },
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::skinRequested, r.app.form1(), &TForm1::applySkin);
    },

    // The eggs and the About box.
    whenMade<GrafikaPage>([](const Rooms &r) {
        r.link(r.page<GrafikaPage>(), &GrafikaPage::shapePressed, r.app.form1(), &TForm1::Shape1gMouseDown);
    }),
    [](const Rooms &r) { r.link(r.app.form1(), &TForm1::egg2WindowRequested, r.app.form5(), &TForm5::showWindow); },
    [](const Rooms &r) { r.link(r.app.form1(), &TForm1::egg3WindowRequested, r.app.form12(), &TForm12::showWindow); },
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::egg2WindowRequested, r.app.form5(), &TForm5::showWindow);
    },
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::egg3WindowRequested, r.app.form12(), &TForm12::showWindow);
    },
    [](const Rooms &r) {
        r.link(r.app.dataModule3(), &TDataModule3::aboutBoxRequested, r.app.form2(),
               [&app = r.app] { app.form2().showAbout(app.form1().statusPanelText(0)); });
    },

    // The sentence compiler -> the data module's Timer1 and back, egg 2, the database page.
    whenMade<records::SentenceCompilerPage>([](const Rooms &r) {
        using records::SentenceCompilerPage;
        r.link(r.app.dataModule3().Timer1(), &QTimer::timeout, r.page<SentenceCompilerPage>(),
               &SentenceCompilerPage::Timer1Timer);
    }),
    whenMade<records::SentenceCompilerPage>([](const Rooms &r) {
        // Enabling a running timer keeps its rhythm.
        r.link(r.page<records::SentenceCompilerPage>(), &records::SentenceCompilerPage::timerEnabledChanged,
               r.app.dataModule3().Timer1(), [&timer = r.app.dataModule3().Timer1()](bool enabled) {
                   if (!enabled)
                       timer.stop();
                   else if (!timer.isActive())
                       timer.start();
               });
    }),
    whenMade<records::SentenceCompilerPage>([](const Rooms &r) {
        r.link(r.page<records::SentenceCompilerPage>(), &records::SentenceCompilerPage::egg2Requested, r.app.form1(),
               &TForm1::unlockAndShowEgg2);
    }),
    whenMade<records::SentenceCompilerPage>([](const Rooms &r) {
        r.link(r.page<records::SentenceCompilerPage>(), &records::SentenceCompilerPage::databasePageRequested,
               r.app.form1(), [&main = r.app.form1()] { main.selectPage(7); });
    }),

    // The database page <-> its two dialogs, which work on the file its field names.
    whenMade<records::DatabasePage>([](const Rooms &r) {
        r.link(r.page<records::DatabasePage>(), &records::DatabasePage::sentencePageRequested, r.app.form1(),
               [&main = r.app.form1()] { main.selectPage(5); });
    }),
    whenMade<records::DatabasePage>([](const Rooms &r) {
        const records::DatabasePage &page = r.page<records::DatabasePage>();
        r.app.form6().setDatabasePathSource([&page] { return page.databasePath(); });
        r.app.form7().setDatabasePathSource([&page] { return page.databasePath(); });
    }),
    whenMade<records::DatabasePage>([](const Rooms &r) {
        r.link(r.page<records::DatabasePage>(), &records::DatabasePage::removalDialogRequested, r.app.form6(),
               &records::TForm6::showWindow);
    }),
    whenMade<records::DatabasePage>([](const Rooms &r) {
        r.link(r.page<records::DatabasePage>(), &records::DatabasePage::correctionDialogRequested, r.app.form7(),
               &records::TForm7::showWindow);
    }),
    whenMade<records::DatabasePage>([](const Rooms &r) {
        r.link(r.app.form6(), &records::TForm6::pageListingRequested, r.page<records::DatabasePage>(),
               &records::DatabasePage::listFile);
    }),

    // The drawing page -> its two windows.
    whenMade<drawing::DrawingPage>([](const Rooms &r) {
        r.link(r.page<drawing::DrawingPage>(), &drawing::DrawingPage::drawingTestRequested, r.app.form8(),
               &drawing::TForm8::showWindow);
    }),
    whenMade<drawing::DrawingPage>([](const Rooms &r) {
        r.link(r.page<drawing::DrawingPage>(), &drawing::DrawingPage::chartRequested, r.app.form9(),
               &drawing::TForm9::paintChart);
    }),

    // The file page and its settings dialog: the dialog on request, its reset
    // by "Vyčistit", the two pairs of twin stage boxes, and the options the
    // stages read.
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.page<filetools::FilePage>(), &filetools::FilePage::settingsDialogRequested, r.app.form4(),
               &filetools::TForm4::showWindow);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.page<filetools::FilePage>(), &filetools::FilePage::settingsResetRequested, r.app.form4(),
               &filetools::TForm4::resetOptions);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.page<filetools::FilePage>(), &filetools::FilePage::replaceBoxChanged, r.app.form4(),
               &filetools::TForm4::setReplaceBox);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.page<filetools::FilePage>(), &filetools::FilePage::addTextBoxChanged, r.app.form4(),
               &filetools::TForm4::setAddTextBox);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.app.form4(), &filetools::TForm4::replaceBoxChanged, r.page<filetools::FilePage>(),
               &filetools::FilePage::setReplaceBox);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.link(r.app.form4(), &filetools::TForm4::addTextBoxChanged, r.page<filetools::FilePage>(),
               &filetools::FilePage::setAddTextBox);
    }),
    whenMade<filetools::FilePage>([](const Rooms &r) {
        r.page<filetools::FilePage>().setSettingsSource([&form4 = r.app.form4()] { return form4.settings(); });
    }),

    // The other-projects page: programs and the web page through the services
    // (a failure says nothing), the picture windows and the gallery's swap.
    whenMade<projects::OtherProjectsPage>([](const Rooms &r) {
        r.link(r.page<projects::OtherProjectsPage>(), &projects::OtherProjectsPage::programStartRequested,
               r.app.form1(), [&services = r.app.services()](const QString &path) { services.startProgram(path); });
    }),
    whenMade<projects::OtherProjectsPage>([](const Rooms &r) {
        r.link(r.page<projects::OtherProjectsPage>(), &projects::OtherProjectsPage::webPageRequested, r.app.form1(),
               [&services = r.app.services()](const QString &address) { services.openUrl(address); });
    }),
    whenMade<projects::OtherProjectsPage>([](const Rooms &r) {
        r.link(r.page<projects::OtherProjectsPage>(), &projects::OtherProjectsPage::form10Requested, r.app.form10(),
               &projects::TForm10::showWindow);
    }),
    whenMade<projects::OtherProjectsPage>([](const Rooms &r) {
        r.link(r.page<projects::OtherProjectsPage>(), &projects::OtherProjectsPage::form13Requested, r.app.form13(),
               &projects::TForm13::showWindow);
    }),
    [](const Rooms &r) {
        r.link(r.app.form10(), &projects::TForm10::form11Requested, r.app.form11(), &projects::TForm11::showWindow);
    },
    [](const Rooms &r) {
        r.link(r.app.form11(), &projects::TForm11::form10Requested, r.app.form10(), &projects::TForm10::showWindow);
    },
};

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
