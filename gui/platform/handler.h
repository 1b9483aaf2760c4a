// Every event handler runs through runHandler: a failure ends that handler
// only and is shown in the default error box; no exception ever reaches Qt's
// event loop.
#pragma once

#include "platform/failure.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <exception>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Body> void runHandler(Services &services, Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const Failure &failure) {
        services.showError(defaultErrorBoxText(failure.text()));
    } catch (const std::bad_alloc &) {
        services.showError(defaultErrorBoxText(QStringLiteral("Out of memory")));
    } catch (const std::exception &other) {
        services.showError(defaultErrorBoxText(QString::fromUtf8(other.what())));
    }
}

// Calls body with the arguments when it takes them, or else with none.
// A template of its own, so that the call body cannot take is never checked.
template <class Body, class... Args> void callWithWhatItTakes(const Body &body, Args &&...args)
{
    if constexpr (std::is_invocable_v<const Body &, Args...>)
        body(std::forward<Args>(args)...);
    else
        body();
}

// A slot that runs body through the wrapper, for connect(). The signal's
// arguments are passed on when body takes them and dropped otherwise.
template <class Body> auto handler(Services &services, Body body)
{
    return [&services, body = std::move(body)](auto &&...args) {
        runHandler(services, [&] { callWithWhatItTakes(body, std::forward<decltype(args)>(args)...); });
    };
}

// A button and the member of its page or window that answers its click.
template <class Owner> struct Click {
    QAbstractButton *button;
    void (Owner::*handler)();
};

// Connects each button's click to its handler through the wrapper, with the
// owner as the context:
//     platform::connectClicks(*this, services, {{ui_->BitBtn1h, &DrawingPage::BitBtn1hClick}});
template <class Owner> void connectClicks(Owner &owner, Services &services, std::initializer_list<Click<Owner>> clicks)
{
    for (const Click<Owner> &click : clicks)
        QObject::connect(click.button, &QAbstractButton::clicked, &owner,
                         handler(services, [&owner, member = click.handler] { (owner.*member)(); }));
}

} // namespace platform
