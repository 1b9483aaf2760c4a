// The notebook's eleven pages in one table: the main window's notebook, both
// menus of the data module and the tests all read it.
//
// A room adds its page by giving its row a make function. The function gets
// only what pages may take (the services, the program layout, the shared
// record store); a page asks for anything else through its signals, which
// gui/shell/wiring.cpp connects. The main window calls it when the page is
// first shown or asked for (TForm1::page), so a start pays for none of the
// ten pages hidden behind the Home page.
#pragma once

#include <QString>
#include <Qt>
#include <array>

class QWidget;
namespace platform {
class Services;
struct ProgramLayout;
} // namespace platform
namespace records {
class RecordStore;
}

namespace shell {

// What a page is made with.
struct PageContext {
    platform::Services &services;
    const platform::ProgramLayout &layout;
    records::RecordStore &recordStore;
};

struct PageRow {
    const char *objectName; // the notebook page's object name
    const char *tabCaption;
    const char *menuItem;    // the "&Soubor" item that selects the page
    const char *menuCaption; // shared by that item and its popup twin
    Qt::Key key;             // the item's shortcut
    const char *popupItem;   // the context menu's item that selects the page
    // Makes the page's content; null for the Home page, which is the main
    // window's own, and for a page whose content is still to come.
    QWidget *(*make)(const PageContext &);
};

inline constexpr int PageCount = 11;
extern const std::array<PageRow, PageCount> pages;

// The index of the page of that object name ("PageG" is "Databáze"); a name
// not in the table ends the program, as the mistake it is.
int pageIndex(const char *objectName);

} // namespace shell
