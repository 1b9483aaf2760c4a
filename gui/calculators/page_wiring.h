// The calculator pages: four notebook pages of the main window, each a form
// of input fields, a compute button and a clear button.
//
// A click runs the page's handler through the platform's handler wrapper; the
// handler reads the fields, converts them with platform/number_text.h (a bad
// number throws and ends up in the default error box before any result is
// written) and writes the results into read-only labels. Nothing is kept
// between clicks but what the controls show.
#pragma once

#include "platform/handler.h"

#include <QAbstractButton>
#include <initializer_list>
#include <utility>

namespace calculators {

// Connects each button's click to its handler through the handler wrapper.
template <class Page>
void connectButtons(Page &page, platform::Services &services,
                    std::initializer_list<std::pair<QAbstractButton *, void (Page::*)()>> buttons)
{
    for (const auto &[button, click] : buttons)
        QObject::connect(button, &QAbstractButton::clicked, &page,
                         platform::handler(services, [&page, click = click](bool) { (page.*click)(); }));
}

} // namespace calculators
